// The portable 128-bit integer (the one 32-bit targets use) gives the same
// results as the compiler's own, including at the edges of the 64-bit range.
#include <cstdint>
#include <limits>
#include <random>
#include <vector>

#include <gtest/gtest.h>

#include "support/entier128.h"

namespace nebbix {
namespace {

__extension__ using Natif = __int128;

// Equal when the low 64 bits, the quotient by 2^64 and the sign agree.
bool Egaux(Entier128Portable p, Natif n) {
  const Entier128Portable deux32 = std::int64_t{1} << 32;
  return static_cast<std::int64_t>(p) == static_cast<std::int64_t>(n) &&
         static_cast<std::int64_t>(p / deux32 / deux32) == static_cast<std::int64_t>(n / (Natif{1} << 64)) &&
         (p < 0) == (n < 0);
}

TEST(Entier128Portable, MatchesTheNativeIntegerOnProductsSumsAndQuotients) {
  const std::int64_t max = std::numeric_limits<std::int64_t>::max();
  const std::int64_t min = std::numeric_limits<std::int64_t>::min();
  std::vector<std::int64_t> valeurs = {0, 1, -1, 2, -2, 7, -7, max, min, max - 1, min + 1,
                                       (std::int64_t{1} << 33) - 1, -(std::int64_t{1} << 33)};
  std::mt19937_64 alea(8);
  for (int i = 0; i < 200; ++i) {
    const int bits = static_cast<int>(alea() % 63) + 1;
    valeurs.push_back(static_cast<std::int64_t>(alea() >> (64 - bits)) * (alea() % 2 ? 1 : -1));
  }
  for (const std::int64_t a : valeurs) {
    for (const std::int64_t b : valeurs) {
      const Entier128Portable pa = a, pb = b;
      const Natif na = a, nb = b;
      const Entier128Portable produit = pa * pb;
      const Natif produitNatif = na * nb;
      ASSERT_TRUE(Egaux(produit, produitNatif)) << a << " * " << b;
      ASSERT_TRUE(Egaux(pa + pb, na + nb)) << a << " + " << b;
      ASSERT_TRUE(Egaux(pa - pb, na - nb)) << a << " - " << b;
      ASSERT_EQ(pa < pb, na < nb) << a << " < " << b;
      ASSERT_EQ(pa == pb, na == nb) << a << " == " << b;
      if (b != 0) {
        ASSERT_TRUE(Egaux(produit / pb, produitNatif / nb)) << a << " * " << b << " / " << b;
        ASSERT_TRUE(Egaux((produit + 12345) / pb, (produitNatif + 12345) / nb)) << a << ", " << b;
        ASSERT_TRUE(Egaux(pa / pb, na / nb)) << a << " / " << b;
      }
    }
  }
}

}  // namespace
}  // namespace nebbix
