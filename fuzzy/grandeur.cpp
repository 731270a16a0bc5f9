/*
 * Builds an axis from its section of the description file and answers two questions about it: the
 * degrees of a crisp input, and the region of a set of fired responses. Each value line gives an
 * identifier, a vertex count, then X, Y pairs; values with no valid identifier or shape are
 * dropped. Regions are scaled, cut at each response's degree and united into one.
 */
#include "fuzzy/grandeur.h"

#include <array>
#include <utility>

#include "support/nombres.h"
#include "support/profil.h"
#include "support/texte.h"

namespace nebbix {

TGrandeurFloue::TGrandeurFloue(const Profil& fichier, std::string titre)
    : Intitule(std::move(titre)) {
  if (Intitule.empty()) return;  // an axis without a name reads nothing
  const std::int32_t n = EntierDuTexte(fichier.LitCle(Intitule, "Nb"));
  // Only the lines present: a missing or empty line yields no value, so a
  // huge "Nb" costs what the file holds.
  const auto lignes = fichier.LignesNumerotees(Intitule, n);
  Valeurs.reserve(lignes.size());
  for (const auto& [i, ligne] : lignes) {
    const ChampsNumeriques champs(ligne);
    const TIdValeur id = IdDepuisEntier(Tronque(champs.Reel(0)));
    if (id == TIdValeur::Aucune) continue;
    // Counts above 4 are capped; a count below 3 builds no shape, so the value is dropped. Fields
    // 3 3 0 0 50 1 100 0 give identifier 3 the triangle (0,0), (50,1), (100,0).
    std::int32_t c = Tronque(champs.Reel(1));
    if (c > 4) c = 4;
    std::array<TPointFlou, 4> sommets{};
    for (std::int32_t k = 1; k <= c; ++k) {
      const auto ix = static_cast<std::size_t>(2 * k);
      sommets[static_cast<std::size_t>(k - 1)] = {champs.Reel(ix), champs.Reel(ix + 1)};
    }
    TValeurFloue valeur(id, c, sommets);
    if (valeur.Nombre) Valeurs.push_back(std::move(valeur));
  }
}

TGrandeurFloue::TGrandeurFloue(std::string titre, std::vector<TValeurFloue> valeurs)
    : Intitule(std::move(titre)), Valeurs(std::move(valeurs)) {}

const TValeurFloue* TGrandeurFloue::TrouveValeur(TIdValeur id) const {
  for (const auto& v : Valeurs) {
    if (v.Id == id) return &v;
  }
  return nullptr;
}

std::vector<TReponseFloue> TGrandeurFloue::Fuzzifie(std::int32_t x) const {
  std::vector<TReponseFloue> reponses;
  for (const auto& v : Valeurs) {
    const double d = v.GetDegre(x);
    if (d > 0.0) reponses.push_back({v.Id, d});
  }
  return reponses;
}

std::optional<Region> TGrandeurFloue::RegionReponse(const TReponseFloue& reponse,
                                                    double echelle) const {
  const TValeurFloue* v = TrouveValeur(reponse.Id);
  if (v == nullptr) return std::nullopt;
  // Degree 0.25 at echelle 40 makes the product 10, so rows 0..10 are kept.
  const std::int32_t h = Tronque(Etendu{reponse.Degre} * echelle);
  // The clip polygon (0, 0), (0, h), (100, h), (100, 0); a negative h clips
  // the rows h..0 the same way.
  const Rectangle clip = h >= 0 ? Rectangle{0, 0, 100, h} : Rectangle{0, h, 100, 0};
  return v->Nombre->CreeRegion(echelle, clip);
}

std::optional<Region> TGrandeurFloue::RegionReponses(std::span<const TReponseFloue> reponses,
                                                     double echelle) const {
  std::optional<Region> u;
  for (const auto& r : reponses) {
    std::optional<Region> s = RegionReponse(r, echelle);
    if (!s) continue;
    // The first region found seeds the union and later ones are merged into it; responses naming
    // no value of this axis are skipped.
    if (u) {
      u->Unit(*s);
    } else {
      u = std::move(s);
    }
  }
  return u;
}

}  // namespace nebbix
