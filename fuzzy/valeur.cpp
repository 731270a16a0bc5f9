/*
 * Builds a value's shape from its vertex list, a triangle or trapezoid copied vertex by vertex;
 * otherwise, or when fewer vertices are given than counted, Nombre stays null.
 */
#include "fuzzy/valeur.h"

namespace nebbix {

TValeurFloue::TValeurFloue(TIdValeur id, std::int32_t nbPoints, std::span<const TPointFlou> s)
    : Id(id) {
  if (nbPoints == 3 && s.size() >= 3) {
    Nombre = std::make_unique<TNFTriangle>(s[0].X, s[0].Y, s[1].X, s[1].Y, s[2].X, s[2].Y);
  } else if (nbPoints == 4 && s.size() >= 4) {
    Nombre = std::make_unique<TNFTrapeze>(s[0].X, s[0].Y, s[1].X, s[1].Y, s[2].X, s[2].Y, s[3].X,
                                          s[3].Y);
  }
}

}  // namespace nebbix
