// United response regions against the recorded rectangles of 2000 cases.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "support/nombres.h"
#include "support/region.h"

namespace nebbix {
namespace {

struct Forme {
  std::vector<double> x, y;
  double degre;
};

// "npts X1 Y1 ... degree | npts ..." : one response per shape.
std::vector<Forme> LitCas(const std::string& ligne) {
  std::vector<Forme> formes;
  std::string texte = ligne;
  std::ranges::replace(texte, '|', ' ');
  std::istringstream champs(texte);
  int n = 0;
  while (champs >> n) {
    Forme f;
    for (int k = 0; k < n; ++k) {
      double x, y;
      champs >> x >> y;
      f.x.push_back(x);
      f.y.push_back(y);
    }
    champs >> f.degre;
    formes.push_back(f);
  }
  return formes;
}

// Each shape's region clipped at its degree, scale 100, then all united.
Region RegionDesFormes(const std::vector<Forme>& formes) {
  Region u;
  for (const Forme& f : formes) {
    std::vector<PointEntier> points;
    for (std::size_t k = 0; k < f.x.size(); ++k)
      points.push_back({Tronque(f.x[k]), Tronque(static_cast<Etendu>(f.y[k]) * 100.0L)});
    const std::int32_t h = Tronque(static_cast<Etendu>(f.degre) * 100.0L);
    u.Unit(Region::DepuisPolygone(points, {0, 0, 100, h}));
  }
  return u;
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
    const std::vector<Rectangle> obtenus = RegionDesFormes(LitCas(ligne)).Rectangles();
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
