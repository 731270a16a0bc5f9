// Rules, inference and the centroid, on controllers held in memory.
#include <array>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/controleur.h"
#include "support/erreurs.h"
#include "support/profil.h"

namespace nebbix {
namespace {

// Axis A: values 2 and 3 flat at 0.4 and 0.6; axis B: value 5 flat at 0.5;
// axis C: value 1 flat at 0.8; output: value 4 of height sortie4.
std::string Fichier(const std::string& param, const std::string& regles, int nbAxes = 2,
                    const std::string& sortie4 = "4;3;0;0;50;1;100;0") {
  // [AxesIN] always names A, B and C, but nbAxes sets Nb, so only the first nbAxes of them count.
  std::string f = "[Param]\nAxeOUT=Sortie\nModeleActif=1\n" + param +
                  "[Modele Expert]\n1=Regles\n[Regles]\n" + regles + "[AxesIN]\nNb=" +
                  std::to_string(nbAxes) + "\n1=A\n2=B\n3=C\n" +
                  "[A]\nNb=2\n1=2;3;0;0.4;50;0.4;100;0.4\n2=3;3;0;0.6;50;0.6;100;0.6\n"
                  "[B]\nNb=1\n1=5;3;0;0.5;50;0.5;100;0.5\n"
                  "[C]\nNb=2\n1=1;3;0;0.8;50;0.8;100;0.8\n2=9;3;0;0;50;0;100;0\n"
                  "[Sortie]\nNb=2\n1=" + sortie4 + "\n2=6;3;0;0;50;0;100;0\n";
  return f;
}

// fichier is declared before controleur, so it is built first and can be handed to the
// controller's constructor; swapping the two fields would pass the controller an unbuilt profile.
struct Inference {
  Profil fichier;
  TControleurFlou controleur;
  explicit Inference(const std::string& contenu)
      : fichier(contenu), controleur("memoire.fuz", fichier) {}
  // Each fired response as its output value's number and its strength, in the order Infere returns
  // them; the default inputs are 20 on every axis.
  std::vector<std::pair<int, double>> Tire(std::vector<std::int32_t> entrees = {20, 20, 20}) {
    std::vector<std::pair<int, double>> r;
    for (const auto& t : controleur.Infere(fichier, entrees)) r.emplace_back(EntierDepuisId(t.Id), t.Degre);
    return r;
  }
};

using Tirees = std::vector<std::pair<int, double>>;

TEST(Infere, FiresEveryCombinationWithMinimumOrProduct) {
  const std::string regles = "2_5=4\n3_5=4\n";
  // At 20, A is value 2 at 0.4 and value 3 at 0.6, and B is value 5 at 0.5: the minimum gives
  // min(0.4, 0.5) = 0.4 and min(0.6, 0.5) = 0.5.
  EXPECT_EQ(Inference(Fichier("", regles)).Tire(), (Tirees{{4, 0.4}, {4, 0.5}}));
  EXPECT_EQ(Inference(Fichier("FonctionAgregation=1\n", regles)).Tire(), (Tirees{{4, 0.4}, {4, 0.5}}));
  // Setting 2, also when written 2,7, selects the product, 0.4 × 0.5 = 0.2 and 0.6 × 0.5 = 0.3; no
  // setting, 1 and 3 give the minimum.
  EXPECT_EQ(Inference(Fichier("FonctionAgregation=2\n", regles)).Tire(), (Tirees{{4, 0.2}, {4, 0.3}}));
  EXPECT_EQ(Inference(Fichier("FonctionAgregation=2,7\n", regles)).Tire(), (Tirees{{4, 0.2}, {4, 0.3}}));
  EXPECT_EQ(Inference(Fichier("FonctionAgregation=3\n", regles)).Tire(), (Tirees{{4, 0.4}, {4, 0.5}}));
}

TEST(Infere, CapsAStrengthAtTheHeightOfItsConclusion) {
  const auto f = Fichier("", "2_5=4\n3_5=4\n", 2, "4;3;0;0;50;0.45;100;0");
  // Output value 4 now peaks at 0.45: the strength 0.5 is capped to 0.45, while 0.4 stays below
  // the cap.
  EXPECT_EQ(Inference(f).Tire(), (Tirees{{4, 0.4}, {4, 0.45}}));
}

TEST(Infere, RulesWithoutAUsableConclusionFireNothing) {
  // Conclusions 0, 28 and 7 name no output value, an empty conclusion or no rule gives nothing,
  // and value 6 has height 0, so its capped strength of 0 leaves Infere with nothing to list.
  for (const std::string regle : {"2_5=0\n", "2_5=28\n", "2_5=\n", "", "2_5=7\n", "2_5=6\n"}) {
    EXPECT_EQ(Inference(Fichier("", regle)).Tire(), Tirees{}) << regle;
  }
  // The active model must name a rule section.
  EXPECT_EQ(Inference(Fichier("", "2_5=4\n").replace(0, 0, "")).Tire({20, 20}), (Tirees{{4, 0.4}}));
  auto sansModele = Fichier("", "2_5=4\n");
  // Model 2 has no entry in [Modele Expert], so no rule section is read.
  sansModele.replace(sansModele.find("ModeleActif=1"), 13, "ModeleActif=2");
  EXPECT_EQ(Inference(sansModele).Tire(), Tirees{});
  // A missing "ModeleActif" looks up model "0"; 1.9 is model 1.
  auto modele19 = Fichier("", "2_5=4\n");
  modele19.replace(modele19.find("ModeleActif=1"), 13, "ModeleActif=1.9");
  EXPECT_EQ(Inference(modele19).Tire(), (Tirees{{4, 0.4}}));
}

TEST(AppliqueRegle, CapsAtTheConclusionsHeightOrFiresNothing) {
  const Inference inference(Fichier("", "2_5=4\n3_5=6\n2_1=7\n", 2, "4;3;0;0;50;0.45;100;0"));
  const TReponseFloue a{IdDepuisEntier(2), 0.4};
  const TReponseFloue b{IdDepuisEntier(3), 0.6};
  const TReponseFloue c{IdDepuisEntier(5), 0.5};
  const TReponseFloue d{IdDepuisEntier(1), 0.9};
  const auto applique = [&](const TReponseFloue& x, const TReponseFloue& y) {
    const std::array<const TReponseFloue*, 2> p{&x, &y};
    // The rule is looked up by the two identifiers joined with "_", as in 2_5; its strength is the
    // smaller degree, capped by the height of the conclusion.
    const TReponseFloue r = inference.controleur.AppliqueRegle(inference.fichier, p);
    return std::pair{EntierDepuisId(r.Id), r.Degre};
  };
  EXPECT_EQ(applique(a, c), (std::pair{4, 0.4}));
  EXPECT_EQ(applique(b, c), (std::pair{6, 0.0}));  // height 0 caps the strength to 0
  EXPECT_EQ(applique(a, d), (std::pair{0, 0.0}));  // no output value 7
  EXPECT_EQ(applique(b, d), (std::pair{0, 0.0}));  // no rule 3_1
}

TEST(Infere, OnlyTwoOrThreeInputAxesFire) {
  // Only 2_5_1 matches values that exist, giving min(0.4, 0.5, 0.8) = 0.4, since A has no value 1
  // for 1_4_2; two inputs for three axes, or a single axis, fire nothing.
  EXPECT_EQ(Inference(Fichier("", "1_4_2=4\n2_5_1=4\n", 3)).Tire(), (Tirees{{4, 0.4}}));
  EXPECT_EQ(Inference(Fichier("", "2_5_1=4\n", 3)).Tire({20, 20}), Tirees{});
  EXPECT_EQ(Inference(Fichier("", "2=4\n3=4\n", 1)).Tire(), Tirees{});
}

TEST(Infere, ASettingOutOfRangeFailsOnlyWhereARuleFires) {
  auto f = Fichier("", "2_5=4\n");
  // 99999999999 does not fit 32 bits: reading it fails with the invalid-operation error, but only
  // when some combination of active values reaches the rule lookup.
  f.replace(f.find("ModeleActif=1"), 13, "ModeleActif=99999999999");
  Inference inference(f);
  EXPECT_THROW(inference.Tire(), ErreurOperationFlottante);
  EXPECT_EQ(inference.Tire({200, 20}), Tirees{});  // no active value on A: nothing fires
}

// The output region keeps one response per output value, at its greatest
// strength: it must cover exactly the cells of every fired response.
TEST(RegionResultat, IsTheUnionOfEveryFiredResponse) {
  const Profil f(
      "[Param]\nAxeOUT=S\nModeleActif=1\n[AxesIN]\nNb=2\n1=D\n2=A\n"
      "[D]\nNb=3\n1=1;3;0;0;25;1;60;0\n2=2;3;10;0;50;1;90;0\n3=3;3;40;0;75;1;100;0\n"
      "[A]\nNb=2\n1=1;4;0;0;12,5;1;40;1;70;0\n2=2;4;30;0;60;1;87.5;1;100;0\n"
      "[S]\nNb=3\n1=1;3;0;0;20;1;40;0\n2=2;3;30;0;50;0.8;70;0\n3=3;3;60;0;80;1;100;0\n"
      "[Modele Expert]\n1=R\n[R]\n1_1=1\n1_2=2\n2_1=2\n2_2=2\n3_1=2\n3_2=3\n");
  const TControleurFlou c("memoire.fuz", f);
  for (std::int32_t d = 0; d <= 100; d += 5) {
    for (std::int32_t a = 0; a <= 100; a += 5) {
      const std::array<std::int32_t, 2> e{d, a};
      // The model is the region of every fired response at scale 100.0; the result must hold the
      // same rectangles, or be absent in the same cases, over all 21 × 21 input pairs.
      const std::optional<Region> toutes = c.AxeOut().RegionReponses(c.Infere(f, e), 100.0);
      const std::optional<Region> resultat = c.RegionResultat(f, e);
      ASSERT_EQ(resultat.has_value(), toutes.has_value()) << d << ", " << a;
      if (resultat) {
        EXPECT_EQ(resultat->Rectangles(), toutes->Rectangles()) << d << ", " << a;
      }
    }
  }
}

Region Rect(std::int32_t l, std::int32_t t, std::int32_t r, std::int32_t b) {
  // The four corners of the rectangle from (l, t) to (r, b), which gives the region exactly those
  // cells.
  const std::array<PointEntier, 4> p{{{l, t}, {l, b}, {r, b}, {r, t}}};
  return Region::DepuisPolygone(p);
}

TEST(CentreRegion, WeighsEachRectangleAtItsTruncatedMidpoint) {
  const Centre a = CentreRegion(Rect(10, 0, 30, 50));
  EXPECT_EQ(a.X, 20);
  EXPECT_EQ(a.Y, 25);
  const Centre b = CentreRegion(Rect(10, 0, 13, 5));
  // Midpoints truncate: (10 + 13) / 2 = 11.5 gives 11, and (0 + 5) / 2 = 2.5 gives 2.
  EXPECT_EQ(b.X, 11);
  EXPECT_EQ(b.Y, 2);
  Region deux = Rect(0, 0, 10, 10);
  deux.Unit(Rect(20, 0, 40, 10));
  // Weighted by area: (5 × 100 + 30 × 200) / 300 = 21.7, truncated to 21.
  EXPECT_EQ(CentreRegion(deux).X, 21);
  EXPECT_EQ(CentreRegion(std::nullopt).X, 0);
  EXPECT_EQ(CentreRegion(Region()).Y, 0);
}

TEST(CentreRegion, MeasuresRegionsOfManyRectangles) {
  // Cells (2i, 2j) for i < 50, j < 21: 1050 one-cell rectangles.
  Region damier;
  for (int j = 0; j < 21; ++j) {
    for (int i = 0; i < 50; ++i) damier.Unit(Rect(2 * i, 2 * j, 2 * i + 1, 2 * j + 1));
  }
  // Cells two apart never touch, so none merge and each stays its own rectangle.
  ASSERT_EQ(damier.NbRectangles(), 1050u);
  const Centre c = CentreRegion(damier);
  // The truncated midpoints are (2i, 2j), whose means are 2 × 24.5 = 49 and 2 × 10 = 20.
  EXPECT_EQ(c.X, 49);
  EXPECT_EQ(c.Y, 20);
}

TEST(CentreRegion, StaysExactFarBeyondTheUnitSquare) {
  // The area is 2 × 10^11, so the Y sum of midpoint times area, 10^9 × 2 × 10^11 = 2 × 10^20, is
  // beyond 64 bits, yet the centre must still come out exact.
  const Centre c = CentreRegion(Rect(0, 0, 100, 2000000000));
  EXPECT_EQ(c.X, 50);
  EXPECT_EQ(c.Y, 1000000000);
}

}  // namespace
}  // namespace nebbix
