// Identifiers of fuzzy values: 1..27 name a value of an axis, 0 names none.
#pragma once

#include <cstdint>

namespace nebbix {

// Only the ordinals matter: rule keys and value lines carry them as numbers.
enum class TIdValeur : std::uint8_t { Aucune = 0 };

inline constexpr std::int32_t IdMaximal = 27;

inline TIdValeur IdDepuisEntier(std::int32_t n) {
  return (n >= 1 && n <= IdMaximal) ? static_cast<TIdValeur>(n) : TIdValeur::Aucune;
}

inline std::int32_t EntierDepuisId(TIdValeur id) { return static_cast<std::int32_t>(id); }

}  // namespace nebbix
