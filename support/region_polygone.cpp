// Polygon fill by the winding rule, band by band.
//
// Each non-horizontal edge crosses the rows min(y) <= y < max(y), row y at
// the exact x of the edge on the row's top line, rounded up. Within the x
// range [L, R] that is kept, a crossing left of L acts as one at L and one
// right of R as one at R, so an edge's clamped crossing changes at most
// R - L + 1 times, at rows found in closed form. Between two such rows no
// crossing changes, so one evaluation covers the whole band: cost follows
// the clip's width and the number of edges, never the height.
#include <algorithm>
#include <vector>

#include "support/entier128.h"
#include "support/region.h"

namespace nebbix {

namespace {

using Large = Entier128;  // products of two 33-bit differences

// Floor and ceiling of n / d for d > 0; in 64 bits when both are small,
// as they are on the 0..100 plane.
constexpr std::int64_t Borne62 = std::int64_t{1} << 62;
constexpr std::int64_t Borne30 = std::int64_t{1} << 30;
bool Petit(Large v) { return v > Large{-Borne62} && v < Large{Borne62}; }
template <class T>
T DivBasDe(T n, T d) { return n >= 0 ? n / d : -((-n + d - 1) / d); }
template <class T>
T DivHautDe(T n, T d) { return n >= 0 ? (n + d - 1) / d : -((-n) / d); }
// A 32-bit division is several times quicker than a 64-bit one.
bool Minuscule(Large v) { return v > Large{-Borne30} && v < Large{Borne30}; }
Large DivBas(Large n, Large d) {
  if (Minuscule(n) && Minuscule(d)) return DivBasDe(static_cast<std::int32_t>(n), static_cast<std::int32_t>(d));
  if (Petit(n) && Petit(d)) return DivBasDe(static_cast<std::int64_t>(n), static_cast<std::int64_t>(d));
  return DivBasDe(n, d);
}
Large DivHaut(Large n, Large d) {
  if (Minuscule(n) && Minuscule(d)) return DivHautDe(static_cast<std::int32_t>(n), static_cast<std::int32_t>(d));
  if (Petit(n) && Petit(d)) return DivHautDe(static_cast<std::int64_t>(n), static_cast<std::int64_t>(d));
  return DivHautDe(n, d);
}

// An edge oriented from its upper end (xa, ya) down by dy > 0 rows.
struct Arete {
  std::int64_t xa, ya, dx, dy;
  int sens;  // +1 when the outline runs towards larger y, -1 the other way

  std::int64_t Fin() const { return ya + dy; }
  // Where the edge crosses row y, rounded up.
  std::int64_t Croisement(std::int64_t y) const {
    return xa + static_cast<std::int64_t>(DivHaut(static_cast<Large>(y - ya) * dx, dy));
  }
  // The first row after y where the crossing, clamped to [L, R], changes;
  // Fin() when it no longer changes.
  std::int64_t ChangementApres(std::int64_t y, std::int64_t L, std::int64_t R) const {
    const std::int64_t c = Croisement(y);
    Large rangs;  // rows from ya to the change
    if (dx > 0) {
      const std::int64_t c0 = std::max(c, L);
      if (c0 >= R) return Fin();
      // first y with the exact x beyond c0
      rangs = DivBas(static_cast<Large>(c0 - xa) * dy, dx) + 1;
    } else if (dx < 0) {
      const std::int64_t c0 = std::min(c, R);
      if (c0 <= L) return Fin();
      // first y with the exact x at or left of c0 - 1
      rangs = DivHaut(static_cast<Large>(xa - c0 + 1) * dy, -dx);
    } else {
      return Fin();
    }
    return rangs >= dy ? Fin() : ya + static_cast<std::int64_t>(rangs);
  }
};

struct Croise {
  std::int64_t x;
  int sens;
};

// Working space of one fill, kept by the thread between fills so that a
// query's few small polygons allocate nothing; given back when a large
// polygon has made it grow.
struct Brouillon {
  std::vector<Arete> aretes;
  std::vector<std::int64_t> limites;
  std::vector<const Arete*> actives;
  std::vector<Croise> croisements;

  Brouillon& Vide() {
    aretes.clear();
    limites.clear();
    actives.clear();
    croisements.clear();
    return *this;
  }
  void Rend() {
    constexpr std::size_t Garde = 4096;
    if (limites.capacity() > Garde || aretes.capacity() > Garde) *this = Brouillon();
  }
};
thread_local Brouillon brouillon;

}  // namespace

Region Region::DepuisPolygone(std::span<const PointEntier> sommets) {
  if (sommets.empty()) return {};
  Rectangle boite{sommets[0].x, sommets[0].y, sommets[0].x, sommets[0].y};
  for (const PointEntier& p : sommets) {
    boite.gauche = std::min(boite.gauche, p.x);
    boite.droite = std::max(boite.droite, p.x);
    boite.haut = std::min(boite.haut, p.y);
    boite.bas = std::max(boite.bas, p.y);
  }
  // No cell lies outside the vertices' box: the crossings of one row sum to 0.
  return DepuisPolygone(sommets, boite);
}

Region Region::DepuisPolygone(std::span<const PointEntier> sommets, const Rectangle& clip) {
  Brouillon& b = brouillon.Vide();
  struct Rendu {
    Brouillon& b;
    ~Rendu() { b.Rend(); }
  } rendu{b};
  Region r;
  std::vector<Arete>& aretes = b.aretes;
  std::int64_t xMin = INT64_MAX, xMax = INT64_MIN;
  for (std::size_t k = 0; k < sommets.size(); ++k) {
    const PointEntier p = sommets[k];
    const PointEntier q = sommets[(k + 1) % sommets.size()];
    xMin = std::min<std::int64_t>(xMin, p.x);
    xMax = std::max<std::int64_t>(xMax, p.x);
    if (p.y == q.y) continue;
    const PointEntier& h = p.y < q.y ? p : q;
    const PointEntier& l = p.y < q.y ? q : p;
    aretes.push_back({h.x, h.y, std::int64_t{l.x} - h.x, std::int64_t{l.y} - h.y, p.y < q.y ? 1 : -1});
  }
  const std::int64_t L = std::max<std::int64_t>(clip.gauche, xMin);
  const std::int64_t R = std::min<std::int64_t>(clip.droite, xMax);
  const std::int64_t haut = clip.haut, bas = clip.bas;
  if (L >= R || haut >= bas || aretes.empty()) return r;

  // Band edges: where an edge starts, ends or its clamped crossing changes.
  std::vector<std::int64_t>& limites = b.limites;
  for (const Arete& a : aretes) {
    const std::int64_t debut = std::max(a.ya, haut), fin = std::min(a.Fin(), bas);
    if (debut >= fin) continue;
    limites.push_back(debut);
    limites.push_back(fin);
    for (std::int64_t y = a.ChangementApres(debut, L, R); y < fin; y = a.ChangementApres(y, L, R))
      limites.push_back(y);
  }
  std::ranges::sort(limites);
  limites.erase(std::unique(limites.begin(), limites.end()), limites.end());
  r.bandes_.reserve(limites.size());
  r.intervalles_.reserve(limites.size() * (aretes.size() / 2));

  // Active edges: those whose rows hold the band, swept down in order of top row.
  std::ranges::sort(aretes, {}, &Arete::ya);
  std::vector<const Arete*>& actives = b.actives;
  std::vector<Croise>& croisements = b.croisements;
  std::size_t prochaine = 0;
  for (std::size_t k = 0; k + 1 < limites.size(); ++k) {
    const std::int64_t y = limites[k];
    std::erase_if(actives, [y](const Arete* a) { return a->Fin() <= y; });
    for (; prochaine < aretes.size() && aretes[prochaine].ya <= y; ++prochaine)
      if (aretes[prochaine].Fin() > y) actives.push_back(&aretes[prochaine]);
    croisements.clear();
    for (const Arete* a : actives) croisements.push_back({std::clamp(a->Croisement(y), L, R), a->sens});
    std::ranges::sort(croisements, {}, &Croise::x);

    const std::size_t premier = r.intervalles_.size();
    int enroulement = 0;
    for (std::size_t i = 0; i < croisements.size();) {
      const std::int64_t x = croisements[i].x;
      const bool dedans = enroulement != 0;
      for (; i < croisements.size() && croisements[i].x == x; ++i) enroulement += croisements[i].sens;
      if (!dedans && enroulement != 0) {
        r.intervalles_.push_back({static_cast<std::int32_t>(x), static_cast<std::int32_t>(R)});
      } else if (dedans && enroulement == 0) {
        r.intervalles_.back().droite = static_cast<std::int32_t>(x);
      }
    }
    // Spans that closed on R or were cut to nothing at R.
    if (r.intervalles_.size() > premier && r.intervalles_.back().gauche >= r.intervalles_.back().droite)
      r.intervalles_.pop_back();
    r.FermeBande(static_cast<std::int32_t>(y), static_cast<std::int32_t>(limites[k + 1]), premier);
  }
  return r;
}

}  // namespace nebbix
