// United response regions against the recorded rectangles of 2000 cases.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "fuzzy/grandeur.h"
#include "support/region.h"

namespace nebbix {
namespace {

// "npts X1 Y1 ... degree|npts ...": response k has the identifier k and the
// shape of value k of an axis made of exactly these shapes.
struct Cas {
  std::vector<TValeurFloue> valeurs;
  std::vector<TReponseFloue> reponses;
};

Cas LitCas(std::string ligne) {
  Cas cas;
  std::ranges::replace(ligne, '|', ' ');
  std::istringstream champs(ligne);
  std::int32_t n = 0;
  while (champs >> n) {
    std::vector<TPointFlou> sommets(static_cast<std::size_t>(n));
    for (TPointFlou& p : sommets) champs >> p.X >> p.Y;
    const TIdValeur id = IdDepuisEntier(static_cast<std::int32_t>(cas.valeurs.size()) + 1);
    cas.valeurs.emplace_back(id, n, sommets);
    cas.reponses.push_back({id, 0.0});
    champs >> cas.reponses.back().Degre;
  }
  return cas;
}

std::vector<Rectangle> RegionDuCas(const std::string& ligne) {
  Cas cas = LitCas(ligne);
  const TGrandeurFloue axe("Sortie", std::move(cas.valeurs));
  const std::optional<Region> r = axe.RegionReponses(cas.reponses, 100.0);
  return r ? r->Rectangles() : std::vector<Rectangle>{};
}

std::vector<Rectangle> LitRectangles(const std::string& ligne) {
  std::istringstream champs(ligne);
  std::size_t n = 0;
  champs >> n;
  std::vector<Rectangle> rs(n);
  for (Rectangle& r : rs) champs >> r.gauche >> r.haut >> r.droite >> r.bas;
  return rs;
}

// The recorded data leaves touching rectangles in a band where an outline crosses itself.
bool ADesVoisinsQuiSeTouchent(const std::vector<Rectangle>& rs) {
  for (std::size_t i = 1; i < rs.size(); ++i)
    if (rs[i].haut == rs[i - 1].haut && rs[i].gauche == rs[i - 1].droite) return true;
  return false;
}

// Row by row, the maximal spans of the cells.
std::map<std::int32_t, std::vector<std::pair<std::int32_t, std::int32_t>>> Cellules(
    const std::vector<Rectangle>& rs) {
  std::map<std::int32_t, std::vector<std::pair<std::int32_t, std::int32_t>>> lignes;
  for (const Rectangle& r : rs)
    for (std::int32_t y = r.haut; y < r.bas; ++y) {
      auto& l = lignes[y];
      if (!l.empty() && l.back().second == r.gauche)
        l.back().second = r.droite;
      else
        l.push_back({r.gauche, r.droite});
    }
  return lignes;
}

TEST(RegionConformance, UnitedResponsesMatchRecordedRectangles) {
  std::ifstream cas(NEBBIX_TEST_DATA "/regions.txt"), attendus(NEBBIX_TEST_DATA "/expected_region.txt");
  ASSERT_TRUE(cas && attendus);
  std::string ligne, attendu;
  int n = 0, surCellules = 0;
  while (std::getline(cas, ligne) && std::getline(attendus, attendu)) {
    ++n;
    const std::vector<Rectangle> obtenus = RegionDuCas(ligne);
    const std::vector<Rectangle> voulus = LitRectangles(attendu);
    if (ADesVoisinsQuiSeTouchent(voulus)) {
      ++surCellules;
      EXPECT_EQ(Cellules(obtenus), Cellules(voulus)) << "case " << n << ": " << ligne;
    } else {
      EXPECT_EQ(obtenus, voulus) << "case " << n << ": " << ligne;
    }
  }
  EXPECT_EQ(n, 2000);
  EXPECT_EQ(surCellules, 21);
}

}  // namespace
}  // namespace nebbix
