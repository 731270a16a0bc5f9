// Numeric conventions of the whole library, in one place.
//
// Reals are stored as doubles; arithmetic between them is carried out in the
// 80-bit extended format (long double on x86-64), and a value is rounded to a
// double only where the code says so with EnDouble. Every real becomes an
// integer through Tronque: toward zero, and an error outside the 32-bit range.
#pragma once

#include <cstdint>

#include "support/erreurs.h"

namespace nebbix {

using Etendu = long double;
static_assert(sizeof(Etendu) >= 10, "extended arithmetic needs the 80-bit format");

// The integer part, toward zero (2.9 gives 2, -2.9 gives -2). Throws
// ErreurOperationFlottante when it lies outside the signed 32-bit range
// (or the value is not a number).
inline std::int32_t Tronque(Etendu v) {
  if (!(v > -2147483649.0L && v < 2147483648.0L)) throw ErreurOperationFlottante();
  return static_cast<std::int32_t>(v);
}

// The one place where an extended value is stored as a double. A finite value
// too large for a double is an overflow, as the store of the x87 unit reports it.
inline double EnDouble(Etendu v) {
  const double d = static_cast<double>(v);
  if ((d - d) != 0.0 && (v - v) == 0.0L) throw ErreurDebordement();
  return d;
}

}  // namespace nebbix
