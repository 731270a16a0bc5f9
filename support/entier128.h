// A signed 128-bit integer for exact products and sums of 64-bit values:
// the compiler's own where it has one, else Entier128Portable (32-bit
// targets), which gives the same results for +, -, *, / and comparisons.
#pragma once

#include <compare>
#include <concepts>
#include <cstdint>

namespace nebbix {

class Entier128Portable {
 public:
  constexpr Entier128Portable() = default;
  template <std::integral T>
  constexpr Entier128Portable(T v)  // NOLINT: converts like a built-in integer
      : bas_(static_cast<std::uint64_t>(static_cast<std::int64_t>(v))),
        haut_(static_cast<std::int64_t>(v) < 0 ? ~std::uint64_t{0} : 0) {}

  // The low bits, as a built-in conversion keeps them.
  template <std::integral T>
  constexpr explicit operator T() const {
    return static_cast<T>(static_cast<std::int64_t>(bas_));
  }

  friend constexpr Entier128Portable operator+(Entier128Portable a, Entier128Portable b) {
    const std::uint64_t bas = a.bas_ + b.bas_;
    return Entier128Portable(a.haut_ + b.haut_ + (bas < a.bas_ ? 1 : 0), bas);
  }
  friend constexpr Entier128Portable operator-(Entier128Portable a) {
    return Entier128Portable(~a.haut_, ~a.bas_) + 1;
  }
  friend constexpr Entier128Portable operator-(Entier128Portable a, Entier128Portable b) {
    return a + -b;
  }
  // The low 128 bits of the product, as for any two's complement product.
  friend constexpr Entier128Portable operator*(Entier128Portable a, Entier128Portable b) {
    Entier128Portable p = Produit64(a.bas_, b.bas_);
    p.haut_ += a.haut_ * b.bas_ + a.bas_ * b.haut_;
    return p;
  }
  // Toward zero, as the built-in division.
  friend constexpr Entier128Portable operator/(Entier128Portable a, Entier128Portable b) {
    const bool negatif = a.Negatif() != b.Negatif();
    const Entier128Portable q = DiviseSansSigne(a.Negatif() ? -a : a, b.Negatif() ? -b : b);
    return negatif ? -q : q;
  }
  constexpr Entier128Portable& operator+=(Entier128Portable b) { return *this = *this + b; }

  friend constexpr bool operator==(Entier128Portable a, Entier128Portable b) = default;
  friend constexpr std::strong_ordering operator<=>(Entier128Portable a, Entier128Portable b) {
    if (a.haut_ != b.haut_)
      return static_cast<std::int64_t>(a.haut_) <=> static_cast<std::int64_t>(b.haut_);
    return a.bas_ <=> b.bas_;
  }

 private:
  constexpr Entier128Portable(std::uint64_t haut, std::uint64_t bas) : bas_(bas), haut_(haut) {}

  constexpr bool Negatif() const { return (haut_ >> 63) != 0; }

  // The full 128-bit product of two unsigned 64-bit values, by 32-bit halves.
  static constexpr Entier128Portable Produit64(std::uint64_t a, std::uint64_t b) {
    const std::uint64_t a0 = a & 0xFFFFFFFFu, a1 = a >> 32, b0 = b & 0xFFFFFFFFu, b1 = b >> 32;
    const std::uint64_t p00 = a0 * b0, p01 = a0 * b1, p10 = a1 * b0, p11 = a1 * b1;
    const std::uint64_t milieu = (p00 >> 32) + (p01 & 0xFFFFFFFFu) + (p10 & 0xFFFFFFFFu);
    return Entier128Portable(p11 + (p01 >> 32) + (p10 >> 32) + (milieu >> 32),
                             (milieu << 32) | (p00 & 0xFFFFFFFFu));
  }

  // Both operands taken as unsigned; shift and subtract, one bit at a time.
  static constexpr Entier128Portable DiviseSansSigne(Entier128Portable n, Entier128Portable d) {
    Entier128Portable q;
    Entier128Portable r;
    for (int i = 127; i >= 0; --i) {
      const bool retenue = (r.haut_ >> 63) != 0;  // the shift below passes 2^128
      r = Entier128Portable((r.haut_ << 1) | (r.bas_ >> 63), r.bas_ << 1);
      r.bas_ |= (i >= 64 ? n.haut_ >> (i - 64) : n.bas_ >> i) & 1;
      const bool plusGrand = retenue || (r.haut_ != d.haut_ ? r.haut_ > d.haut_ : r.bas_ >= d.bas_);
      if (plusGrand) {
        r = r - d;
        if (i >= 64) q.haut_ |= std::uint64_t{1} << (i - 64);
        else q.bas_ |= std::uint64_t{1} << i;
      }
    }
    return q;
  }

  std::uint64_t bas_ = 0;
  std::uint64_t haut_ = 0;
};

#if defined(__SIZEOF_INT128__)
__extension__ using Entier128 = __int128;
#else
using Entier128 = Entier128Portable;
#endif

}  // namespace nebbix
