// Hostile description files: counts far beyond what the file holds, numbers
// of hundreds of digits, shapes millions of rows high, thousands of sections.
// Each opening and query answers, or fails with its message.
#include <cstdint>
#include <string>

#include <gtest/gtest.h>

#include "engine/controleur.h"
#include "fichier_temporaire.h"
#include "fuzzy/grandeur.h"
#include "nebbix.h"
#include "support/profil.h"

namespace nebbix {
namespace {

using test::RepertoireTemporaire;

// The message the C interface keeps from its last call; these tests compare it to the empty text
// after a success and to the exact message after a failure.
std::string DerniereErreur() {
  char tampon[256];
  GetDerniereErreurCF(tampon);
  return tampon;
}

std::string AxeIn(intptr_t h, int32_t index) {
  // The buffer starts as "garbage", so an expected empty text shows that the call wrote an empty
  // string and did not leave the buffer untouched.
  char tampon[256] = "garbage";
  GetIntituleAxeInCF(h, tampon, index);
  return tampon;
}

TEST(ClesNumerotees, ListsOnlyTheKeysPresentWithAValueWrittenWithoutLeadingZeros) {
  // 03 and +4 are not written without leading signs or zeros, and 5 has an empty value, so all
  // three are left out; " 6 = f" counts as 6 once trimmed, and 2=t belongs to another section.
  const Profil p("[S]\n1=a\n3=c\n03=x\n+4=x\n5=\n 6 = f\n2000000000=z\n7=g\n[T]\n2=t\n");
  // Keys up to n are listed, n included, and the section is found as "s": 7 and 5000 both give 1,
  // 3, 6, 7, and only 2000000000 also reaches the last key.
  for (const std::int32_t n : {7, 5000, 2000000000}) {
    std::vector<std::int32_t> attendu{1, 3, 6, 7};
    if (n == 2000000000) attendu.push_back(2000000000);
    EXPECT_EQ(p.ClesNumerotees("s", n), attendu) << n;
  }
  EXPECT_EQ(p.ClesNumerotees("S", 3), (std::vector<std::int32_t>{1, 3}));
  EXPECT_TRUE(p.ClesNumerotees("S", 0).empty());
  EXPECT_TRUE(p.ClesNumerotees("S", -5).empty());
  EXPECT_TRUE(p.ClesNumerotees("Absente", 2000000000).empty());
}

TEST(HugeCounts, AnAxisReadsOnlyTheLinesItHas) {
  // Nb claims two billion values, but only keys 1 and 1999999999 exist: the axis holds just those
  // two, the second with identifier 2.
  const Profil p("[X]\nNb=2000000000\n1=1;3;0;0;50;1;100;0\n1999999999=2;3;0;0;50;1;100;0\n");
  const TGrandeurFloue axe(p, "X");
  ASSERT_EQ(axe.Valeurs.size(), 2u);
  EXPECT_EQ(EntierDepuisId(axe.Valeurs[1].Id), 2);
}

TEST(HugeCounts, InputAxesCountAsSectionAxesINSaysWithoutBeingBuilt) {
  RepertoireTemporaire dir;
  const auto f = dir.Ecrit("n.fuz",
                           "[Param]\nAxeOUT=S\n[AxesIN]\nNb=2000000000\n1=A\n1999999999=Z\n"
                           "[A]\nNb=1\n1=1;3;0;0;50;1;100;0\n[S]\nNb=1\n1=1;3;0;0;50;1;100;0\n");
  const intptr_t h = OuvrirCF(f.c_str());
  ASSERT_NE(h, 0);
  // The count comes straight from Nb, although only two axis sections are written.
  EXPECT_EQ(GetNbAxesInCF(h), 2000000000);
  // Index i reads key i + 1 of [AxesIN]: 0 gives key 1 and 1999999998 gives key 1999999999, while
  // absent keys and indexes out of range, INT32_MAX and INT32_MIN included, give the empty text.
  EXPECT_EQ(AxeIn(h, 0), "A");
  EXPECT_EQ(AxeIn(h, 1), "");
  EXPECT_EQ(AxeIn(h, 1999999998), "Z");
  EXPECT_EQ(AxeIn(h, 1999999999), "");
  EXPECT_EQ(AxeIn(h, INT32_MAX), "");
  EXPECT_EQ(AxeIn(h, INT32_MIN), "");
  EXPECT_EQ(GetResultat(h, 10, 10, 10), 0);  // more than three axes: nothing fires
  EXPECT_EQ(DerniereErreur(), "");
  FermerCF(h);
}

// A description file that opening must refuse, and the exact message it must leave.
struct CasEchec {
  const char* nom;
  std::string contenu;
  const char* message;
};

TEST(HugeNumbers, FailWithTheirMessage) {
  const std::string digits1021(1021, '9');
  // Digit strings too long for a double give the overflow message; 2147483648 is 2^31, so it fits
  // a double but not a signed 32-bit count, and gives the invalid-operation message instead.
  const CasEchec cas[] = {
      {"value line of 1023 digits", "[Param]\nAxeOUT=S\n[S]\nNb=1\n1=" + std::string(1023, '7') + "\n",
       "Débordement de virgule flottante"},
      {"identifier of 1021 digits", "[Param]\nAxeOUT=S\n[S]\nNb=1\n1=" + digits1021 + ";3\n",
       "Débordement de virgule flottante"},
      {"axis count of 400 digits", "[Param]\nAxeOUT=S\n[S]\nNb=" + std::string(400, '4') + "\n",
       "Débordement de virgule flottante"},
      {"axis count beyond 32 bits", "[Param]\nAxeOUT=S\n[S]\nNb=2147483648\n",
       "Opération en virgule flottante incorrecte"},
  };
  RepertoireTemporaire dir;
  for (const auto& c : cas) {
    // Each case overwrites the same file name, so every case opens only its own content.
    const auto f = dir.Ecrit("g.fuz", c.contenu);
    EXPECT_EQ(OuvrirCF(f.c_str()), 0) << c.nom;
    EXPECT_EQ(DerniereErreur(), c.message) << c.nom;
  }
}

// Two input axes whose values reach a degree of a million, and an output
// shape as high: the fired rule clips it 100 million rows high.
TEST(TallShapes, AreMeasuredByBandsNotRows) {
  RepertoireTemporaire dir;
  const auto f = dir.Ecrit("t.fuz",
                           "[Param]\nAxeOUT=S\nModeleActif=1\n[AxesIN]\nNb=2\n1=A\n2=B\n"
                           "[A]\nNb=1\n1=1;3;0;0;50;1000000;100;0\n[B]\nNb=1\n1=1;3;0;0;50;1000000;100;0\n"
                           "[S]\nNb=1\n1=1;3;0;0;30;1000000;100;0\n"
                           "[Modele Expert]\n1=R\n[R]\n1_1=1\n");
  const std::int32_t r = InterrogeUnControleurFLou(f.c_str(), 50, 50, 0);
  EXPECT_EQ(DerniereErreur(), "");
  // The whole triangle (0, 0), (30, 1e8), (100, 0): its centroid lies at X 43.
  EXPECT_GE(r, 42);
  EXPECT_LE(r, 44);
}

TEST(ManySections, StillFindTheirKeys) {
  // A4999 is the last of the 5000 sections, so its lookup reaches the end of the file; the output
  // triangle (0, 0), (50, 1), (100, 0) is symmetric, so the centroid must be exactly 50.
  std::string contenu = "[Param]\nAxeOUT=S\nModeleActif=1\n[AxesIN]\nNb=2\n1=A4999\n2=A2\n";
  for (int i = 0; i < 5000; ++i)
    contenu += "[A" + std::to_string(i) + "]\nNb=1\n1=1;3;0;0;50;1;100;0\n";
  contenu += "[S]\nNb=1\n1=1;3;0;0;50;1;100;0\n[Modele Expert]\n1=R\n[R]\n1_1=1\n";
  RepertoireTemporaire dir;
  const auto f = dir.Ecrit("s.fuz", contenu);
  EXPECT_EQ(InterrogeUnControleurFLou(f.c_str(), 50, 50, 0), 50);
  EXPECT_EQ(DerniereErreur(), "");
}

}  // namespace
}  // namespace nebbix
