#include "autopilot/pilotage.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "support/nombres.h"

namespace virelo {

using nebbix::EnDouble;
using nebbix::Etendu;
using nebbix::Tronque;

std::int32_t ITeta(double orientation) {
  if (orientation < -1.0) return 100;
  if (orientation > 1.0) return 0;
  // Exact in the extended format: a double times 50 needs at most 59 bits.
  return 50 - Tronque(static_cast<Etendu>(orientation) * 50);
}

std::int32_t IDistance(std::int32_t y, std::int32_t hauteur, std::int32_t demiLargeur) {
  const std::int32_t dy = y - Milieu(hauteur);
  if (dy < -demiLargeur) return 0;
  if (dy > demiLargeur) return 100;
  return Tronque(static_cast<Etendu>(dy * 50) / demiLargeur) + 50;
}

Indices IndicesDe(const Vehicule& v, std::int32_t hauteur) {
  return {IDistance(v.PositionY, hauteur, v.DemiLargeur), ITeta(v.Orientation)};
}

double ChangementCap(std::int32_t reponse, double braquageMaxi) {
  // Formed in the extended format, then stored: the double nearest (s - 50) / 50.
  double c = EnDouble(static_cast<Etendu>(reponse - 50) * 0.02L);
  if (c < -braquageMaxi) {
    c = -braquageMaxi;
  } else if (c > braquageMaxi) {
    c = braquageMaxi;
  }
  return c;
}

Deplacement Pas(double orientation, std::int32_t increment) {
  const Etendu h = orientation;
  return {Tronque(std::cos(h) * increment), Tronque(std::sin(h) * increment)};
}

void Avance(Vehicule& v, std::int32_t reponse) {
  const double c = ChangementCap(reponse, v.BraquageMaxi);
  v.Orientation = EnDouble(static_cast<Etendu>(v.Orientation) + c);
  const Deplacement d = Pas(v.Orientation, v.Increment);
  v.PositionX += d.dx;
  v.PositionY += d.dy;
}

namespace {

// The smallest and largest value of sin over [a, b] (b - a below 2 pi).
struct Plage {
  Etendu mini;
  Etendu maxi;
};

Plage PlageSinus(Etendu a, Etendu b) {
  Plage p{std::min(std::sin(a), std::sin(b)), std::max(std::sin(a), std::sin(b))};
  const Etendu pi = std::numbers::pi_v<Etendu>;
  // Peaks at pi/2 + 2k pi, troughs at -pi/2 + 2k pi.
  if (std::ceil((a - pi / 2) / (2 * pi)) <= std::floor((b - pi / 2) / (2 * pi))) p.maxi = 1;
  if (std::ceil((a + pi / 2) / (2 * pi)) <= std::floor((b + pi / 2) / (2 * pi))) p.mini = -1;
  return p;
}

// Some whole step from `depart` within [p.mini, p.maxi] * increment lands in [0, limite].
// Truncation is monotone, so the reachable steps are every integer between the two ends.
bool Atteignable(std::int32_t depart, Plage p, std::int32_t increment, std::int32_t limite) {
  const std::int32_t bas = depart + Tronque(p.mini * increment);
  const std::int32_t haut = depart + Tronque(p.maxi * increment);
  return haut >= 0 && bas <= limite;
}

}  // namespace

bool PremierPasPossible(const Vehicule& v, std::int32_t largeur, std::int32_t hauteur) {
  // The extreme headings as a tick stores them.
  const Etendu a = EnDouble(static_cast<Etendu>(v.Orientation) - v.BraquageMaxi);
  const Etendu b = EnDouble(static_cast<Etendu>(v.Orientation) + v.BraquageMaxi);
  const Etendu pi = std::numbers::pi_v<Etendu>;
  // Each coordinate on its own: exact whenever only one of them can leave,
  // as from the start x of the dialog with any of its increments.
  return Atteignable(v.PositionY, PlageSinus(a, b), v.Increment, hauteur) &&
         Atteignable(v.PositionX, PlageSinus(a + pi / 2, b + pi / 2), v.Increment, largeur);
}

}  // namespace virelo
