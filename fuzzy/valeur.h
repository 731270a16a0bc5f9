// Fuzzy values (an identifier with its shape) and responses (an identifier
// with a degree).
#pragma once

#include <cstdint>
#include <memory>
#include <span>

#include "fuzzy/identifiant.h"
#include "fuzzy/nombre.h"

namespace nebbix {

class TValeurFloue {
 public:
  // A count of 3 gives a triangle of the first three vertices, 4 a trapezoid
  // of the first four, any other count no shape.
  TValeurFloue(TIdValeur id, std::int32_t nbPoints, std::span<const TPointFlou> sommets);

  TIdValeur Id = TIdValeur::Aucune;
  std::unique_ptr<TNombreFlou> Nombre;

  double GetDegre(std::int32_t x) const { return Nombre->GetDegre(x); }
};

struct TReponseFloue {
  TIdValeur Id = TIdValeur::Aucune;
  double Degre = 0.0;
};

}  // namespace nebbix
