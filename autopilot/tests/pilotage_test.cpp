// The tick arithmetic of the autopilot, on the cases where truncation and
// extended precision decide the result.
#include "autopilot/pilotage.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <numbers>

#include "autopilot/repertoire.h"

namespace virelo {
namespace {

// The area used by the main window, 600 by 300.
constexpr std::int32_t kLargeur = 600;
constexpr std::int32_t kHauteur = 300;
// The doubles nearest π/4 and π/3, the 45° and 60° entries of the dialog.
constexpr double k45 = 0.7853981633974483;
constexpr double k60 = 1.0471975511965979;

// The cases fit 50 minus 50·h truncated toward zero. For example, 0.0199999 gives 0.999995, which
// truncates to 0, so the result is 50; 0.5 gives 25.
TEST(ITeta, LimitsAndTruncationTowardZero) {
  EXPECT_EQ(ITeta(-1.0), 100);
  EXPECT_EQ(ITeta(1.0), 0);
  EXPECT_EQ(ITeta(-1.0000000000000002), 100);
  EXPECT_EQ(ITeta(1.0000000000000002), 0);
  EXPECT_EQ(ITeta(0.5), 25);
  EXPECT_EQ(ITeta(-0.5), 75);
  for (const double h : {0.0, 0.0199999, -0.0199999, 0.01, -0.01}) EXPECT_EQ(ITeta(h), 50) << h;
}

// The double 0.7 lies just below 0.7. A double product rounds up to 35 and would give 15, while
// the extended product truncates to 34 and gives 16.
TEST(ITeta, DoubleNearestPointSevenGivesSixteen) {
  // h * 50 is 34.99999999999999778, exact in the extended format.
  EXPECT_EQ(ITeta(0.7), 16);
}

// The cases fit 50 plus 50·dy/demiLargeur truncated toward zero, clamped to 0..100. For example,
// dy -1 with 40 gives -1.25, truncated to -1, so 49; dy 7 with 10 gives 85.
TEST(IDistance, ZeroAboveHundredBelowTruncatedBetween) {
  struct Cas {
    std::int32_t dy, demiLargeur, attendu;
  };
  for (const Cas c : {Cas{-40, 40, 0}, Cas{40, 40, 100}, Cas{-41, 40, 0}, Cas{41, 40, 100},
                      Cas{-1, 40, 49}, Cas{1, 40, 51}, Cas{0, 40, 50}, Cas{-1, 10, 45},
                      Cas{7, 10, 85}, Cas{-150, 10, 0}}) {
    // The line sits at Milieu(300) = 150, so dy is measured from there.
    EXPECT_EQ(IDistance(150 + c.dy, kHauteur, c.demiLargeur), c.attendu) << c.dy << "/" << c.demiLargeur;
  }
}

// Integer halving: 301 gives 150, so the line of an odd height sits just above the middle.
TEST(IDistance, LineIsHalfTheHeightRoundedDown) {
  EXPECT_EQ(Milieu(300), 150);
  EXPECT_EQ(Milieu(301), 150);
  EXPECT_EQ(IDistance(150, 301, 20), 50);
}

// A maximum of 10 never limits the change. s runs from the library's error answer -1 up to 100.
TEST(ChangementCap, IsTheDoubleNearestToTheExactQuotient) {
  for (std::int32_t s = -1; s <= 100; ++s) {
    EXPECT_EQ(ChangementCap(s, 10.0), static_cast<double>(s - 50) / 50.0) << s;
  }
}

TEST(ChangementCap, DiffersFromTheDoubleProductWhereExpected) {
  // 35/50 rounds to the double nearest 0.7, while 35 * 0.02 carries the rounding of 0.02 and lands
  // on a different double.
  EXPECT_EQ(ChangementCap(85, 10.0), 0.69999999999999995559);
  EXPECT_NE(ChangementCap(85, 10.0), 35 * 0.02);
  int differences = 0;
  for (std::int32_t s = -1; s <= 100; ++s) {
    if (ChangementCap(s, 10.0) != (s - 50) * 0.02) ++differences;
  }
  EXPECT_EQ(differences, 6);  // 3, 9, 15, 85, 91 and 97
  for (const std::int32_t s : {3, 9, 15, 91, 97}) {
    EXPECT_NE(ChangementCap(s, 10.0), (s - 50) * 0.02) << s;
  }
}

// The change is clamped to ±maxi: 100 would give +1 but is capped at k45. -1 gives -1.02, which
// stays inside k60.
TEST(ChangementCap, IsLimitedByTheMaximumSteering) {
  EXPECT_EQ(ChangementCap(100, k45), k45);
  EXPECT_EQ(ChangementCap(0, k45), -k45);
  EXPECT_EQ(ChangementCap(-1, k60), -1.02);
  EXPECT_EQ(ChangementCap(60, k45), 0.2);
}

// The cases fit increment × cos h and increment × sin h, each truncated toward zero. 20·cos(k60)
// falls just under 10 and gives 9, and 20·sin(-0.02) is -0.4 and gives 0.
TEST(Pas, TruncatesTheExtendedProducts) {
  struct Cas {
    double h;
    std::int32_t dx, dy;
  };
  for (const Cas c : {Cas{k60, 9, 17}, Cas{0.5235987755982989, 17, 10},
                      Cas{1.5707963267948966, 0, 20}, Cas{-1.5707963267948966, 0, -20},
                      Cas{0.0, 20, 0}, Cas{-0.02, 19, 0}}) {
    // The increment is 20 in every case.
    const Deplacement d = Pas(c.h, 20);
    EXPECT_EQ(d.dx, c.dx) << c.h;
    EXPECT_EQ(d.dy, c.dy) << c.h;
  }
}

TEST(Avance, AnswerEightyFiveThenSendsITetaSixteen) {
  // The fields are heading, maximum steering, X, Y, increment and half-width. Answer 85 turns by
  // 0.7, below k45, and the new heading then yields ITeta 16.
  Vehicule v{0.0, k45, 50, 150, 20, 40};
  Avance(v, 85);
  EXPECT_EQ(v.Orientation, 0.7);
  EXPECT_EQ(IndicesDe(v, kHauteur).ITeta, 16);
}

TEST(Avance, HeadingIsNeverBroughtBackIntoRange) {
  Vehicule v{3.0, 1.0, 300, 150, 5, 10};
  Avance(v, 100);
  EXPECT_EQ(v.Orientation, 4.0);
}

// On the line with heading 0, X gains 10 per tick from 50. After 55 ticks it is 600, still inside;
// the 56th tick takes it to 610.
TEST(Avance, StraightRunEndsAtTheFiftySixthTick) {
  Vehicule v{0.0, k45, 50, 150, 10, 20};
  int tick = 0;
  int dernierDedans = 0;
  while (!HorsZone(v.PositionX, v.PositionY, kLargeur, kHauteur)) {
    const Indices i = IndicesDe(v, kHauteur);
    ASSERT_EQ(i.IDistance, 50);
    ASSERT_EQ(i.ITeta, 50);
    Avance(v, 50);
    ++tick;
    if (v.PositionX == kLargeur) dernierDedans = tick;
  }
  EXPECT_EQ(dernierDedans, 55);
  EXPECT_EQ(tick, 56);
  EXPECT_EQ(v.PositionX, 610);
}

// Both ranges are inclusive: 0..600 and 0..300.
TEST(HorsZone, EdgesCountAsInside) {
  EXPECT_FALSE(HorsZone(600, 300, kLargeur, kHauteur));
  EXPECT_FALSE(HorsZone(0, 0, kLargeur, kHauteur));
  EXPECT_TRUE(HorsZone(601, 150, kLargeur, kHauteur));
  EXPECT_TRUE(HorsZone(-1, 150, kLargeur, kHauteur));
  EXPECT_TRUE(HorsZone(50, 301, kLargeur, kHauteur));
  EXPECT_TRUE(HorsZone(50, -1, kLargeur, kHauteur));
}

TEST(AnglesTable, HoldsTheNearestDoublesNotTheDoubleProducts) {
  EXPECT_EQ(AnglesOrientation[10], 1.0471975511965979);
  EXPECT_NE(AnglesOrientation[10], 60 * std::numbers::pi / 180);
  for (int k = 0; k < 13; ++k) {
    // Entry k is (k − 6) × 15°, computed in long double and then rounded once to double.
    const long double exact = (k - 6) * 15 * 3.14159265358979323846264338327950288L / 180;
    EXPECT_EQ(AnglesOrientation[k], static_cast<double>(exact)) << k;
  }
  EXPECT_EQ(AnglesBraquage[1], 0.5235987755982989);
}

TEST(PremierPasPossible, OnlyRunsLostAtTheFirstStepAreLeftOut) {
  struct Cas {
    std::int32_t y;
    double h, maxi;
    std::int32_t increment;
    bool attendu;
  };
  const double k15 = AnglesOrientation[7], k30 = AnglesOrientation[8];
  for (const Cas c : {
           Cas{0, -AnglesOrientation[12], k15, 20, false},  // best heading -75 deg: y -19
           Cas{0, -k45, k45, 20, true},                     // straight on at 0 deg
           Cas{0, -k60, k45, 5, false},                     // -15 deg: y -1
           Cas{0, -k30, k15, 5, false},                     // -15 deg
           Cas{0, -k15, k15, 20, true},                     // exactly 0 deg
           Cas{300, k60, k60, 20, true},                    // exactly 0 deg
           Cas{300, AnglesOrientation[12], k60, 20, false}, // 30 deg: y +10
           Cas{150, AnglesOrientation[12], k15, 20, true},
       }) {
    // DemiLargeur is twice the increment, as the dialog sets it.
    const Vehicule v{c.h, c.maxi, 50, c.y, c.increment, 2 * c.increment};
    EXPECT_EQ(PremierPasPossible(v, kLargeur, kHauteur), c.attendu)
        << c.y << " " << c.h << " " << c.maxi << " " << c.increment;
  }
}

// The kept separator lets a file name be appended directly. A name without any slash gives an
// empty directory.
TEST(Repertoire, KeepsTheTrailingSeparator) {
  EXPECT_EQ(RepertoireDe("/usr/local/bin/Virelo"), "/usr/local/bin/");
  EXPECT_EQ(RepertoireDe("/Virelo"), "/");
  EXPECT_EQ(RepertoireDe("Virelo"), "");
  const std::string ici = RepertoireProgramme();
  ASSERT_FALSE(ici.empty());
  EXPECT_EQ(ici.front(), '/');
  EXPECT_EQ(ici.back(), '/');
}

}  // namespace
}  // namespace virelo
