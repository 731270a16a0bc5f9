// Bands of a region: closing a band, combining two regions band by band.
#include "support/region.h"

#include <algorithm>
#include <ostream>

namespace nebbix {

// Adds rows [haut, bas) as a band unless the rows or the spans are empty. It merges the band into
// the previous one when they touch and hold equal spans: a band of rows 0..3 with [2,5), followed
// by rows 3..7 with [2,5), becomes one band of rows 0..7.
void Region::FermeBande(std::int32_t haut, std::int32_t bas, std::size_t premier) {
  const std::size_t fin = intervalles_.size();
  if (haut >= bas || premier == fin) {
    // Discarding what was pushed from premier on keeps intervalles_ holding only the spans of
    // recorded bands.
    intervalles_.resize(premier);
    return;
  }
  if (!bandes_.empty()) {
    Bande& avant = bandes_.back();
    if (avant.bas == haut &&
        std::ranges::equal(IntervallesDe(avant),
                           std::span<const Intervalle>(intervalles_.data() + premier, fin - premier))) {
      avant.bas = bas;
      intervalles_.resize(premier);
      return;
    }
  }
  // The new band points at the spans already in place at [premier, fin).
  bandes_.push_back({haut, bas, premier, fin});
}

namespace {

// Sorted, disjoint spans of both rows, merged into maximal spans.
template <class Intervalle>
void UnitIntervalles(std::span<const Intervalle> a, std::span<const Intervalle> b,
                     std::vector<Intervalle>& sortie) {
  std::size_t i = 0, j = 0;
  const std::size_t premier = sortie.size();
  while (i < a.size() || j < b.size()) {
    // Takes the span with the smaller left edge next, from a on a tie, so the output is built in
    // order of gauche.
    const bool deA = j == b.size() || (i < a.size() && a[i].gauche <= b[j].gauche);
    const Intervalle suivant = deA ? a[i++] : b[j++];
    // A span starting at or before the last output's right edge overlaps or touches it and extends
    // it: [1,3) and [3,5) become [1,5).
    if (sortie.size() > premier && suivant.gauche <= sortie.back().droite)
      sortie.back().droite = std::max(sortie.back().droite, suivant.droite);
    else
      sortie.push_back(suivant);
  }
}

template <class Intervalle>
void IntersecteIntervalles(std::span<const Intervalle> a, std::span<const Intervalle> b,
                           std::vector<Intervalle>& sortie) {
  std::size_t i = 0, j = 0;
  // Keeps only overlaps of nonzero width, then passes the span that ends first, since it can meet
  // nothing further in the other list.
  while (i < a.size() && j < b.size()) {
    const std::int32_t gauche = std::max(a[i].gauche, b[j].gauche);
    const std::int32_t droite = std::min(a[i].droite, b[j].droite);
    if (gauche < droite) sortie.push_back({gauche, droite});
    if (a[i].droite < b[j].droite)
      ++i;
    else
      ++j;
  }
}

}  // namespace

// Walks both band lists together: each step covers the rows up to the next
// band edge of either region, where neither region changes.
Region Region::Combine(const Region& a, const Region& b, Operation op) {
  Region r;
  r.bandes_.reserve(a.bandes_.size() + b.bandes_.size());
  r.intervalles_.reserve(a.intervalles_.size() + b.intervalles_.size());
  std::size_t i = 0, j = 0;
  const std::size_t na = a.bandes_.size(), nb = b.bandes_.size();
  // The sweep starts at the topmost band of either region; INT32_MAX stands for a region without
  // bands.
  std::int32_t y = std::min(na ? a.bandes_[0].haut : INT32_MAX, nb ? b.bandes_[0].haut : INT32_MAX);
  while (i < na || j < nb) {
    // Once either region runs out of bands, an intersection can gain nothing more.
    if (op == Operation::Intersection && (i == na || j == nb)) break;
    // The band of each region at y, if any, and where the next change is.
    std::int32_t suivant = INT32_MAX;
    auto regarde = [&](const Region& reg, std::size_t k, std::span<const Intervalle>& s) {
      if (k == reg.bandes_.size()) return;
      const Bande& bande = reg.bandes_[k];
      // A band starting at or above y covers row y, and its bottom bounds the step. Otherwise the
      // region has a gap there: s stays empty and the band's top bounds the step.
      if (bande.haut <= y) {
        s = reg.IntervallesDe(bande);
        suivant = std::min(suivant, bande.bas);
      } else {
        suivant = std::min(suivant, bande.haut);
      }
    };
    std::span<const Intervalle> sa, sb;
    regarde(a, i, sa);
    regarde(b, j, sb);
    const std::size_t premier = r.intervalles_.size();
    if (op == Operation::Union)
      UnitIntervalles(sa, sb, r.intervalles_);
    else
      IntersecteIntervalles(sa, sb, r.intervalles_);
    r.FermeBande(y, suivant, premier);
    // A band is passed once the step reaches its bottom.
    if (i < na && a.bandes_[i].bas <= suivant) ++i;
    if (j < nb && b.bandes_[j].bas <= suivant) ++j;
    y = suivant;
  }
  return r;
}

void Region::Intersecte(const Region& autre) { *this = Combine(*this, autre, Operation::Intersection); }

void Region::Unit(const Region& autre) {
  // These shortcuts skip the sweep when either side is empty.
  if (autre.EstVide()) return;
  if (EstVide()) {
    *this = autre;
    return;
  }
  *this = Combine(*this, autre, Operation::Union);
}

std::ostream& operator<<(std::ostream& flux, const Rectangle& r) {
  return flux << '(' << r.gauche << ", " << r.haut << ")-(" << r.droite << ", " << r.bas << ')';
}

std::vector<Rectangle> Region::Rectangles() const {
  std::vector<Rectangle> rectangles;
  // NbRectangles counts the stored spans, one per visited rectangle, so a single reservation
  // suffices.
  rectangles.reserve(NbRectangles());
  PourChaqueRectangle([&](const Rectangle& r) { rectangles.push_back(r); });
  return rectangles;
}

}  // namespace nebbix
