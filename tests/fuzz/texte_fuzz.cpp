// The number reader and the field splitter on arbitrary text, each against a
// plain model: the reader's digit text converted by strtod, and a split at
// every ";" followed by a trim.
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "support/erreurs.h"
#include "support/texte.h"
#include "verifie.h"

namespace {

// Digits, the first "." or "," as the point; nothing else counts.
std::string TexteChiffres(std::string_view texte) {
  std::string chiffres = "0";
  bool point = false;
  for (const char c : texte) {
    if (c >= '0' && c <= '9') chiffres += c;
    if ((c == '.' || c == ',') && !point) {
      point = true;
      chiffres += '.';
    }
  }
  if (chiffres.back() == '.') chiffres += '0';
  return chiffres;
}

void VerifieNombre(std::string_view texte) {
  const std::string chiffres = TexteChiffres(texte);
  errno = 0;
  const double attendu = std::strtod(chiffres.c_str(), nullptr);
  const bool deborde = errno == ERANGE && std::isinf(attendu);
  try {
    const double lu = nebbix::TexteVersReel(texte);
    VERIFIE(!deborde);
    VERIFIE(lu == attendu);
    VERIFIE(!std::signbit(lu));
  } catch (const nebbix::ErreurDebordement&) {
    VERIFIE(deborde);
  }
}

std::string Rogne(std::string s) {
  std::size_t debut = 0, fin = s.size();
  while (debut < fin && static_cast<unsigned char>(s[debut]) <= 32) ++debut;
  while (fin > debut && static_cast<unsigned char>(s[fin - 1]) <= 32) --fin;
  return s.substr(debut, fin - debut);
}

void VerifieChamps(std::string_view texte, std::size_t n) {
  std::vector<std::string> attendus;
  std::string courant;
  for (const char c : texte) {
    if (c == ';') {
      attendus.push_back(courant);
      courant.clear();
    } else {
      courant += c;
    }
  }
  attendus.push_back(courant);
  attendus.resize(n);  // fields beyond the last dropped, missing ones empty

  std::vector<std::string> champs(n, "reste");
  nebbix::DecoupeChamps(texte, std::span<std::string>(champs));
  for (std::size_t i = 0; i < n; ++i) VERIFIE(champs[i] == Rogne(attendus[i]));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view texte(reinterpret_cast<const char*>(data), size);
  VerifieNombre(texte);
  VerifieChamps(texte, size == 0 ? 10 : data[0] % 13);
  VerifieChamps(texte, 10);
  return 0;
}
