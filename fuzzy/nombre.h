// Fuzzy numbers: the membership curve of one value, a chain of 3 or 4 vertices.
#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "support/region.h"

namespace nebbix {

struct TPointFlou {
  double X = 0.0;
  double Y = 0.0;
};

class TNombreFlou {
 public:
  virtual ~TNombreFlou() = default;

  virtual std::int32_t GetNbPoints() const = 0;
  // Vertex i, counted from 1; (-1, -1) outside 1..GetNbPoints().
  virtual TPointFlou GetPoint(std::int32_t i) const = 0;
  // The vertices in order, GetPoint(1) first: one call where a computation
  // walks them all.
  virtual std::span<const TPointFlou> Sommets() const = 0;

  // The greatest Y of the vertices, never below 0.
  double GetHauteur() const;
  // The degree at x along the chain of segments; the last matching segment decides.
  double GetDegre(std::int32_t x) const;
  // The cells inside the outline with Y scaled by echelle (X as it is), by the
  // winding rule; clipped to clip while it is made.
  Region CreeRegion(double echelle) const;
  Region CreeRegion(double echelle, const Rectangle& clip) const;

 protected:
  TNombreFlou() = default;
};

// Common storage of the two shapes: N vertices in order.
template <std::int32_t N>
class TNombreFloueSommets : public TNombreFlou {
 public:
  explicit TNombreFloueSommets(const std::array<TPointFlou, N>& sommets) : sommets_(sommets) {}
  std::int32_t GetNbPoints() const final { return N; }
  TPointFlou GetPoint(std::int32_t i) const final {
    if (i <= 0 || i > N) return {-1.0, -1.0};
    return sommets_[static_cast<std::size_t>(i - 1)];
  }
  std::span<const TPointFlou> Sommets() const final { return sommets_; }

 private:
  std::array<TPointFlou, N> sommets_;
};

class TNFTriangle final : public TNombreFloueSommets<3> {
 public:
  TNFTriangle(double X1, double Y1, double X2, double Y2, double X3, double Y3)
      : TNombreFloueSommets<3>({{{X1, Y1}, {X2, Y2}, {X3, Y3}}}) {}
};

class TNFTrapeze final : public TNombreFloueSommets<4> {
 public:
  TNFTrapeze(double X1, double Y1, double X2, double Y2, double X3, double Y3, double X4, double Y4)
      : TNombreFloueSommets<4>({{{X1, Y1}, {X2, Y2}, {X3, Y3}, {X4, Y4}}}) {}
};

}  // namespace nebbix
