// nebbix export-fll: the controller in fuzzylite's FLL format. Mamdani:
// conjunction Minimum or AlgebraicProduct, implication Minimum (the engine
// clips), aggregation Maximum (it unites), Centroid. Every rule comes from the
// library's own lookup of each combination of input values.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "tools/commun.h"
#include "tools/sous_commandes.h"

namespace nebbix::outils {

namespace {

// Turns a loaded controller into fuzzylite FLL text. Each input value becomes a Triangle,
// Trapezoid or Discrete term, chosen by checking its degrees at inputs 0..100 against the library.
// Each output value becomes a term whose area covers the same cells as the library's region. Each
// combination of input values that the library maps to a conclusion becomes one rule. Exporte
// builds the whole text and counts warnings in an Export before anything is written. ExportFll
// parses the arguments, refuses the export when any output shape has no matching term, and only
// then writes to standard output or the named file.
void Aide(std::FILE* flux) {
  std::fprintf(flux,
               "usage: nebbix export-fll FILE [-o OUT.fll]\n"
               "\n"
               "Writes the controller in fuzzylite's FLL format (to standard output, or OUT.fll):\n"
               "a Mamdani engine with conjunction Minimum or AlgebraicProduct as\n"
               "\"FonctionAgregation\" says, implication Minimum, aggregation Maximum, Centroid,\n"
               "and default 0 (the answer when no rule fires). One rule per combination of input\n"
               "values that has a conclusion on the output axis.\n"
               "\n"
               "Shapes that FLL's Triangle and Trapezoid give exactly are exported as such. Any\n"
               "other shape (Y other than 0 and 1, vertices right to left, ...) becomes a\n"
               "Discrete term, with a warning on standard error: on an input axis it gives the\n"
               "same degree at every input 0..100; on the output axis it bounds the same cells.\n"
               "An output shape whose cells are not the area under any curve (an outline that\n"
               "crosses itself, or that does not reach down to degree 0) is refused.\n"
               "\n"
               "FLL's centroid is continuous where the library counts cells: answers differ by\n"
               "about a unit.\n"
               "\n"
               "exit status: 0 exported (warnings or not); 1 the library raised an error or the\n"
               "output could not be written; 2 bad arguments, no readable file, or a shape\n"
               "refused.\n");
}

// Degrees as fuzzylite computes them, to check a term before choosing it.
constexpr double kTolerance = 1e-9;

// One FLL term as it will be written: genre picks the FLL shape and parametres are printed in
// order after it, so a Discrete term holds X1 Y1 X2 Y2 ... while the others hold only their vertex
// X coordinates.
struct Terme {
  std::string nom;
  std::string genre;                       // Triangle, Trapezoid or Discrete
  std::vector<double> parametres;          // vertices X, or X Y pairs for Discrete
};

// Degree of an FLL Triangle at x: 0 outside [a, c], 1 at the peak b, else linear on the side x
// falls on. Example a=10, b=20, c=40, x=30 gives (40-30)/(40-20) = 0.5. The peak test comes first,
// so x == b never divides by a zero-width side.
double Triangle(double a, double b, double c, double x) {
  if (x < a || x > c) return 0.0;
  if (x == b) return 1.0;
  return x < b ? (x - a) / (b - a) : (c - x) / (c - b);
}

// Degree of an FLL Trapezoid: rising on [a, b), flat at 1 on [b, c], falling on (c, d). Example
// a=0, b=20, c=40, d=60 at x=50 gives (60-50)/(60-40) = 0.5.
double Trapeze(double a, double b, double c, double d, double x) {
  if (x < a || x > d) return 0.0;
  if (x < b) return std::min(1.0, (x - a) / (b - a));
  if (x <= c) return 1.0;
  if (x < d) return (d - x) / (d - c);
  return 0.0;
}

// Degree of a Discrete term by linear interpolation between X Y pairs sorted by X; left of the
// first X and right of the last X, the end degrees hold level. Example pairs (0,0) (50,1) (100,0)
// at x=25: the first vertex at or right of 25 is (50,1), so 1/50*25 = 0.5.
double Discret(const std::vector<double>& xy, double x) {
  const std::size_t n = xy.size() / 2;
  if (x <= xy[0]) return xy[1];
  if (x >= xy[2 * (n - 1)]) return xy[2 * n - 1];
  // x is strictly between the first and last X here, so the scan stops before the end and i is at
  // least 1, which makes vertex i-1 valid.
  std::size_t i = 0;
  while (xy[2 * i] < x) ++i;  // the first vertex at or right of x
  // On an exact hit the vertex's own Y is returned; otherwise x1 < x < x2, so the slope below
  // never divides by zero.
  if (xy[2 * i] == x) return xy[2 * i + 1];
  const double x1 = xy[2 * i - 2], y1 = xy[2 * i - 1], x2 = xy[2 * i], y2 = xy[2 * i + 1];
  return (y2 - y1) / (x2 - x1) * (x - x1) + y1;
}

// Dispatches on genre; anything that is not Triangle or Trapezoid is read as Discrete pairs.
double Degre(const Terme& t, double x) {
  const auto& p = t.parametres;
  if (t.genre == "Triangle") return Triangle(p[0], p[1], p[2], x);
  if (t.genre == "Trapezoid") return Trapeze(p[0], p[1], p[2], p[3], x);
  return Discret(p, x);
}

// Y of 0, 1, 0 (or 0, 1, 1, 0) with X from left to right: FLL's own shapes.
std::optional<Terme> FormeUsuelle(std::span<const TPointFlou> s) {
  // Any step to the left disqualifies the shape; equal X values are allowed.
  for (std::size_t k = 1; k < s.size(); ++k)
    if (s[k].X < s[k - 1].X) return std::nullopt;
  std::vector<double> x;
  for (std::size_t k = 0; k < s.size(); ++k) {
    // End vertices must sit at exactly degree 0 and every inner one at exactly 1, so a peak below
    // 1 falls through to Discrete.
    const bool bord = k == 0 || k + 1 == s.size();
    if (s[k].Y != (bord ? 0.0 : 1.0)) return std::nullopt;
    x.push_back(s[k].X);
  }
  // Three vertices give a Triangle and any other count gives a Trapezoid; the name stays empty
  // because Exporte writes names from NomsTermes.
  return Terme{"", s.size() == 3 ? "Triangle" : "Trapezoid", x};
}

// Copies the vertices in their given order into X Y pairs; Discret reads them correctly only if
// they are sorted by X.
Terme Discrete(std::span<const TPointFlou> s) {
  Terme t{"", "Discrete", {}};
  for (const auto& p : s) {
    t.parametres.push_back(p.X);
    t.parametres.push_back(p.Y);
  }
  return t;
}

// True when the term's degree matches the library's GetDegre within kTolerance at each whole input
// 0..100; nothing between whole inputs is checked.
bool MemesDegres(const Terme& t, const TNombreFlou& n) {
  for (std::int32_t x = 0; x <= 100; ++x)
    if (std::abs(Degre(t, x) - n.GetDegre(x)) > kTolerance) return false;
  return true;
}

// An input value's term: what gives the library's degree at every input 0..100.
Terme TermeEntree(const TNombreFlou& n, bool& discret) {
  // Three tries, from most to least faithful: FLL's own shape, the vertices as a Discrete curve,
  // then a curve sampled from the library.
  const auto s = n.Sommets();
  discret = false;
  // A usual shape is kept only if its degrees agree at every whole input; discret stays false only
  // on this path.
  if (auto t = FormeUsuelle(s); t && MemesDegres(*t, n)) return *t;
  discret = true;
  // Vertices out of X order cannot be read by Discret, so they skip straight to sampling.
  if (std::is_sorted(s.begin(), s.end(), [](auto a, auto b) { return a.X < b.X; })) {
    if (Terme t = Discrete(s); MemesDegres(t, n)) return t;
  }
  // The degrees at the whole inputs, without the points that lie on a line
  // between their neighbours.
  std::vector<TPointFlou> points;
  // Samples the 101 whole inputs and drops the middle point whenever a new sample lies within
  // kTolerance on the line through the previous two, so a straight run keeps only its ends.
  // Example degrees 0, 0.1, 0.2 at x 0, 1, 2: the line through the first two gives 0.2 at 2, so
  // the point at 1 is removed.
  for (std::int32_t x = 0; x <= 100; ++x) {
    const TPointFlou p{static_cast<double>(x), n.GetDegre(x)};
    if (points.size() >= 2) {
      const TPointFlou a = points[points.size() - 2], b = points.back();
      if (std::abs((b.Y - a.Y) / (b.X - a.X) * (p.X - a.X) + a.Y - p.Y) <= kTolerance) points.pop_back();
    }
    points.push_back(p);
  }
  return Discrete(points);
}

// An output value's term: what bounds the same cells as the library's shape
// (the closed outline of its vertices), or none.
std::optional<Terme> TermeSortie(const TNombreFlou& n, bool& discret) {
  // A copy, because it is reordered below while the library's own region still uses the stored
  // vertex order.
  std::vector<TPointFlou> s(n.Sommets().begin(), n.Sommets().end());
  discret = false;
  // Usual shapes are accepted as they are, with no cell comparison.
  if (auto t = FormeUsuelle(s)) return t;
  discret = true;
  // stable_sort keeps the stored order of vertices with equal X, so a vertical step keeps its
  // direction.
  std::stable_sort(s.begin(), s.end(), [](auto a, auto b) { return a.X < b.X; });
  // The area under the Discrete curve, which FLL keeps level from its end
  // vertices to the ends of the range, made of one trapezoid of cells per
  // segment: shared vertical edges split cells exactly, so their union is the
  // area's own cells.
  std::vector<TPointFlou> courbe;
  // Level extensions to 0 and 100 match FLL holding a Discrete curve at its end degrees; an end
  // already at degree 0 or at the range limit needs none.
  if (s.front().Y != 0.0 && s.front().X > 0.0) courbe.push_back({0.0, s.front().Y});
  courbe.insert(courbe.end(), s.begin(), s.end());
  if (s.back().Y != 0.0 && s.back().X < 100.0) courbe.push_back({100.0, s.back().Y});
  double h = 0.0;
  for (const auto& p : s) h = std::max(h, p.Y);
  // The clip spans the whole X range and reaches one cell above the tallest vertex (h *
  // EchelleDegres cells, plus one), and both regions are cut by it, so they compare on equal
  // terms.
  const Rectangle clip{0, 0, 100, static_cast<std::int32_t>(h * EchelleDegres) + 1};
  Region aire;
  // Each segment becomes a trapezoid from degree 0 up to its two end degrees; neighbours share
  // vertical edges, so their union is the area under the whole curve.
  for (std::size_t k = 1; k < courbe.size(); ++k) {
    const TPointFlou a = courbe[k - 1], b = courbe[k];
    aire.Unit(TNFTrapeze(a.X, 0.0, a.X, a.Y, b.X, b.Y, b.X, 0.0).CreeRegion(EchelleDegres, clip));
  }
  const Region cellules = n.CreeRegion(EchelleDegres, clip);
  // A shape that covers no cells becomes a flat Discrete at degree 0 across the range, which also
  // bounds no cells.
  if (cellules.EstVide()) return Terme{"", "Discrete", {0.0, 0.0, 100.0, 0.0}};  // a shape of no cells
  // The shape is accepted only when the union's rectangles equal the library's region exactly; any
  // difference in cells returns none and the value is refused.
  if (aire.Rectangles() != cellules.Rectangles()) return std::nullopt;
  return Discrete(s);
}

// A name fuzzylite accepts: letters, digits and "_", not starting with a digit.
std::string NomFll(const std::string& nom, const std::string& parDefaut) {
  std::string s;
  // Every byte that is not an ASCII letter or digit, including each byte of a multibyte UTF-8
  // character, becomes '_'. Example 'vitesse km/h' gives 'vitesse_km_h'.
  for (const unsigned char c : nom) s += std::isalnum(c) && c < 128 ? static_cast<char>(c) : '_';
  // A name reduced to underscores carries nothing, so the fallback replaces it; the fallback still
  // passes through the digit check below.
  if (s.empty() || std::all_of(s.begin(), s.end(), [](char c) { return c == '_'; })) s = parDefaut;
  // Example '2roues' becomes '_2roues'.
  if (std::isdigit(static_cast<unsigned char>(s[0]))) s = "_" + s;
  return s;
}

// Term names: "v5", and "v5_2" for the second value of identifier 5.
std::vector<std::string> NomsTermes(const TGrandeurFloue& axe) {
  std::vector<std::string> noms;
  // Counts, for each identifier, how many of its values have been named so far, indexed by the
  // identifier itself.
  std::array<int, 28> vus{};
  for (const auto& v : axe.Valeurs) {
    const int id = EntierDepuisId(v.Id);
    // The post-increment reads 0 for an identifier's first value, so it gets no suffix. The second
    // value of id 5 reads 1, raises the count to 2, and becomes 'v5_2'.
    noms.push_back("v" + std::to_string(id) + (vus[static_cast<std::size_t>(id)]++ ? "_" + std::to_string(vus[static_cast<std::size_t>(id)]) : ""));
  }
  return noms;
}

// Each parameter is preceded by a space, so the result appends directly after the genre.
std::string Parametres(const Terme& t) {
  std::string s;
  for (const double p : t.parametres) s += " " + Reel(p);
  return s;
}

// Everything Exporte produces: the FLL text, the warning count, and refuse, which is set when an
// output value has no matching term. ExportFll writes nothing when refuse is set.
struct Export {
  std::string texte;
  int avertissements = 0;
  bool refuse = false;
};

// Warnings go to standard error at once, so they appear even when the text is later refused or
// cannot be written.
void Avertit(Export& e, const std::string& message) {
  std::fprintf(stderr, "nebbix export-fll: warning: %s\n", message.c_str());
  ++e.avertissements;
}

// Builds the text in FLL section order: engine header, input variables with their terms, the
// output variable, then the rule block. nomsAxes collects the axis names in the same order, so
// position a in a rule is input axis a.
Export Exporte(const ControleurCharge& charge) {
  const TControleurFlou& c = charge.C();
  const Profil& f = charge.fichier;
  Export e;
  std::string& o = e.texte;
  o += "Engine: " + NomFll(c.GetIntitule(f), "nebbix") + "\n";
  o += "description: exported by nebbix from " + charge.chemin + "\n";

  std::vector<std::string> nomsAxes;
  // Appends '_' until no earlier axis has the name, so two axes with equal titles, or titles that
  // clean to the same name, stay distinct in the rules.
  const auto nomUnique = [&](const std::string& nom, const std::string& parDefaut) {
    std::string n = NomFll(nom, parDefaut);
    while (std::find(nomsAxes.begin(), nomsAxes.end(), n) != nomsAxes.end()) n += "_";
    nomsAxes.push_back(n);
    return n;
  };

  std::vector<std::vector<std::string>> termesEntree;
  for (std::int32_t i = 0; i < c.NbAxesIn(); ++i) {
    const TGrandeurFloue& axe = c.AxeIn(i);
    o += "InputVariable: " + nomUnique(axe.Intitule, "input" + std::to_string(i + 1)) + "\n";
    o += "  enabled: true\n  range: 0.000 100.000\n  lock-range: false\n";
    // NomsTermes walks the same value list as the loop below, so termesEntree.back()[k] names
    // value k.
    termesEntree.push_back(NomsTermes(axe));
    for (std::size_t k = 0; k < axe.Valeurs.size(); ++k) {
      bool discret = false;
      const Terme t = TermeEntree(*axe.Valeurs[k].Nombre, discret);
      // A Discrete input still gives the same degrees at whole inputs, so this is only a warning.
      if (discret)
        Avertit(e, "input " + NomAxeIn(c, i) + ", value " + std::to_string(EntierDepuisId(axe.Valeurs[k].Id)) +
                       ": " + FormeTexte(*axe.Valeurs[k].Nombre) + " exported as Discrete");
      o += "  term: " + termesEntree.back()[k] + " " + t.genre + Parametres(t) + "\n";
    }
  }

  const TGrandeurFloue& sortie = c.AxeOut();
  const std::string nomSortie = nomUnique(sortie.Intitule, "output");
  const std::vector<std::string> termesSortie = NomsTermes(sortie);
  o += "OutputVariable: " + nomSortie + "\n";
  o += "  enabled: true\n  range: 0.000 100.000\n  lock-range: false\n";
  o += "  aggregation: Maximum\n  defuzzifier: Centroid 1000\n  default: 0.000\n  lock-previous: false\n";
  for (std::size_t k = 0; k < sortie.Valeurs.size(); ++k) {
    // Rules conclude on the first value of an identifier only; the others never count.
    if (sortie.TrouveValeur(sortie.Valeurs[k].Id) != &sortie.Valeurs[k]) continue;
    bool discret = false;
    const std::string quoi = "output " + sortie.Intitule + ", value " +
                             std::to_string(EntierDepuisId(sortie.Valeurs[k].Id)) + ": " +
                             FormeTexte(*sortie.Valeurs[k].Nombre);
    const auto t = TermeSortie(*sortie.Valeurs[k].Nombre, discret);
    if (!t) {
      std::fprintf(stderr, "nebbix export-fll: %s: no FLL term bounds the same cells (they are not the area under a curve)\n",
                   quoi.c_str());
      // The refusal is recorded and the loop goes on, so every refused value is reported before
      // ExportFll gives up.
      e.refuse = true;
      continue;
    }
    if (discret) Avertit(e, quoi + " exported as Discrete");
    o += "  term: " + termesSortie[k] + " " + t->genre + Parametres(*t) + "\n";
  }

  o += "RuleBlock: regles\n  enabled: true\n";
  // A FonctionAgregation of 2 selects AlgebraicProduct; any other value selects Minimum.
  o += std::string("  conjunction: ") + (c.GetFonctionAgregation(f) == 2 ? "AlgebraicProduct" : "Minimum") + "\n";
  o += "  disjunction: Maximum\n  implication: Minimum\n  activation: General\n";
  const std::int32_t n = c.NbAxesIn();
  // Rules are generated only for two or three input axes; with any other count the rule block
  // stays empty.
  if (n != 2 && n != 3) {
    Avertit(e, "no rule fires on " + std::to_string(n) + " input axes: every answer is the default 0");
    return e;
  }
  // Every combination of one value per input axis, in firing order.
  std::vector<std::vector<TIdValeur>> ids(static_cast<std::size_t>(n));
  // Identifiers are listed in each axis's stored order, so each index in choix matches the term
  // names from NomsTermes.
  for (std::int32_t i = 0; i < n; ++i)
    for (const TValeurFloue& v : c.AxeIn(i).Valeurs) ids[static_cast<std::size_t>(i)].push_back(v.Id);
  // The callback receives the identifiers and the index chosen on each axis. The identifiers drive
  // the library's lookup, and the indexes pick term names, which keeps two values with the same
  // identifier apart.
  PourChaqueCombinaison(ids, [&](TControleurFlou::Premisses premisses, std::span<const std::size_t> choix) {
    const TIdValeur conclusion = c.ChercheConclusion(f, premisses);
    const TValeurFloue* v = sortie.TrouveValeur(conclusion);
    // Combinations with no conclusion, or whose conclusion names no output value, get no rule
    // line.
    if (conclusion == TIdValeur::Aucune || v == nullptr) return;
    o += "  rule: if ";
    for (std::size_t a = 0; a < choix.size(); ++a) {
      if (a > 0) o += " and ";
      o += nomsAxes[a] + " is " + termesEntree[a][choix[a]];
    }
    // The pointer difference gives the index of the value TrouveValeur found. That is the first
    // value of its identifier, which is the one whose term was written above.
    o += " then " + nomSortie + " is " + termesSortie[static_cast<std::size_t>(v - sortie.Valeurs.data())] + "\n";
  });
  return e;
}

}  // namespace

// Takes one FILE and an optional -o OUT; a second positional argument or a trailing -o is a usage
// error.
int ExportFll(std::span<const std::string_view> arguments) {
  if (DemandeAide(arguments)) {
    Aide(stdout);
    return kSortieOk;
  }
  std::string fichier;
  std::string sortie;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    if (arguments[i] == "-o") {
      if (i + 1 >= arguments.size()) return ErreurUsage("export-fll", "-o needs a file name");
      sortie = std::string(arguments[++i]);
    } else if (fichier.empty()) {
      fichier = std::string(arguments[i]);
    } else {
      return ErreurUsage("export-fll", "unexpected argument '" + std::string(arguments[i]) + "'");
    }
  }
  if (fichier.empty()) return ErreurUsage("export-fll", "no controller FILE");
  // The whole text is built before the output is opened, so a refused shape leaves the output file
  // untouched.
  return SurControleur("export-fll", fichier, [&](const ControleurCharge& charge) {
    const Export e = Exporte(charge);
    if (e.refuse) return kSortieUsage;
    // Success needs a file to write to, a complete write, and then a flush of standard output or a
    // close of the file that returns 0.
    std::FILE* f = sortie.empty() ? stdout : std::fopen(sortie.c_str(), "wb");
    const bool ok = f != nullptr && std::fwrite(e.texte.data(), 1, e.texte.size(), f) == e.texte.size() &&
                    (f == stdout ? std::fflush(f) : std::fclose(f)) == 0;
    if (!ok) {
      std::fprintf(stderr, "nebbix export-fll: cannot write %s\n",
                   sortie.empty() ? "standard output" : sortie.c_str());
      return kSortieEchec;
    }
    return kSortieOk;
  });
}

}  // namespace nebbix::outils
