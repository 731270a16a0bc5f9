// The output stage: the fired rules' shapes united into one region of cells,
// and the X of its centroid as the crisp answer.
#include "engine/controleur.h"
#include "support/entier128.h"

namespace nebbix {

namespace {

constexpr double EchelleDegres = 100.0;  // a degree of 1 is 100 cells high

}  // namespace

std::optional<Region> TControleurFlou::RegionResultat(
    const Profil& fichier, std::span<const std::int32_t> entrees) const {
  const std::vector<TReponseFloue> tirees = Infere(fichier, entrees);
  if (tirees.empty()) return std::nullopt;
  return axeOut_.RegionReponses(tirees, EchelleDegres);
}

std::int32_t TControleurFlou::CalculeResultat(const Profil& fichier,
                                              std::span<const std::int32_t> entrees) const {
  return CentreRegion(RegionResultat(fichier, entrees)).X;
}

Centre CentreRegion(const std::optional<Region>& region) {
  if (!region || region->EstVide()) return {};
  // Every rectangle is measured (no cap on their number), with accumulators
  // wide enough for regions far beyond the 0..100 square.
  Entier128 sommeX = 0;
  Entier128 sommeY = 0;
  Entier128 total = 0;
  region->PourChaqueRectangle([&](const Rectangle& r) {
    // Midpoints are truncated per rectangle: cells 10..12 have midpoint 11.
    const std::int64_t milieuX = (std::int64_t{r.gauche} + r.droite) / 2;
    const std::int64_t milieuY = (std::int64_t{r.haut} + r.bas) / 2;
    const std::int64_t poids =
        (std::int64_t{r.droite} - r.gauche) * (std::int64_t{r.bas} - r.haut);
    sommeX += static_cast<Entier128>(milieuX) * poids;
    sommeY += static_cast<Entier128>(milieuY) * poids;
    total += poids;
  });
  return {static_cast<std::int32_t>(sommeX / total), static_cast<std::int32_t>(sommeY / total)};
}

}  // namespace nebbix
