// Many threads on the C interface at once, while the file is replaced
// atomically between two versions that differ in one rule, and handles are
// opened and closed, one of them while it is being queried. Every answer is
// one that the old or the new file gives; run under ThreadSanitizer too.
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "fichier_temporaire.h"
#include "nebbix.h"

namespace {

using nebbix::test::Contenu;
using nebbix::test::RepertoireTemporaire;

constexpr auto Duree = std::chrono::seconds(2);

// The example controller; the new version concludes 2_1 on 3 instead of 2.
const std::string Ancien = Contenu(NEBBIX_SOURCE_DIR "/examples/Exemple.fuz");
std::string Nouveau() {
  std::string s = Ancien;
  const std::size_t i = s.find("2_1=2");
  s.replace(i, 5, "2_1=3");
  return s;
}

struct Entree {
  int32_t a, b;
  friend bool operator<(const Entree& x, const Entree& y) { return x.a != y.a ? x.a < y.a : x.b < y.b; }
};

std::string Erreur() {
  char message[256];
  GetDerniereErreurCF(message);
  return message;
}

TEST(Concurrence, AnswersAreThoseOfTheOldOrTheNewFile) {
  RepertoireTemporaire dir;
  const std::string fichier = dir.Ecrit("c.fuz", Ancien);
  const std::string autre = dir.Ecrit("autre.fuz", Ancien);  // never replaced

  std::vector<Entree> entrees;
  for (int32_t a = 0; a <= 100; a += 10)
    for (int32_t b = 0; b <= 100; b += 20) entrees.push_back({a, b});
  std::map<Entree, std::set<int32_t>> permises;
  std::map<Entree, int32_t> anciennes;
  for (const std::string& version : {Nouveau(), Ancien}) {
    dir.Ecrit("c.fuz", version);
    for (const Entree& e : entrees) {
      const int32_t r = InterrogeUnControleurFLou(fichier.c_str(), e.a, e.b, 0);
      permises[e].insert(r);
      anciennes[e] = r;
    }
  }
  ASSERT_TRUE(std::ranges::any_of(permises, [](const auto& p) { return p.second.size() == 2; }))
      << "the two versions should answer differently somewhere";

  const intptr_t partage = OuvrirCF(fichier.c_str());
  const intptr_t partageAutre = OuvrirCF(autre.c_str());
  ASSERT_NE(partage, 0);
  ASSERT_NE(partageAutre, 0);

  std::atomic<bool> fin{false};
  std::atomic<intptr_t> ephemere{0};  // a handle that another thread closes while it is queried
  std::atomic<int> fautes{0};
  std::atomic<long> reponses{0};
  const auto faute = [&](const std::string& quoi) {
    if (fautes++ < 10) std::fprintf(stderr, "%s\n", quoi.c_str());
  };

  std::vector<std::thread> fils;
  for (int t = 0; t < 8; ++t) {
    fils.emplace_back([&, t] {
      for (std::size_t k = static_cast<std::size_t>(t); !fin.load(); k += 3) {
        const Entree e = entrees[k % entrees.size()];
        int32_t r = -1;
        switch (t % 4) {
          case 0: r = InterrogeUnControleurFLou(fichier.c_str(), e.a, e.b, 0); break;
          case 1: r = GetResultat(partage, e.a, e.b, 0); break;
          case 2:
            r = GetResultat(partageAutre, e.a, e.b, 0);
            if (r != anciennes.at(e)) faute("the untouched file answered " + std::to_string(r));
            continue;
          case 3: {
            const intptr_t h = ephemere.load();
            r = GetResultat(h, e.a, e.b, 0);
            if (r == -1 && (h == 0 || Erreur() == "Handle de contrôleur inconnu")) continue;
            break;
          }
        }
        ++reponses;
        if (!permises.at(e).contains(r))
          faute("(" + std::to_string(e.a) + ", " + std::to_string(e.b) + ") gave " + std::to_string(r) + ": " + Erreur());
      }
    });
  }
  // Replaces the file atomically, one version after the other.
  fils.emplace_back([&] {
    const std::string temporaire = (dir.Chemin() / ".c.fuz.tmp").string();
    for (int n = 0; !fin.load(); ++n) {
      std::ofstream(temporaire, std::ios::binary | std::ios::trunc) << (n % 2 == 0 ? Nouveau() : Ancien);
      std::rename(temporaire.c_str(), fichier.c_str());
    }
  });
  // Opens and closes handles; the last one opened is queried by others as it closes.
  fils.emplace_back([&] {
    while (!fin.load()) {
      const intptr_t h = OuvrirCF(fichier.c_str());
      if (h == 0) faute("OuvrirCF failed: " + Erreur());
      ephemere.store(h);
      std::this_thread::yield();
      FermerCF(h);
      if (Erreur() != "") faute("FermerCF failed: " + Erreur());
      char titre[256];
      GetIntituleCF(h, titre);  // closed meanwhile: the empty text
      if (titre[0] != '\0') faute("a closed handle still has a title");
    }
  });

  std::this_thread::sleep_for(Duree);
  fin = true;
  for (auto& f : fils) f.join();
  FermerCF(partage);
  FermerCF(partageAutre);
  EXPECT_EQ(fautes.load(), 0);
  EXPECT_GT(reponses.load(), 0);
}

}  // namespace
