// nebbix plot: every axis's shapes on its 0..100 scale; with inputs, the
// input marks and degrees, the fired rules' clipped shapes, the united region
// in cells and its centroid, all as the library computes them.
#include <algorithm>
#include <array>
#include <cstdio>
#include <string>
#include <vector>

#include "tools/commun.h"
#include "tools/dessin.h"
#include "tools/sous_commandes.h"

namespace nebbix::outils {

namespace {

// Draws a loaded controller into an SVG or PNG picture, with one Panneau per axis stacked
// vertically and the output last. Each Panneau maps axis units 0..100 and degrees 0..yMax to
// pixels through P, so grid, shapes, input marks and library regions share one scale. With inputs,
// Trace asks the library for the fired responses, the united region, the centroid and the answer.
// It overlays them on the output panel. Plot checks the arguments and the picture format before
// loading the controller.
void Aide(std::FILE* flux) {
  std::fprintf(flux,
               "usage: nebbix plot FILE [IN1 IN2 [IN3]] -o OUT.svg|OUT.png\n"
               "\n"
               "Draws each axis's shapes on its 0..100 scale, one panel per axis, inputs first.\n"
               "With inputs, also draws the input marks with the degrees of the active values,\n"
               "and on the output axis the shapes of the fired rules clipped at their strengths,\n"
               "the united region as the library sees it (unit cells, a degree of 1 being 100\n"
               "cells high) and its centroid, whose X is the answer.\n"
               "\n"
               "exit status: 0 drawn; 1 the library raised an error or the picture could not\n"
               "be written; 2 bad arguments or no readable file.\n");
}

constexpr double kGauche = 64.0;
constexpr double kLargeurTrace = 600.0;  // 6 px per unit of the axis
constexpr double kHauteurTrace = 150.0;
// Height of one panel including its title and tick labels; the plot area takes kHauteurTrace of
// it.
constexpr double kHauteurPanneau = 214.0;
constexpr int kLargeur = 690;

constexpr Couleur kNoir{30, 30, 30};
constexpr Couleur kGris{150, 150, 150};
constexpr Couleur kGrille{225, 225, 225};
constexpr Couleur kRouge{200, 30, 30};
// Value k of an axis is drawn in kPalette[k % 8], both in its outline and in its fired region.
constexpr std::array<Couleur, 8> kPalette = {{{31, 119, 180}, {255, 127, 14}, {44, 160, 44}, {214, 39, 40},
                                              {148, 103, 189}, {140, 86, 75}, {227, 119, 194}, {23, 190, 207}}};

// A panel drawn onto a Dessin it holds by reference; haut and yMax fix where its plot area sits
// and what degree reaches the top.
struct Panneau {
  Dessin& d;
  double haut;  // top of the plot area
  double yMax;  // degree at the top

  PointPx P(double x, double y) const {
    // Y is flipped, with degree 0 at haut + kHauteurTrace and yMax at haut. Example x=50, y=yMax/2
    // gives (64 + 300, haut + 75).
    return {kGauche + x * kLargeurTrace / 100.0, haut + kHauteurTrace * (1.0 - y / yMax)};
  }

  void Cadre(const std::string& titre) const {
    d.Texte(kGauche, haut - 22, titre, kNoir, 13);
    for (int x = 0; x <= 100; x += 10) {
      d.Ligne(P(x, 0), P(x, yMax), kGrille, 1);
      d.Texte(P(x, 0).x, P(x, 0).y + 15, std::to_string(x), kNoir, 10, Ancre::Milieu);
    }
    // Gridlines every half degree up to yMax; the small slack keeps the top line when yMax is
    // itself a multiple of 0.5.
    for (double y = 0.0; y <= yMax + 1e-9; y += 0.5) {
      d.Ligne(P(0, y), P(100, y), kGrille, 1);
      char t[16];
      std::snprintf(t, sizeof t, "%g", y);
      d.Texte(kGauche - 6, P(0, y).y + 4, t, kNoir, 10, Ancre::Fin);
    }
    d.Ligne(P(0, 0), P(100, 0), kGris, 1);
    d.Ligne(P(0, 0), P(0, yMax), kGris, 1);
  }

  // Clipping to the plot area keeps shapes and regions that run past 0..100 or above yMax out of
  // the margins.
  void Clip() const { d.Clip(kGauche, haut, kLargeurTrace, kHauteurTrace); }

  // The region's cells, x in axis units, y in cells of a hundredth of a degree.
  void Cellules(const Region& r, Couleur c) const {
    r.PourChaqueRectangle([&](const Rectangle& q) {
      // Rectangle coordinates are in cells; dividing Y by EchelleDegres brings them back to
      // degrees, while X is already in axis units.
      const PointPx a = P(q.gauche, q.bas / EchelleDegres);
      const PointPx b = P(q.droite, q.haut / EchelleDegres);
      d.Rectangle(a.x, a.y, b.x - a.x, b.y - a.y, c);
    });
  }

  // Each value's vertex chain; closed for the output axis, whose shapes are regions.
  void Formes(const TGrandeurFloue& axe, bool fermees) const {
    Clip();
    for (std::size_t k = 0; k < axe.Valeurs.size(); ++k) {
      const TNombreFlou& n = *axe.Valeurs[k].Nombre;
      std::vector<PointPx> points;
      for (const TPointFlou& s : n.Sommets()) points.push_back(P(s.X, s.Y));
      // Closing back to the first vertex outlines the region the library fills for an output
      // value.
      if (fermees) points.push_back(points.front());
      d.Polyligne(points, kPalette[k % kPalette.size()], 2);
    }
    d.FinClip();
    for (std::size_t k = 0; k < axe.Valeurs.size(); ++k) {
      // Each value's identifier is written above its highest vertex, clamped into the plot area so
      // shapes that run off the axis still get a label.
      const auto sommets = axe.Valeurs[k].Nombre->Sommets();
      const TPointFlou sommet =
          *std::max_element(sommets.begin(), sommets.end(), [](TPointFlou a, TPointFlou b) { return a.Y < b.Y; });
      const PointPx p = P(std::clamp(sommet.X, 0.0, 100.0), std::clamp(sommet.Y, 0.0, yMax));
      d.Texte(p.x, p.y - 4, std::to_string(EntierDepuisId(axe.Valeurs[k].Id)), kPalette[k % kPalette.size()], 11,
              Ancre::Milieu);
    }
  }
};

// Top degree for a panel: the tallest value's height, never below 1, so an axis whose values all
// peak at 1 or less keeps the 0..1 scale.
double Sommet(const TGrandeurFloue& axe) {
  double h = 1.0;
  for (const auto& v : axe.Valeurs) h = std::max(h, v.Nombre->GetHauteur());
  return h;
}

int Trace(const ControleurCharge& charge, const std::vector<std::int32_t>& entrees, const std::string& sortie) {
  const TControleurFlou& c = charge.C();
  const Profil& f = charge.fichier;
  const std::int32_t n = c.NbAxesIn();
  const auto nbPanneaux = static_cast<std::size_t>(n) + 1;
  // 36 px for the title band, then one panel per input axis plus one for the output.
  const int hauteur = static_cast<int>(36.0 + kHauteurPanneau * static_cast<double>(nbPanneaux));
  const auto d = NouveauDessin(sortie, kLargeur, hauteur);
  d->Texte(kGauche, 22, c.GetIntitule(f).empty() ? charge.chemin : c.GetIntitule(f), kNoir, 15);
  // The first plot area starts 30 px under the title band, leaving room for the panel title drawn
  // at haut - 22.
  double haut = 36.0 + 30.0;
  const bool avecEntrees = !entrees.empty();

  for (std::int32_t i = 0; i < n; ++i, haut += kHauteurPanneau) {
    const TGrandeurFloue& axe = c.AxeIn(i);
    const Panneau p{*d, haut, Sommet(axe)};
    std::string titre = NomAxeIn(c, i) + " (input " + std::to_string(i + 1) + ")";
    // An axis beyond the inputs given gets no mark.
    const bool marque = avecEntrees && static_cast<std::size_t>(i) < entrees.size();
    if (marque) titre += " = " + std::to_string(entrees[static_cast<std::size_t>(i)]);
    p.Cadre(titre);
    p.Formes(axe, false);
    if (!marque) continue;
    const std::int32_t x = entrees[static_cast<std::size_t>(i)];
    // An input outside 0..100 still appears in the title but gets no line or degrees, since it
    // lies outside the drawn range.
    if (x < 0 || x > 100) continue;
    d->Ligne(p.P(x, 0), p.P(x, p.yMax), kRouge, 1.5);
    // Each active value gets a tick at its degree and a label with its identifier and its degree
    // cut to six characters.
    for (const TReponseFloue& r : axe.Fuzzifie(x)) {
      const PointPx q = p.P(x, r.Degre);
      d->Ligne({q.x - 4, q.y}, {q.x + 4, q.y}, kRouge, 2);
      d->Texte(q.x + 7, q.y + 4, std::to_string(EntierDepuisId(r.Id)) + ": " + Reel(r.Degre).substr(0, 6), kRouge,
               11);
    }
  }

  const TGrandeurFloue& sortieAxe = c.AxeOut();
  const Panneau p{*d, haut, Sommet(sortieAxe)};
  std::string titre = sortieAxe.Intitule + " (output)";
  if (avecEntrees) {
    // Inference, region, centroid and answer come from separate library calls on the same inputs,
    // and each is drawn as the library returns it.
    const std::vector<TReponseFloue> tirees = c.Infere(f, entrees);
    const std::optional<Region> region = c.RegionResultat(f, entrees);
    const Centre centre = CentreRegion(region);
    titre += ": answer " + std::to_string(c.CalculeResultat(f, entrees));
    p.Cadre(titre);
    p.Clip();
    for (const TReponseFloue& r : tirees) {
      const std::optional<Region> forme = sortieAxe.RegionReponse(r, EchelleDegres);
      std::size_t k = 0;
      while (k < sortieAxe.Valeurs.size() && sortieAxe.Valeurs[k].Id != r.Id) ++k;
      Couleur couleur = kPalette[k % kPalette.size()];
      couleur.opacite = 0.25;
      // Each fired rule's clipped shape is filled translucent, the united region goes over them
      // darker, and the outlines are drawn last so all stay visible.
      if (forme) p.Cellules(*forme, couleur);
    }
    if (region) p.Cellules(*region, Couleur{60, 60, 60, 0.45});
    d->FinClip();
    p.Formes(sortieAxe, true);
    // The centroid is drawn only for a non-empty region; its Y is in cells and is scaled back to
    // degrees for the mark.
    if (region && !region->EstVide()) {
      d->Ligne(p.P(centre.X, 0), p.P(centre.X, p.yMax), kRouge, 1.5, true);
      const PointPx q = p.P(centre.X, centre.Y / EchelleDegres);
      d->Rectangle(q.x - 3, q.y - 3, 6, 6, kRouge);
      d->Texte(q.x + 7, q.y - 6, "centroid (" + std::to_string(centre.X) + ", " + std::to_string(centre.Y) + ")",
               kRouge, 11);
    }
  } else {
    p.Cadre(titre);
    p.Formes(sortieAxe, true);
  }
  // The picture is written only at the end; a failure there exits 1, like a library error.
  if (!d->Ecrit(sortie)) {
    std::fprintf(stderr, "nebbix plot: cannot write %s\n", sortie.c_str());
    return kSortieEchec;
  }
  return kSortieOk;
}

}  // namespace

// Accepts FILE alone, or FILE followed by 2 or 3 inputs; a single input is refused.
int Plot(std::span<const std::string_view> arguments) {
  if (DemandeAide(arguments)) {
    Aide(stdout);
    return kSortieOk;
  }
  std::vector<std::string_view> positionnels;
  std::string sortie;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    if (arguments[i] == "-o") {
      if (i + 1 >= arguments.size()) return ErreurUsage("plot", "-o needs a file name");
      sortie = std::string(arguments[++i]);
    } else {
      positionnels.push_back(arguments[i]);
    }
  }
  if (sortie.empty()) return ErreurUsage("plot", "no output file: -o OUT.svg or -o OUT.png");
  // A throwaway 1 by 1 picture tests the file extension before the controller is loaded.
  if (NouveauDessin(sortie, 1, 1) == nullptr)
    return ErreurUsage("plot", "the output file must end in .svg or .png: " + sortie);
  if (positionnels.empty() || positionnels.size() == 2 || positionnels.size() > 4)
    return ErreurUsage("plot", "expected FILE, then no inputs or 2 to 3 of them");
  std::vector<std::int32_t> entrees;
  if (!LitEntrees("plot", std::span(positionnels).subspan(1), entrees)) return kSortieUsage;
  // A missing third input is passed as 0.
  if (!entrees.empty()) entrees.resize(3, 0);
  return SurControleur("plot", positionnels[0],
                       [&](const ControleurCharge& charge) { return Trace(charge, entrees, sortie); });
}

}  // namespace nebbix::outils
