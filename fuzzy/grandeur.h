// Fuzzy variables (axes): a title, which is also the name of the section that
// describes the axis, and its fuzzy values in the order of the section's lines.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "fuzzy/valeur.h"
#include "support/region.h"

namespace nebbix {

class Profil;

class TGrandeurFloue {
 public:
  // Loads the axis from the section named titre of the description file.
  TGrandeurFloue(const Profil& fichier, std::string titre);
  // An axis made of values already built.
  TGrandeurFloue(std::string titre, std::vector<TValeurFloue> valeurs);

  std::string Intitule;
  std::vector<TValeurFloue> Valeurs;

  // The first value carrying id, or none.
  const TValeurFloue* TrouveValeur(TIdValeur id) const;

  // One response per value whose degree at x is above 0, in value order.
  std::vector<TReponseFloue> Fuzzifie(std::int32_t x) const;

  // The shape of the response's value, scaled, cut at the height of its degree
  // and bounded to X 0..100; none when no value carries its identifier.
  std::optional<Region> RegionReponse(const TReponseFloue& reponse, double echelle) const;

  // The union of the responses' regions; none for an empty list (and when no
  // response names a value of this axis).
  std::optional<Region> RegionReponses(std::span<const TReponseFloue> reponses,
                                       double echelle) const;
};

}  // namespace nebbix
