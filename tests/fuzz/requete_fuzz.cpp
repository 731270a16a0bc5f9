// A whole query through the C interface on an arbitrary description file:
// open, describe, query a few inputs, close, then the one-shot query. Every
// call answers within its range, and a failure always says why.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <string>

#include "nebbix.h"
#include "verifie.h"

namespace {

// One scratch file per process, in memory when /dev/shm is there.
const std::string& Fichier() {
  static const std::string chemin = [] {
    const std::string dossier = ::access("/dev/shm", W_OK) == 0 ? "/dev/shm" : "/tmp";
    return dossier + "/nebbix-fuzz-" + std::to_string(::getpid()) + ".fuz";
  }();
  return chemin;
}

// 1 and a message after a failure, 0 and the empty text after a success.
void VerifieIssue(bool echec) {
  char message[256] = "garbage";
  VERIFIE(GetDerniereErreurCF(message) == (echec ? 1 : 0));
  VERIFIE((message[0] != '\0') == echec);
}

void VerifieReponse(std::int32_t r) {
  VERIFIE(r == -1 || (r >= 0 && r <= 100));
  VerifieIssue(r == -1);
}

constexpr std::int32_t Entrees[][3] = {{0, 0, 0}, {25, 50, 75}, {50, 50, 50}, {100, 100, 100}, {-5, 150, 33}};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::ofstream(Fichier(), std::ios::binary | std::ios::trunc)
      .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));

  const intptr_t h = OuvrirCF(Fichier().c_str());
  VerifieIssue(h == 0);
  if (h != 0) {
    char texte[256];
    GetIntituleCF(h, texte);
    VERIFIE(std::string(texte).size() <= 255);
    const std::int32_t nb = GetNbAxesInCF(h);
    VERIFIE(nb >= 0);
    for (const std::int32_t i : {-1, 0, 1, 2, nb - 1, nb, INT32_MAX}) {
      GetIntituleAxeInCF(h, texte, i);
      VerifieIssue(false);
    }
    GetIntituleAxeOutCF(h, texte);
    for (const auto& e : Entrees) VerifieReponse(GetResultat(h, e[0], e[1], e[2]));
    FermerCF(h);
    VerifieIssue(false);
  }
  // The file may have gained its default output axis: the query opens it anew.
  VerifieReponse(InterrogeUnControleurFLou(Fichier().c_str(), 30, 70, 10));
  return 0;
}
