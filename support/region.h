// Regions: sets of unit cells of the integer plane. Cell (x, y) is the unit
// square [x, x+1) x [y, y+1). A region is kept as y-x bands: a run of rows
// with the same spans, so that cost follows bands, not rows.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace nebbix {

struct PointEntier {
  std::int32_t x = 0;
  std::int32_t y = 0;
};

// Covers the cells gauche <= x < droite, haut <= y < bas.
struct Rectangle {
  std::int32_t gauche = 0;
  std::int32_t haut = 0;
  std::int32_t droite = 0;
  std::int32_t bas = 0;
  friend bool operator==(const Rectangle&, const Rectangle&) = default;
};

class Region {
 public:
  Region() = default;  // empty

  // The cells inside the closed polygon of these vertices, by the winding rule.
  static Region DepuisPolygone(std::span<const PointEntier> sommets);
  // The same, intersected with the cells of clip while it is made.
  static Region DepuisPolygone(std::span<const PointEntier> sommets, const Rectangle& clip);

  void Intersecte(const Region& autre);
  void Unit(const Region& autre);

  bool EstVide() const;
  std::size_t NbRectangles() const;

  // Rectangles band by band from the smallest y, left to right in a band;
  // maximal spans in each band, vertically adjacent identical bands merged.
  std::vector<Rectangle> Rectangles() const;

 private:
  // Representation is the region component's own (bands of spans).
};

}  // namespace nebbix
