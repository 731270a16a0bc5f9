// Fuzzy numbers: heights, degrees and vertices.
#include <cstdio>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "fuzzy/identifiant.h"
#include "fuzzy/nombre.h"
#include "fuzzy/valeur.h"

namespace nebbix {
namespace {

// Builds a shape from flat X,Y pairs and hands back the Nombre of a TValeurFloue with id 1. The `i
// + 1` bound drops an odd trailing coordinate, so {0, 0, 50} gives one vertex. Callers dereference
// the result, so they pass three or four vertices.
std::unique_ptr<TNombreFlou> Forme(const std::vector<double>& xy) {
  std::vector<TPointFlou> s;
  for (std::size_t i = 0; i + 1 < xy.size(); i += 2) s.push_back({xy[i], xy[i + 1]});
  TValeurFloue v(IdDepuisEntier(1), static_cast<std::int32_t>(s.size()), s);
  return std::move(v.Nombre);
}

struct CasDegre {
  std::vector<double> forme;
  std::int32_t x;
  double degre;
};

// Worked values: on the triangle, x=25 lies on (0,0)-(50,1), giving 0.5. On marche, x=50 is
// matched by the drop (50,1)-(50,0) and by (50,0)-(100,0.5); the later segment gives 0, and x=60
// gives 0.5*10/50 = 0.1. On vertical, x=49 gives 0.25*49/50 = 0.245. The reversed inverse gives 0
// at both tested points.
TEST(GetDegre, FollowsTheChainAndTheLastMatchingSegmentDecides) {
  const std::vector<double> triangle{0, 0, 50, 1, 100, 0};
  const std::vector<double> marche{0, 1, 50, 1, 50, 0, 100, 0.5};
  const std::vector<double> vertical{0, 0, 50, 0.25, 50, 1};
  const std::vector<double> inverse{100, 0, 50, 1, 0, 0};
  const std::vector<double> epaule{0, 0, 0, 1, 40, 1, 60, 0};
  const std::vector<CasDegre> cas = {
      {triangle, -5, 0.0}, {triangle, 0, 0.0},  {triangle, 25, 0.5},  {triangle, 50, 1.0},
      {triangle, 75, 0.5}, {triangle, 100, 0.0}, {triangle, 101, 0.0}, {marche, 49, 1.0},
      {marche, 50, 0.0},   {marche, 60, 0.1},   {vertical, 50, 1.0},  {vertical, 49, 0.245},
      {inverse, 25, 0.0},  {inverse, 50, 0.0},  {epaule, 0, 1.0},     {epaule, 20, 1.0},
      {epaule, 40, 1.0},   {epaule, 50, 0.5},   {epaule, 60, 0.0},    {epaule, 61, 0.0},
  };
  for (const auto& c : cas) {
    // Exact equality: each expected degree must come out to the last bit.
    EXPECT_EQ(Forme(c.forme)->GetDegre(c.x), c.degre) << "x=" << c.x;
  }
}

// The vertex order does not matter (the triangle and its reverse both give 1). All-negative Y
// values give 0.
TEST(GetHauteur, IsTheGreatestYNeverBelowZero) {
  EXPECT_EQ(Forme({0, 0, 50, 1, 100, 0})->GetHauteur(), 1.0);
  EXPECT_EQ(Forme({100, 0, 50, 1, 0, 0})->GetHauteur(), 1.0);
  EXPECT_EQ(Forme({0, 0, 50, 0, 100, 0})->GetHauteur(), 0.0);
  EXPECT_EQ(Forme({0, -1, 50, -0.5, 100, -2})->GetHauteur(), 0.0);
  EXPECT_EQ(Forme({0, 0, 50, 0.7, 100, 0})->GetHauteur(), 0.7);
}

// Indices start at 1, so 0 and any index past the count give (-1,-1). Index 4 on the trapeze is
// its last vertex, X=30.
TEST(GetPoint, OutsideTheVerticesGivesMinusOne) {
  const auto trapeze = Forme({0, 0, 10, 1, 20, 1, 30, 0});
  const auto triangle = Forme({0, 0, 50, 1, 100, 0});
  for (const auto& [forme, i] : {std::pair{trapeze.get(), 0}, {trapeze.get(), 5}, {triangle.get(), 4}}) {
    EXPECT_EQ(forme->GetPoint(i).X, -1.0);
    EXPECT_EQ(forme->GetPoint(i).Y, -1.0);
  }
  EXPECT_EQ(trapeze->GetPoint(4).X, 30.0);
  EXPECT_EQ(trapeze->GetNbPoints(), 4);
  EXPECT_EQ(triangle->GetNbPoints(), 3);
}

// The four default points are the same in every call, so only the count n decides whether a shape
// is made.
TEST(TValeurFloue, OnlyThreeOrFourVerticesMakeAShape) {
  const std::vector<TPointFlou> s(4);
  for (std::int32_t n : {0, 1, 2, 5, -3}) EXPECT_EQ(TValeurFloue(IdDepuisEntier(1), n, s).Nombre, nullptr);
  EXPECT_NE(TValeurFloue(IdDepuisEntier(1), 3, s).Nombre, nullptr);
  EXPECT_NE(TValeurFloue(IdDepuisEntier(1), 4, s).Nombre, nullptr);
}

// Only 1 to 27 survive the round trip; 0, 28 and -1 all come back as 0.
TEST(Identifiants, OnlyOneToTwentySevenNameAValue) {
  EXPECT_EQ(EntierDepuisId(IdDepuisEntier(0)), 0);
  EXPECT_EQ(EntierDepuisId(IdDepuisEntier(1)), 1);
  EXPECT_EQ(EntierDepuisId(IdDepuisEntier(27)), 27);
  EXPECT_EQ(EntierDepuisId(IdDepuisEntier(28)), 0);
  EXPECT_EQ(EntierDepuisId(IdDepuisEntier(-1)), 0);
}

// Degrees and heights answered by the reference platform.
TEST(GetDegre, MatchesTheReferenceCases) {
  // Each line of degrees.txt is "nb X1 Y1 ... Xnb Ynb x". The matching expected line holds the
  // degree and the height printed with %.17g. That many digits tells any two doubles apart, so the
  // text comparison is an exact comparison.
  std::ifstream cas(NEBBIX_TEST_DATA "/degrees.txt");
  std::ifstream attendus(NEBBIX_TEST_DATA "/expected_degree.txt");
  ASSERT_TRUE(cas && attendus);
  std::string ligne;
  std::string attendu;
  int n = 0;
  // Reading stops at the end of the shorter file; the count check below catches a truncated one.
  while (std::getline(cas, ligne) && std::getline(attendus, attendu)) {
    std::istringstream in(ligne);
    int nb = 0;
    in >> nb;
    std::vector<double> xy(static_cast<std::size_t>(2 * nb));
    for (auto& v : xy) in >> v;
    std::int32_t x = 0;
    in >> x;
    const auto forme = Forme(xy);
    char texte[64];
    std::snprintf(texte, sizeof texte, "%.17g %.17g", forme->GetDegre(x), forme->GetHauteur());
    EXPECT_EQ(texte, attendu) << "case " << n + 1 << ": " << ligne;
    ++n;
  }
  // The reference data holds exactly 1000 cases.
  EXPECT_EQ(n, 1000);
}

}  // namespace
}  // namespace nebbix
