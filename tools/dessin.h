// A small drawing surface with two ends: SVG text written by hand, and PNG
// through Qt's QPainter. Coordinates are pixels, y downwards.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>

namespace nebbix::outils {

struct Couleur {
  std::uint8_t r = 0, g = 0, b = 0;
  double opacite = 1.0;
};

struct PointPx {
  double x = 0.0;
  double y = 0.0;
};

enum class Ancre { Debut, Milieu, Fin };

class Dessin {
 public:
  virtual ~Dessin() = default;
  virtual void Ligne(PointPx a, PointPx b, Couleur c, double epaisseur, bool pointille = false) = 0;
  virtual void Polyligne(std::span<const PointPx> points, Couleur c, double epaisseur) = 0;
  virtual void Rectangle(double x, double y, double largeur, double hauteur, Couleur remplissage) = 0;
  // y is the baseline of the text.
  virtual void Texte(double x, double y, const std::string& texte, Couleur c, double taille,
                     Ancre ancre = Ancre::Debut) = 0;
  // Later drawing stays inside the rectangle, until FinClip.
  virtual void Clip(double x, double y, double largeur, double hauteur) = 0;
  virtual void FinClip() = 0;
  // Writes the picture; false when the file cannot be written.
  virtual bool Ecrit(const std::string& chemin) = 0;
};

// "svg" or "png" by the extension of chemin, any case; none for another one.
std::unique_ptr<Dessin> NouveauDessin(const std::string& chemin, int largeur, int hauteur);

// The colour of answer v on a 0..100 scale: dark blue through green to yellow.
Couleur CouleurEchelle(double v);

}  // namespace nebbix::outils
