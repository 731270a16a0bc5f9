// The output stage: the fired rules' shapes united into one region of cells,
// and the X of its centroid as the crisp answer.
#include <array>

#include "engine/controleur.h"
#include "support/entier128.h"

namespace nebbix {

namespace {

// The fired responses that the union needs: one per identifier, with the
// greatest degree, in the order the identifiers first fired. One shape cut
// at several heights covers what it covers cut at the greatest of them, and
// the cut height grows with the degree, so the union is the same; so is any
// error of the cut, which a greater degree raises whenever a smaller does.
class PlusFortes final : public TControleurFlou::Recepteur {
 public:
  void Recoit(const TReponseFloue& tiree) override {
    const auto id = static_cast<std::size_t>(EntierDepuisId(tiree.Id));
    if (id >= rang_.size()) return;  // never: identifiers come from the file's 1..27
    if (rang_[id] == 0) {
      reponses_[nb_] = tiree;
      rang_[id] = ++nb_;
    } else if (TReponseFloue& r = reponses_[rang_[id] - 1]; tiree.Degre > r.Degre) {
      r.Degre = tiree.Degre;
    }
  }
  std::span<const TReponseFloue> Reponses() const { return {reponses_.data(), nb_}; }

 private:
  std::array<std::size_t, IdMaximal + 1> rang_{};  // 1 + place in reponses_, 0 when not fired
  std::array<TReponseFloue, IdMaximal + 1> reponses_{};
  std::size_t nb_ = 0;
};

}  // namespace

std::optional<Region> TControleurFlou::RegionResultat(
    const Profil& fichier, std::span<const std::int32_t> entrees) const {
  PlusFortes tirees;
  Infere(fichier, entrees, tirees);
  if (tirees.Reponses().empty()) return std::nullopt;
  return axeOut_.RegionReponses(tirees.Reponses(), EchelleDegres);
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
