// nebbix explain: why the controller gives its answer, step by step, each
// step computed by the library's own operations.
#include <cstdio>
#include <string>
#include <vector>

#include "tools/commun.h"
#include "tools/sous_commandes.h"

namespace nebbix::outils {

namespace {

void Aide(std::FILE* flux) {
  std::fprintf(flux,
               "usage: nebbix explain FILE IN1 [IN2 [IN3]]\n"
               "\n"
               "Explains the answer to the inputs (whole numbers, missing ones are 0):\n"
               "  - the degree of every active value on each input axis;\n"
               "  - every combination fired, in firing order: its rule key, the conclusion, the\n"
               "    strength before the cap and after it (the height of the conclusion's shape);\n"
               "  - the rectangles of unit cells of the united output region, and their total;\n"
               "  - the region's centroid, in integer arithmetic;\n"
               "  - the answer, last.\n"
               "The file is not written, even when it lacks \"AxeOUT\".\n"
               "\n"
               "exit status: 0 explained; 1 the library raised an error; 2 bad arguments or\n"
               "no readable file.\n");
}

// Each stage is printed from the library's own calls: Fuzzifie per axis, then Infere with an
// observer that reports each combination as it fires, then RegionResultat and CentreRegion. The
// answer comes from CalculeResultat, so the printed answer is the library's own, not a result
// recomputed from the stages shown.
int Explique(const ControleurCharge& charge, const std::vector<std::int32_t>& entrees) {
  const TControleurFlou& c = charge.C();
  const Profil& f = charge.fichier;
  std::printf("controller: %s\n", charge.chemin.c_str());
  std::printf("inputs:");
  for (const auto e : entrees) std::printf(" %d", e);
  std::printf("\n\nfuzzification:\n");
  for (std::int32_t i = 0; i < c.NbAxesIn(); ++i) {
    const TGrandeurFloue& axe = c.AxeIn(i);
    // Explain pads entrees to three values, so only axes past the third reach this branch.
    if (static_cast<std::size_t>(i) >= entrees.size()) {
      std::printf("  %s: no input\n", NomAxeIn(c, i).c_str());
      continue;
    }
    std::printf("  %s = %d:", NomAxeIn(c, i).c_str(), entrees[static_cast<std::size_t>(i)]);
    const auto reponses = axe.Fuzzifie(entrees[static_cast<std::size_t>(i)]);
    if (reponses.empty()) std::printf(" no active value");
    // Each active value prints as its integer id and its degree in shortest form.
    for (const auto& r : reponses) std::printf("  %d: %s", EntierDepuisId(r.Id), Reel(r.Degre).c_str());
    std::printf("\n");
  }

  const std::int32_t agregation = c.GetFonctionAgregation(f);
  const std::int32_t modele = c.GetModeleActif(f);
  std::printf("\nrules (model %d, section \"%s\", strength = %s of the degrees):\n", modele,
              std::string(f.LitCle("Modele Expert", std::to_string(modele))).c_str(),
              agregation == 2 ? "product" : "minimum");
  int nbCombinaisons = 0;
  // Infere calls this once per combination, in firing order. It recomputes the conclusion and the
  // uncapped strength with ForceRegle. r.Degre is the strength after the cap, which is the height
  // of the conclusion's shape.
  const TControleurFlou::ObservateurTir observe = [&](TControleurFlou::Premisses p, const TReponseFloue& r) {
    ++nbCombinaisons;
    const TIdValeur conclusion = c.ChercheConclusion(f, p);
    std::printf("  %-8s ", CleRegle(p).c_str());
    // A combination with no conclusion, or whose conclusion names no output value, is reported and
    // adds nothing.
    if (conclusion == TIdValeur::Aucune) {
      std::printf("no conclusion\n");
      return;
    }
    const TValeurFloue* v = c.AxeOut().TrouveValeur(conclusion);
    if (v == nullptr) {
      std::printf("-> %d, which no output value carries: fires nothing\n", EntierDepuisId(conclusion));
      return;
    }
    std::printf("-> %d  strength %s, cap %s: %s%s\n", EntierDepuisId(conclusion), Reel(c.ForceRegle(f, p)).c_str(),
                Reel(v->Nombre->GetHauteur()).c_str(), Reel(r.Degre).c_str(),
                r.Degre == 0.0 ? " (dropped)" : "");
  };
  const std::vector<TReponseFloue> tirees = c.Infere(f, entrees, &observe);
  // Nothing observed: the message names the cause from the axis count, since only controllers of 2
  // or 3 input axes fire rules.
  if (nbCombinaisons == 0) {
    std::printf(c.NbAxesIn() == 2 || c.NbAxesIn() == 3 ? "  none: some input axis has no active value\n"
                                                       : "  none: only controllers of 2 or 3 input axes fire rules\n");
  }

  const std::optional<Region> region = c.RegionResultat(f, entrees);
  std::printf("\nunited region of the %zu fired rule%s (output \"%s\", a degree of 1 is 100 cells):\n",
              tirees.size(), tirees.size() == 1 ? "" : "s", c.AxeOut().Intitule.c_str());
  long cellules = 0;
  if (!region) {
    std::printf("  none\n");
  } else {
    for (const Rectangle& r : region->Rectangles()) {
      // Rectangles are half-open, with droite and bas exclusive; this gives the - 1 in the printed
      // ranges and a cell count of (droite - gauche) * (bas - haut). For example, x 0..9 and y
      // 0..4 make 50 cells. The first factor is widened to long before the multiplication.
      const long n = static_cast<long>(r.droite - r.gauche) * (r.bas - r.haut);
      cellules += n;
      std::printf("  x %d..%d, y %d..%d: %ld cell%s\n", r.gauche, r.droite - 1, r.haut, r.bas - 1, n,
                  n == 1 ? "" : "s");
    }
    std::printf("  %zu rectangle%s, %ld cell%s\n", region->NbRectangles(), region->NbRectangles() == 1 ? "" : "s",
                cellules, cellules == 1 ? "" : "s");
  }
  const Centre centre = CentreRegion(region);
  // Without a region, cellules stays 0 and the centroid comes from CentreRegion on an empty
  // optional.
  std::printf("\ncentroid: (%d, %d)%s\n", centre.X, centre.Y, cellules == 0 ? " (no cells)" : "");
  std::printf("answer: %d\n", c.CalculeResultat(f, entrees));
  return kSortieOk;
}

}  // namespace

int Explain(std::span<const std::string_view> arguments) {
  if (DemandeAide(arguments)) {
    Aide(stdout);
    return kSortieOk;
  }
  // FILE plus one to three inputs makes two to four arguments.
  if (arguments.size() < 2 || arguments.size() > 4)
    return ErreurUsage("explain", "expected FILE and 1 to 3 inputs");
  std::vector<std::int32_t> entrees;
  if (!LitEntrees("explain", arguments.subspan(1), entrees)) return kSortieUsage;
  // Padding comes after parsing, so 'explain FILE 5' passes {5, 0, 0}.
  entrees.resize(3, 0);  // as the query gives them: three inputs, the missing ones 0
  return SurControleur("explain", arguments[0],
                       [&](const ControleurCharge& charge) { return Explique(charge, entrees); });
}

}  // namespace nebbix::outils
