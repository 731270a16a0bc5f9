#include "fuzzy/nombre.h"

#include <array>
#include <span>

#include "support/nombres.h"

namespace nebbix {

double TNombreFlou::GetHauteur() const {
  double h = 0.0;
  for (const TPointFlou& p : Sommets()) {
    if (p.Y > h) h = p.Y;
  }
  return h;
}

double TNombreFlou::GetDegre(std::int32_t x) const {
  double d = 0.0;
  const std::span<const TPointFlou> sommets = Sommets();
  const Etendu ex = x;
  for (std::size_t k = 0; k + 1 < sommets.size(); ++k) {
    const TPointFlou p = sommets[k];
    const TPointFlou q = sommets[k + 1];
    if (p.X != q.X) {
      // A segment whose X decreases never matches.
      if (p.X <= ex && ex <= q.X) {
        const double s = EnDouble((Etendu{q.Y} - p.Y) / (Etendu{q.X} - p.X));
        const double t = EnDouble((ex - p.X) * s);
        d = EnDouble(Etendu{p.Y} + t);
      }
    } else if (ex == p.X) {
      d = p.Y > q.Y ? p.Y : q.Y;  // a vertical edge takes its higher end
    }
  }
  return d;
}

namespace {

// A fuzzy number has at most 4 vertices.
struct SommetsEntiers {
  std::array<PointEntier, 4> points{};
  std::size_t nb = 0;

  SommetsEntiers(const TNombreFlou& nombre, double echelle) {
    for (const TPointFlou& p : nombre.Sommets()) {
      if (nb == points.size()) break;
      // X is not scaled; Y × scale is truncated straight from the extended product.
      points[nb++] = {Tronque(p.X), Tronque(Etendu{p.Y} * echelle)};
    }
  }
  std::span<const PointEntier> Polygone() const { return {points.data(), nb}; }
};

}  // namespace

Region TNombreFlou::CreeRegion(double echelle) const {
  return Region::DepuisPolygone(SommetsEntiers(*this, echelle).Polygone());
}

Region TNombreFlou::CreeRegion(double echelle, const Rectangle& clip) const {
  return Region::DepuisPolygone(SommetsEntiers(*this, echelle).Polygone(), clip);
}

}  // namespace nebbix
