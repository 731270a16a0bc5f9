// Regions: sets of unit cells of the integer plane. Cell (x, y) is the unit
// square [x, x+1) x [y, y+1). A region is kept as y-x bands: a run of rows
// with the same spans, so that cost follows bands, not rows.
#pragma once

#include <cstddef>
#include <cstdint>
#include <iosfwd>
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

// "(gauche, haut)-(droite, bas)", for diagnostics.
std::ostream& operator<<(std::ostream& flux, const Rectangle& r);

class Region {
 public:
  Region() = default;  // empty

  // The cells inside the closed polygon of these vertices, by the winding rule.
  // An edge crosses row y where it meets the row's top line, rounded up to a
  // whole x: cells from that x on are right of it. So left edges and the base
  // row are in, right edges and the top row out.
  static Region DepuisPolygone(std::span<const PointEntier> sommets);
  // The same, intersected with the cells of clip while it is made.
  static Region DepuisPolygone(std::span<const PointEntier> sommets, const Rectangle& clip);

  void Intersecte(const Region& autre);
  void Unit(const Region& autre);

  bool EstVide() const { return bandes_.empty(); }
  std::size_t NbRectangles() const { return intervalles_.size(); }

  // Rectangles band by band from the smallest y, left to right in a band;
  // maximal spans in each band, vertically adjacent identical bands merged.
  std::vector<Rectangle> Rectangles() const;

  // Visits the same rectangles in the same order, without allocating.
  template <class F>
  void PourChaqueRectangle(F&& visite) const {
    for (const Bande& b : bandes_)
      for (std::size_t i = b.premier; i < b.fin; ++i)
        visite(Rectangle{intervalles_[i].gauche, b.haut, intervalles_[i].droite, b.bas});
  }

 private:
  // The cells gauche <= x < droite of one row.
  struct Intervalle {
    std::int32_t gauche;
    std::int32_t droite;
    friend bool operator==(const Intervalle&, const Intervalle&) = default;
  };
  // Rows haut <= y < bas, whose spans are intervalles_[premier, fin).
  struct Bande {
    std::int32_t haut;
    std::int32_t bas;
    std::size_t premier;
    std::size_t fin;
  };

  std::span<const Intervalle> IntervallesDe(const Bande& b) const {
    return {intervalles_.data() + b.premier, b.fin - b.premier};
  }
  // Appends rows [haut, bas) with the spans already pushed at the end of
  // intervalles_ from index premier on (sorted, disjoint, not touching):
  // drops an empty band, merges with the previous band when it is the same.
  void FermeBande(std::int32_t haut, std::int32_t bas, std::size_t premier);

  enum class Operation { Intersection, Union };
  static Region Combine(const Region& a, const Region& b, Operation op);

  std::vector<Bande> bandes_;              // by increasing y, disjoint
  std::vector<Intervalle> intervalles_;    // spans of every band, in order
};

}  // namespace nebbix
