// Cells of polygon regions, their combination and their banding.
#include "support/region.h"

#include <gtest/gtest.h>

#include <climits>
#include <initializer_list>
#include <vector>

namespace nebbix {
namespace {

using Points = std::vector<PointEntier>;
using Rectangles = std::vector<Rectangle>;

// Builds an axis-aligned box from (g,h) to (d,b) as four vertices: down the left side, along the
// bottom, then up the right side.
Region Pave(std::int32_t g, std::int32_t h, std::int32_t d, std::int32_t b) {
  const Points p{{g, h}, {g, b}, {d, b}, {d, h}};
  return Region::DepuisPolygone(p);
}

struct CasPolygone {
  const char* nom;
  Points sommets;
  Rectangles attendus;
};

class PolygoneTest : public ::testing::TestWithParam<CasPolygone> {};

// NbRectangles and EstVide must agree with the rectangle list.
TEST_P(PolygoneTest, CoversTheCellsOfTheCrossingRule) {
  const Region r = Region::DepuisPolygone(GetParam().sommets);
  EXPECT_EQ(r.Rectangles(), GetParam().attendus);
  EXPECT_EQ(r.NbRectangles(), GetParam().attendus.size());
  EXPECT_EQ(r.EstVide(), GetParam().attendus.empty());
}

// Cells are half-open rows. A vertical left edge is inside and a vertical right edge is outside:
// with the slope (0,0)-(2,3) on the left, rows start at 0, 1 and 2. Flat, collinear and two-vertex
// outlines cover nothing.
INSTANTIATE_TEST_SUITE_P(
    Region, PolygoneTest,
    ::testing::Values(
        // Rows from the base (in) to the apex (out), each centred on the apex.
        CasPolygone{"TriangleRowsCentredOnApex", {{0, 0}, {4, 2}, {8, 0}}, {{0, 0, 8, 1}, {2, 1, 6, 2}}},
        CasPolygone{"SameTriangleRightToLeft", {{8, 0}, {4, 2}, {0, 0}}, {{0, 0, 8, 1}, {2, 1, 6, 2}}},
        CasPolygone{"RectangleLeftAndBaseIn", {{0, 0}, {0, 3}, {100, 3}, {100, 0}}, {{0, 0, 100, 3}}},
        CasPolygone{"FlatOutlineIsEmpty", {{0, 0}, {50, 0}, {100, 0}}, {}},
        CasPolygone{"CollinearSlopeIsEmpty", {{0, 0}, {5, 5}, {10, 10}}, {}},
        CasPolygone{"TwoVerticesAreEmpty", {{0, 0}, {0, 5}}, {}},
        CasPolygone{"VerticalLeftEdgeIncluded", {{0, 0}, {0, 3}, {2, 3}, {4, 0}}, {{0, 0, 4, 2}, {0, 2, 3, 3}}},
        CasPolygone{"VerticalRightEdgeExcluded", {{0, 0}, {2, 3}, {4, 3}, {4, 0}},
                    {{0, 0, 4, 1}, {1, 1, 4, 2}, {2, 2, 4, 3}}},
        // A loop run twice has winding 2: still inside.
        CasPolygone{"DoubleWoundSquareFilled",
                    {{0, 0}, {0, 2}, {2, 2}, {2, 0}, {0, 0}, {0, 2}, {2, 2}, {2, 0}}, {{0, 0, 2, 2}}},
        // Both lobes of a bow tie wind the same way at the middle row.
        CasPolygone{"BowTieByWinding", {{0, 0}, {4, 4}, {4, 0}, {0, 4}},
                    {{0, 1, 1, 2}, {3, 1, 4, 2}, {0, 2, 4, 3}, {0, 3, 1, 4}, {3, 3, 4, 4}}},
        // A square frame: outer loop one way, inner loop the other, so the hole is out.
        CasPolygone{"OppositeInnerLoopIsAHole",
                    {{0, 0}, {0, 3}, {3, 3}, {3, 0}, {0, 0}, {1, 1}, {2, 1}, {2, 2}, {1, 2}, {1, 1}},
                    {{0, 0, 3, 1}, {0, 1, 1, 2}, {2, 1, 3, 2}, {0, 2, 3, 3}}}),
    [](const auto& p) { return std::string(p.param.nom); });

// The clip cuts the result. The triangle reaching x=150 stops at 100, a clip of zero height gives
// nothing, and a clip beside the shape gives nothing.
TEST(Region, ClipCutsWhileMade) {
  const Points triangle{{0, 0}, {50, 1}, {150, 0}};
  const Points haut{{0, 0}, {50, 150}, {150, 0}};
  EXPECT_EQ(Region::DepuisPolygone(triangle, {0, 0, 100, 1}).Rectangles(), (Rectangles{{0, 0, 100, 1}}));
  EXPECT_TRUE(Region::DepuisPolygone(haut, {0, 0, 100, 0}).EstVide());
  EXPECT_TRUE(Region::DepuisPolygone(haut, {200, 0, 300, 10}).EstVide());
}

// An apex at Y=150 gives rows up to 149. The last one is the single column at the apex, x=50.
TEST(Region, HeightAboveOneReachesRowsPastOneHundred) {
  const Points forme{{0, 0}, {50, 150}, {100, 0}};
  const Region r = Region::DepuisPolygone(forme, {0, 0, 100, 150});
  const Rectangles rs = r.Rectangles();
  EXPECT_EQ(rs.front(), (Rectangle{0, 0, 100, 1}));
  EXPECT_EQ(rs.back(), (Rectangle{50, 148, 51, 150}));
}

// Heights in the billions: bands follow the clip's width, not the rows.
TEST(Region, HugeHeightsGiveFewBands) {
  // The apex rises 2000000000 over 50 columns, i.e. 40000000 rows per column. So each band of
  // 40000000 rows narrows by one column, which gives 100 rectangles.
  const Points pointe{{0, 0}, {50, 2000000000}, {100, 0}};
  const Region r = Region::DepuisPolygone(pointe, {0, 0, 100, INT32_MAX});
  ASSERT_EQ(r.NbRectangles(), 100u);
  const Rectangles rs = r.Rectangles();
  EXPECT_EQ(rs[0], (Rectangle{0, 0, 100, 1}));
  EXPECT_EQ(rs[1], (Rectangle{1, 1, 100, 40000000}));
  EXPECT_EQ(rs[2], (Rectangle{1, 40000000, 99, 40000001}));
  EXPECT_EQ(rs[99], (Rectangle{50, 1960000001, 51, 2000000000}));

  // These vertices sit at the int32 limits. The diagonal widens the span by one column per row
  // from row 1 to 100, then fills 0..100 up to INT32_MAX.
  const Points diagonale{{INT32_MIN, INT32_MIN}, {INT32_MAX, INT32_MAX}, {INT32_MIN, INT32_MAX}};
  const Region d = Region::DepuisPolygone(diagonale, {0, INT32_MIN, 100, INT32_MAX});
  ASSERT_EQ(d.NbRectangles(), 100u);
  EXPECT_EQ(d.Rectangles()[0], (Rectangle{0, 1, 1, 2}));
  EXPECT_EQ(d.Rectangles()[99], (Rectangle{0, 100, 100, INT32_MAX}));

  // An outline covering the whole int32 plane, clipped, gives exactly the clip.
  const Points tout{{INT32_MIN, INT32_MIN}, {INT32_MAX, INT32_MIN}, {INT32_MAX, INT32_MAX}, {INT32_MIN, INT32_MAX}};
  EXPECT_EQ(Region::DepuisPolygone(tout, {0, 0, 100, 100}).Rectangles(), (Rectangles{{0, 0, 100, 100}}));
}

struct CasCombinaison {
  const char* nom;
  Region a, b;
  Rectangles union_, intersection;
};

class CombinaisonTest : public ::testing::TestWithParam<CasCombinaison> {};

// u and i both start as copies of a; Unit and Intersecte change them in place.
TEST_P(CombinaisonTest, UnionAndIntersectionBandByBand) {
  Region u = GetParam().a, i = GetParam().a;
  u.Unit(GetParam().b);
  i.Intersecte(GetParam().b);
  EXPECT_EQ(u.Rectangles(), GetParam().union_);
  EXPECT_EQ(i.Rectangles(), GetParam().intersection);
}

// For the overlap, the union has three bands: rows 0-2 span 0..4, rows 2-4 span 0..6, and rows 4-6
// span 2..6. Touching spans and identical adjacent bands merge, but a one-row gap keeps bands
// apart. With an empty region, the union is unchanged and the intersection is empty.
INSTANTIATE_TEST_SUITE_P(
    Region, CombinaisonTest,
    ::testing::Values(
        CasCombinaison{"Overlapping", Pave(0, 0, 4, 4), Pave(2, 2, 6, 6),
                       {{0, 0, 4, 2}, {0, 2, 6, 4}, {2, 4, 6, 6}}, {{2, 2, 4, 4}}},
        CasCombinaison{"TouchingSpansMerge", Pave(0, 0, 2, 2), Pave(2, 0, 4, 2), {{0, 0, 4, 2}}, {}},
        CasCombinaison{"IdenticalAdjacentBandsMerge", Pave(0, 0, 2, 2), Pave(0, 2, 2, 4), {{0, 0, 2, 4}}, {}},
        CasCombinaison{"RowGapKeepsBandsApart", Pave(0, 0, 2, 1), Pave(0, 2, 2, 3),
                       {{0, 0, 2, 1}, {0, 2, 2, 3}}, {}},
        CasCombinaison{"SideBySideInOneBand", Pave(0, 0, 2, 2), Pave(5, 0, 7, 2),
                       {{0, 0, 2, 2}, {5, 0, 7, 2}}, {}},
        CasCombinaison{"InsideTheOther", Pave(0, 0, 10, 10), Pave(2, 2, 4, 4), {{0, 0, 10, 10}}, {{2, 2, 4, 4}}},
        CasCombinaison{"WithEmpty", Pave(0, 0, 2, 2), Region(), {{0, 0, 2, 2}}, {}}),
    [](const auto& p) { return std::string(p.param.nom); });

// The visitor must see the rectangles in the same order that Rectangles returns them.
TEST(Region, VisitsRectanglesInTheirOrder) {
  Region r = Pave(0, 0, 4, 4);
  r.Unit(Pave(2, 2, 6, 6));
  Rectangles vus;
  r.PourChaqueRectangle([&](const Rectangle& x) { vus.push_back(x); });
  EXPECT_EQ(vus, r.Rectangles());
}

}  // namespace
}  // namespace nebbix
