// nebbix simulate: the Virelo autopilot without a window. The same tick
// arithmetic and the same controller query as the window, one line per tick,
// and optionally the picture the window would show.
#include <QImage>
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "autopilot/canevas.h"
#include "autopilot/pilotage.h"
#include "autopilot/repertoire.h"
#include "autopilot/scene.h"
#include "nebbix.h"
#include "tools/commun.h"
#include "tools/sous_commandes.h"

namespace nebbix::outils {

namespace {

using virelo::Vehicule;

using virelo::DepartX;
using virelo::HauteurZone;
using virelo::LargeurZone;

// Upper bound on the ticks of one run. Roule stops here with Trajet::sorti left false, so a run
// that is still inside after 2000 steps is reported as still inside, and in grid mode it is listed
// as lost.
constexpr int kTicksMaxi = 2000;

// The single %d in the text takes kTicksMaxi. Simulate prints this to stdout when help is asked
// for and to stderr after bad options.
void Aide(std::FILE* flux) {
  std::fprintf(flux,
               "usage: nebbix simulate [options]\n"
               "\n"
               "Runs the Virelo autopilot without a window: each tick asks the controller for a\n"
               "steering index, turns and moves one step, until the vehicle leaves the 600 x 300\n"
               "area or after %d ticks. Prints one line per tick:\n"
               "  tick x y heading IDistance ITeta answer\n"
               "(position and heading after the tick's step; the indices and the answer it used).\n"
               "\n"
               "options:\n"
               "  --y N            start y, 0..999 (default 150; the line is at 150)\n"
               "  --heading DEG    start heading, -90..90 by 15 (default 0; negative is up)\n"
               "  --increment N    step length: 5, 10, 15 or 20 (default 20)\n"
               "  --steering DEG   maximum steering: 15, 30, 45 or 60 (default 45)\n"
               "  --controller F   controller file (default Braquage.Fuz beside this program)\n"
               "  -o FILE.png      write the picture as the window would show it\n"
               "  --grid           run every start y of 0, 50, ..., 300 with every heading,\n"
               "                   increment and steering, leaving out the runs that no heading\n"
               "                   within the limit keeps inside at the first step; list the runs\n"
               "                   that do not leave through the right edge, then print the share\n"
               "                   that do and the median |y - 150| there\n"
               "\n"
               "exit status: 0 done; 1 the controller could not answer or the picture could not\n"
               "be written; 2 bad options.\n",
               kTicksMaxi);
}

// The defaults match the help text. Judging by the aggregate in Grille, the fields are heading,
// maximum steering, x, y, increment and half-width. The half-width of 40 is twice the increment of
// 20, the same relation LitOptions and Grille keep.
struct Options {
  Vehicule depart{0.0, virelo::AnglesBraquage[2], DepartX, 150, 20, 40};
  std::string controleur = virelo::RepertoireProgramme() + "Braquage.Fuz";
  std::string image;
  bool grille = false;
};

// The index of `valeur` among `choix`, as the dialog's lists offer them.
template <std::size_t N>
std::optional<std::size_t> Choix(std::string_view texte, const std::array<int, N>& choix) {
  // Returns the position of the value, not the value, so callers can read a parallel array. For
  // example, "--heading 30" finds 30 in DegresOrientation at some k, and LitOptions then stores
  // AnglesOrientation[k]. A non-integer or a value not offered gives nullopt. With duplicates the
  // first match wins.
  const auto v = EntierStrict(texte);
  if (!v) return std::nullopt;
  const auto it = std::find(choix.begin(), choix.end(), *v);
  if (it == choix.end()) return std::nullopt;
  return static_cast<std::size_t>(it - choix.begin());
}

// The format must take a %.*s. The length is passed because a string_view need not end in a null.
// It always returns false, so callers can write return Erreur(...).
bool Erreur(const char* format, std::string_view valeur) {
  std::fprintf(stderr, format, static_cast<int>(valeur.size()), valeur.data());
  return false;
}

// Every option except --grid consumes the next argument. A repeated option overrides the earlier
// one. On failure, o may already be partly changed.
bool LitOptions(std::span<const std::string_view> args, Options& o) {
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string_view nom = args[i];
    if (nom == "--grid") {
      o.grille = true;
      continue;
    }
    // Tested before ++i, so a trailing option without a value is reported instead of reading past
    // the end of args.
    if (i + 1 >= args.size()) return Erreur("nebbix simulate: '%.*s' needs a value\n", nom);
    const std::string_view valeur = args[++i];
    if (nom == "--y") {
      const auto y = EntierStrict(valeur);
      if (!y || *y < 0 || *y > 999) return Erreur("nebbix simulate: bad start y '%.*s'\n", valeur);
      o.depart.PositionY = *y;
    } else if (nom == "--heading") {
      const auto k = Choix(valeur, virelo::DegresOrientation);
      if (!k) return Erreur("nebbix simulate: bad heading '%.*s'\n", valeur);
      o.depart.Orientation = virelo::AnglesOrientation[*k];
    } else if (nom == "--increment") {
      const auto k = Choix(valeur, virelo::Increments);
      if (!k) return Erreur("nebbix simulate: bad increment '%.*s'\n", valeur);
      o.depart.Increment = virelo::Increments[*k];
      // Keeps the half-width at twice the increment, as the grid's starts do.
      o.depart.DemiLargeur = 2 * o.depart.Increment;
    } else if (nom == "--steering") {
      const auto k = Choix(valeur, virelo::DegresBraquage);
      if (!k) return Erreur("nebbix simulate: bad steering '%.*s'\n", valeur);
      o.depart.BraquageMaxi = virelo::AnglesBraquage[*k];
    } else if (nom == "--controller") {
      // Not checked here. A missing or unusable file surfaces in Roule as that run's error.
      o.controleur = std::string(valeur);
    } else if (nom == "-o") {
      o.image = std::string(valeur);
    } else {
      return Erreur("nebbix simulate: unknown option '%.*s'\n", nom);
    }
  }
  return true;
}

// One tick's record.
struct Tick {
  // Counts from 1, the loop counter in Roule.
  int numero;
  virelo::Indices indices;
  std::int32_t reponse;
  // The vehicle after this tick's step. Its position is what gets printed and drawn.
  Vehicule apres;
};

struct Trajet {
  std::vector<Tick> ticks;
  std::string erreur;  // the controller could not answer
  // The vehicle where the run stopped. If the very first query fails, this is the start unchanged.
  Vehicule fin;
  bool sorti = false;  // left the area (else stopped after kTicksMaxi ticks)
};

// Each tick derives the indices from the current vehicle, queries the controller by file path with
// third input 0, then steps and records. A nonzero GetDerniereErreurCF is taken as an error with
// the buffer's text. Otherwise a negative answer is read as the file missing. The error check
// comes before Avance, so the failing tick is neither applied nor recorded.
Trajet Roule(const Vehicule& depart, const std::string& controleur) {
  Trajet t;
  Vehicule v = depart;
  for (int n = 1; n <= kTicksMaxi; ++n) {
    const virelo::Indices indices = virelo::IndicesDe(v, HauteurZone);
    const std::int32_t s = InterrogeUnControleurFLou(controleur.c_str(), indices.IDistance, indices.ITeta, 0);
    std::array<char, 256> message{};
    if (GetDerniereErreurCF(message.data()) != 0) {
      t.erreur = message.data();
    } else if (s < 0) {
      t.erreur = "no controller file at " + controleur;
    }
    if (!t.erreur.empty()) break;
    virelo::Avance(v, s);
    t.ticks.push_back({n, indices, s, v});
    // Tested after recording, so the step that leaves the area is printed and drawn.
    if (virelo::HorsZone(v.PositionX, v.PositionY, LargeurZone, HauteurZone)) {
      t.sorti = true;
      break;
    }
  }
  t.fin = v;
  return t;
}

// Whether no sequence of answers can keep the run inside. The controller's
// answers lie from 0 to 99 (a centroid of cells left of 100). Turning as hard
// as they allow towards the horizontal gives, tick by tick, the heading
// nearest the horizontal and, since |heading| <= 90 degrees, the step least
// towards the edge ahead; if even that run crosses the edge before it
// levels out, every run does.
bool PerduQuoiQuOnReponde(const Vehicule& depart) {
  // A level start needs no turning, so it is never counted as lost.
  if (depart.Orientation == 0.0) return false;
  const bool monte = depart.Orientation < 0.0;
  Vehicule v = depart;
  // Steps with the extreme answer until the heading reaches 0 or changes sign. Reaching the area's
  // edge during any of those steps means lost.
  while (monte ? v.Orientation < 0.0 : v.Orientation > 0.0) {
    virelo::Avance(v, monte ? 99 : 0);
    if (virelo::HorsZone(v.PositionX, v.PositionY, LargeurZone, HauteurZone)) return true;
  }
  return false;
}

// The picture is LargeurZone by HauteurZone. It shows the scene around the start with its
// half-width, then one step mark at each recorded post-step position. The result is
// QImage::save's.
bool EcritImage(const Vehicule& depart, const Trajet& t, const std::string& chemin) {
  QImage image(LargeurZone, HauteurZone, QImage::Format_RGB32);
  virelo::TCanevas canevas(image);
  virelo::DessineScene(canevas, LargeurZone, HauteurZone, depart.PositionX, depart.PositionY,
                       depart.DemiLargeur, virelo::CouleurFaceBouton);
  for (const Tick& k : t.ticks) virelo::DessinePas(canevas, k.apres.PositionX, k.apres.PositionY);
  return image.save(QString::fromStdString(chemin), "PNG");
}

// The picture is written even after a controller error, showing the ticks recorded until then.
// Either failure gives kSortieEchec.
int UnTrajet(const Options& o) {
  const Trajet t = Roule(o.depart, o.controleur);
  std::printf("# tick x y heading IDistance ITeta answer\n");
  for (const Tick& k : t.ticks) {
    // %.17g prints the double heading with enough digits to read it back exactly.
    std::printf("%d %d %d %.17g %d %d %d\n", k.numero, k.apres.PositionX, k.apres.PositionY,
                k.apres.Orientation, k.indices.IDistance, k.indices.ITeta, k.reponse);
  }
  if (!t.erreur.empty()) std::fprintf(stderr, "nebbix simulate: %s\n", t.erreur.c_str());
  else if (t.sorti) std::printf("# Fin du voyage ! (%zu ticks)\n", t.ticks.size());
  else std::printf("# still inside after %d ticks\n", kTicksMaxi);
  if (!o.image.empty()) {
    if (!EcritImage(o.depart, t, o.image)) {
      std::fprintf(stderr, "nebbix simulate: cannot write %s\n", o.image.c_str());
      return kSortieEchec;
    }
    std::printf("# picture written to %s\n", o.image.c_str());
  }
  return t.erreur.empty() ? kSortieOk : kSortieEchec;
}

// Tries y = 0, 50, ..., HauteurZone against every heading, increment and steering in the lists.
// Only o.controleur is used, so --y, --heading, --increment, --steering and -o have no effect
// here. Starts that PremierPasPossible rejects are only counted, and any controller error aborts
// the whole grid.
int Grille(const Options& o) {
  int ecartes = 0;
  int condamnes = 0;  // lost whatever the controller answers
  std::vector<int> ecarts;  // |y - 150| where a run leaves through the right edge
  std::vector<std::string> perdus;
  for (int y = 0; y <= HauteurZone; y += 50) {
    for (std::size_t h = 0; h < virelo::AnglesOrientation.size(); ++h) {
      for (const std::int32_t increment : virelo::Increments) {
        for (std::size_t b = 0; b < virelo::AnglesBraquage.size(); ++b) {
          const Vehicule depart{virelo::AnglesOrientation[h], virelo::AnglesBraquage[b], DepartX, y,
                                increment, 2 * increment};
          if (!virelo::PremierPasPossible(depart, LargeurZone, HauteurZone)) {
            ++ecartes;
            continue;
          }
          const Trajet t = Roule(depart, o.controleur);
          if (!t.erreur.empty()) {
            std::fprintf(stderr, "nebbix simulate: %s\n", t.erreur.c_str());
            return kSortieEchec;
          }
          // Only an exit past the right edge counts as success. Exits through the other edges, and
          // runs stopped at kTicksMaxi, go to the lost list.
          if (t.sorti && t.fin.PositionX > LargeurZone) {
            ecarts.push_back(std::abs(t.fin.PositionY - virelo::Milieu(HauteurZone)));
          } else {
            const bool condamne = PerduQuoiQuOnReponde(depart);
            // The bool adds 0 or 1.
            condamnes += condamne;
            char ligne[200];
            // snprintf truncates a line longer than the buffer instead of overflowing it.
            std::snprintf(ligne, sizeof ligne,
                          "lost: y %d heading %d increment %d steering %d -> (%d, %d) after %zu ticks%s",
                          y, virelo::DegresOrientation[h], increment, virelo::DegresBraquage[b], t.fin.PositionX,
                          t.fin.PositionY, t.ticks.size(),
                          condamne ? " (lost whatever the answers)" : "");
            perdus.emplace_back(ligne);
          }
        }
      }
    }
  }
  for (const auto& p : perdus) std::printf("%s\n", p.c_str());
  // Every run actually simulated, that is, all starts not left out.
  const std::size_t gardes = ecarts.size() + perdus.size();
  std::sort(ecarts.begin(), ecarts.end());
  double mediane = 0.0;
  if (!ecarts.empty()) {
    const std::size_t m = ecarts.size() / 2;
    // Odd count: the middle value. Even count: the mean of the two middle ones. For example, {2,
    // 4, 7, 9} gives m = 2 and (4 + 7) / 2 = 5.5.
    mediane = ecarts.size() % 2 ? ecarts[m] : (ecarts[m - 1] + ecarts[m]) / 2.0;
  }
  std::printf("runs: %zu kept, %d left out (no heading within the limit keeps the first step inside)\n",
              gardes, ecartes);
  std::printf("right edge: %zu of %zu (%.1f %%)\n", ecarts.size(), gardes,
              gardes ? 100.0 * static_cast<double>(ecarts.size()) / static_cast<double>(gardes) : 0.0);
  // condamnes is only counted among lost runs, so it never exceeds gardes and the subtraction
  // cannot wrap.
  const std::size_t sauvables = gardes - static_cast<std::size_t>(condamnes);
  std::printf("right edge, of the %zu runs that some answers 0..99 can save: %zu (%.1f %%)\n",
              sauvables, ecarts.size(),
              sauvables ? 100.0 * static_cast<double>(ecarts.size()) / static_cast<double>(sauvables) : 0.0);
  std::printf("median |y - 150| at the right edge: %g px (max %d)\n", mediane,
              ecarts.empty() ? 0 : ecarts.back());
  return kSortieOk;
}

}  // namespace

int Simulate(std::span<const std::string_view> arguments) {
  if (DemandeAide(arguments)) {
    Aide(stdout);
    return kSortieOk;
  }
  Options o;
  if (!LitOptions(arguments, o)) {
    Aide(stderr);
    return kSortieUsage;
  }
  // Options are read in full before choosing the mode, so a bad option fails before any run
  // starts.
  return o.grille ? Grille(o) : UnTrajet(o);
}

}  // namespace nebbix::outils
