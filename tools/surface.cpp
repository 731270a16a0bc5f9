// nebbix surface: the answer of a two-input controller for every pair of
// inputs 0..100, as a colour map or as CSV.
#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "tools/commun.h"
#include "tools/dessin.h"
#include "tools/sous_commandes.h"

namespace nebbix::outils {

namespace {

void Aide(std::FILE* flux) {
  std::fprintf(flux,
               "usage: nebbix surface FILE [--third N] -o OUT.png|OUT.svg|OUT.csv\n"
               "\n"
               "Queries the controller for every pair of inputs 0..100 (101 x 101 queries) and\n"
               "writes the answers: as a colour map with axes and a scale (.png, .svg), or as\n"
               "CSV (.csv), one line 'IN1,IN2,answer' per pair after a header line naming the\n"
               "axes. A controller of two input axes is expected; on one of three, --third N\n"
               "gives the third input (default 0).\n"
               "\n"
               "exit status: 0 written; 1 the library raised an error or the file could not\n"
               "be written; 2 bad arguments, no readable file, or not 2 or 3 input axes.\n");
}

// 101 inputs per axis (0..100), each drawn as a 5-pixel square. kGauche and kHaut leave room for
// the tick labels and the title. This makes the picture 70 + 505 + 110 = 685 by 56 + 505 + 60 =
// 621 pixels.
constexpr int kCote = 101;
constexpr double kCellule = 5.0;
constexpr double kGauche = 70.0;
constexpr double kHaut = 56.0;
constexpr Couleur kNoir{30, 30, 30};

// The header comes from the two input axis names and the output title. Rows go with input 1 outer
// and input 2 inner, the order Surface fills reponses in, so a * 101 + b finds each pair. fclose's
// result is checked so that a failure when flushing at close is reported.
bool EcritCsv(const TControleurFlou& c, const std::vector<std::int32_t>& reponses, const std::string& chemin) {
  std::FILE* f = std::fopen(chemin.c_str(), "wb");
  if (f == nullptr) return false;
  std::fprintf(f, "%s,%s,%s\n", NomAxeIn(c, 0).c_str(), NomAxeIn(c, 1).c_str(), c.AxeOut().Intitule.c_str());
  for (int a = 0; a < kCote; ++a)
    for (int b = 0; b < kCote; ++b) std::fprintf(f, "%d,%d,%d\n", a, b, reponses[static_cast<std::size_t>(a * kCote + b)]);
  return std::fclose(f) == 0;
}

// Cell (a, b) sits at x = 70 + 5a and y = 56 + 5(100 - b), so b = 0 is the bottom row. For
// example, (0, 0) is drawn at (70, 556).
bool EcritImage(const TControleurFlou& c, const std::string& titre, const std::vector<std::int32_t>& reponses,
                const std::string& chemin) {
  const double cote = kCote * kCellule;
  const auto d = NouveauDessin(chemin, static_cast<int>(kGauche + cote + 110), static_cast<int>(kHaut + cote + 60));
  d->Texte(kGauche, 22, titre, kNoir, 15);
  // Input 1 runs to the right, input 2 upwards.
  for (int a = 0; a < kCote; ++a)
    for (int b = 0; b < kCote; ++b)
      d->Rectangle(kGauche + a * kCellule, kHaut + (kCote - 1 - b) * kCellule, kCellule, kCellule,
                   CouleurEchelle(reponses[static_cast<std::size_t>(a * kCote + b)]));
  for (int v = 0; v <= 100; v += 10) {
    // Ticks sit at the cell centres. For example, v = 10 gives x = 70 + 10.5 * 5 = 122.5.
    const double x = kGauche + (v + 0.5) * kCellule;
    const double y = kHaut + (kCote - 1 - v + 0.5) * kCellule;
    d->Ligne({x, kHaut + cote}, {x, kHaut + cote + 5}, kNoir, 1);
    d->Texte(x, kHaut + cote + 18, std::to_string(v), kNoir, 11, Ancre::Milieu);
    d->Ligne({kGauche - 5, y}, {kGauche, y}, kNoir, 1);
    d->Texte(kGauche - 8, y + 4, std::to_string(v), kNoir, 11, Ancre::Fin);
  }
  d->Texte(kGauche + cote / 2, kHaut + cote + 38, NomAxeIn(c, 0) + " (input 1)", kNoir, 13, Ancre::Milieu);
  d->Texte(8, kHaut - 10, NomAxeIn(c, 1) + " (input 2)", kNoir, 13);
  // The scale: answers 0 at the bottom to 100 at the top.
  const double xe = kGauche + cote + 25;
  // The scale has 101 cells, with answer v on row 100 - v, so 0 is at the bottom.
  for (int v = 0; v <= 100; ++v)
    d->Rectangle(xe, kHaut + (100 - v) * kCellule, 20, kCellule, CouleurEchelle(v));
  for (int v = 0; v <= 100; v += 20) {
    const double y = kHaut + (100 - v + 0.5) * kCellule;
    d->Ligne({xe + 20, y}, {xe + 25, y}, kNoir, 1);
    d->Texte(xe + 28, y + 4, std::to_string(v), kNoir, 11);
  }
  d->Texte(xe, kHaut - 10, c.AxeOut().Intitule, kNoir, 13);
  return d->Ecrit(chemin);
}

}  // namespace

// -o and --third each take the next argument. The first other argument is the file, and any
// further one is a usage error. A repeated -o or --third overrides the earlier one.
int Surface(std::span<const std::string_view> arguments) {
  if (DemandeAide(arguments)) {
    Aide(stdout);
    return kSortieOk;
  }
  std::string sortie;
  std::string fichier;
  std::int32_t troisieme = 0;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    if (arguments[i] == "-o" || arguments[i] == "--third") {
      if (i + 1 >= arguments.size()) return ErreurUsage("surface", std::string(arguments[i]) + " needs a value");
      if (arguments[i] == "-o") {
        sortie = std::string(arguments[++i]);
      } else {
        const auto v = EntierStrict(arguments[++i]);
        if (!v) return ErreurUsage("surface", "--third needs a whole number");
        troisieme = *v;
      }
    } else if (fichier.empty()) {
      fichier = std::string(arguments[i]);
    } else {
      return ErreurUsage("surface", "unexpected argument '" + std::string(arguments[i]) + "'");
    }
  }
  if (fichier.empty()) return ErreurUsage("surface", "no controller FILE");
  // Only an all-lowercase or all-uppercase .csv ending selects CSV.
  const bool csv = sortie.size() >= 4 && (sortie.ends_with(".csv") || sortie.ends_with(".CSV"));
  // Any other output goes through a 1 by 1 probe drawing, and a null result is taken as an
  // extension it cannot write. This rejects a bad -o before the controller is loaded.
  if (sortie.empty() || (!csv && NouveauDessin(sortie, 1, 1) == nullptr))
    return ErreurUsage("surface", "expected -o OUT.png, OUT.svg or OUT.csv");
  return SurControleur("surface", fichier, [&](const ControleurCharge& charge) {
    const TControleurFlou& c = charge.C();
    if (c.NbAxesIn() != 2 && c.NbAxesIn() != 3)
      return ErreurUsage("surface", "the controller has " + std::to_string(c.NbAxesIn()) +
                                        " input axes; a surface needs 2 (or 3 with --third)");
    std::vector<std::int32_t> reponses;
    reponses.reserve(kCote * kCote);
    // Three inputs are always passed, with --third as the third even for a two-axis controller.
    for (std::int32_t a = 0; a < kCote; ++a)
      for (std::int32_t b = 0; b < kCote; ++b) {
        const std::array<std::int32_t, 3> entrees{a, b, troisieme};
        reponses.push_back(c.CalculeResultat(charge.fichier, entrees));
      }
    std::string titre = c.GetIntitule(charge.fichier);
    // Only a three-axis controller names its fixed third input in the title.
    if (c.NbAxesIn() == 3) titre += " (" + NomAxeIn(c, 2) + " = " + std::to_string(troisieme) + ")";
    const bool ok = csv ? EcritCsv(c, reponses, sortie) : EcritImage(c, titre, reponses, sortie);
    if (!ok) {
      std::fprintf(stderr, "nebbix surface: cannot write %s\n", sortie.c_str());
      return kSortieEchec;
    }
    return kSortieOk;
  });
}

}  // namespace nebbix::outils
