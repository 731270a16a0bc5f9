// Regions of cells against a slow model of the same cell rule, cell by cell.
//
// The rule: a non-horizontal edge crosses row y at its exact x on the row's
// top line; cell (x, y) is right of the edge when x is at or beyond that x.
// A cell is inside when the edges crossing its row left of it wind a
// non-zero number of times. The model applies this to every cell it checks,
// with no bands, no clamping and no rounding.
//
// Input: polygons, each a vertex count, the vertices and the height of its
// clip rectangle (0, 0)-(100, h), as the output stage clips a response.
// Numbers are mostly small (one byte), sometimes any 32-bit value.
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <map>
#include <set>
#include <span>
#include <vector>

#include "support/region.h"
#include "verifie.h"

namespace {

using nebbix::PointEntier;
using nebbix::Rectangle;
using nebbix::Region;

__extension__ using Large = __int128;

class Lecteur {
 public:
  Lecteur(const std::uint8_t* data, std::size_t size) : p_(data), fin_(data + size) {}
  bool Fini() const { return p_ == fin_; }
  std::uint8_t Octet() { return p_ < fin_ ? *p_++ : 0; }
  // -50..149 from one byte below 200; otherwise the next four bytes as they are.
  std::int32_t Nombre() {
    const std::uint8_t b = Octet();
    if (b < 200) return b - 50;
    std::uint32_t v = 0;
    for (int i = 0; i < 4; ++i) v = v << 8 | Octet();
    std::int32_t s;
    std::memcpy(&s, &v, sizeof s);
    return s;
  }

 private:
  const std::uint8_t* p_;
  const std::uint8_t* fin_;
};

struct Polygone {
  std::vector<PointEntier> sommets;
  Rectangle clip;
};

// The clip of a response: rows 0..h, or h..0 for a negative h.
Rectangle Clip(std::int32_t h) { return h >= 0 ? Rectangle{0, 0, 100, h} : Rectangle{0, h, 100, 0}; }

bool DansPolygone(const std::vector<PointEntier>& p, std::int64_t x, std::int64_t y) {
  int enroulement = 0;
  for (std::size_t k = 0; k < p.size(); ++k) {
    const PointEntier a = p[k];
    const PointEntier b = p[(k + 1) % p.size()];
    if (a.y == b.y) continue;
    const PointEntier& h = a.y < b.y ? a : b;
    const PointEntier& bas = a.y < b.y ? b : a;
    if (y < h.y || y >= bas.y) continue;
    const Large dx = std::int64_t{bas.x} - h.x;
    const Large dy = std::int64_t{bas.y} - h.y;
    if ((x - h.x) * dy >= (y - h.y) * dx) enroulement += a.y < b.y ? 1 : -1;
  }
  return enroulement != 0;
}

bool Dans(const Rectangle& r, std::int64_t x, std::int64_t y) {
  return r.gauche <= x && x < r.droite && r.haut <= y && y < r.bas;
}

// The cells 0..99 of a row of a clipped polygon, each found by the model
// once per row however many comparisons ask for it.
class Lignes {
 public:
  const std::vector<bool>& Ligne(const Polygone& p, std::int64_t y) {
    auto [it, nouvelle] = lignes_.try_emplace({&p, y});
    if (nouvelle) {
      it->second.resize(100);
      for (std::int64_t x = 0; x < 100; ++x)
        it->second[static_cast<std::size_t>(x)] = Dans(p.clip, x, y) && DansPolygone(p.sommets, x, y);
    }
    return it->second;
  }

 private:
  std::map<std::pair<const Polygone*, std::int64_t>, std::vector<bool>> lignes_;
};

// Bands from the smallest y, spans left to right, maximal and not touching,
// no two adjacent bands alike.
void VerifieForme(const std::vector<Rectangle>& rs) {
  for (std::size_t i = 0; i < rs.size(); ++i) {
    const Rectangle& r = rs[i];
    VERIFIE(r.gauche < r.droite && r.haut < r.bas);
    if (i == 0) continue;
    const Rectangle& q = rs[i - 1];
    if (q.haut == r.haut) {
      VERIFIE(q.bas == r.bas && q.droite < r.gauche);
    } else {
      VERIFIE(q.bas <= r.haut);
    }
  }
  // Adjacent bands differ: compare the spans of each band with the next one.
  std::size_t i = 0;
  std::vector<std::pair<std::int32_t, std::int32_t>> avant;
  std::int32_t basAvant = INT32_MIN;
  while (i < rs.size()) {
    std::vector<std::pair<std::int32_t, std::int32_t>> bande;
    const std::int32_t haut = rs[i].haut, bas = rs[i].bas;
    for (; i < rs.size() && rs[i].haut == haut; ++i) bande.emplace_back(rs[i].gauche, rs[i].droite);
    VERIFIE(!(basAvant == haut && bande == avant));
    avant = std::move(bande);
    basAvant = bas;
  }
}

// The rows worth checking in [haut, bas): all of them when few; otherwise the
// rows around every vertex, every clip edge and every band edge, and a spread.
std::vector<std::int64_t> Rangs(std::int64_t haut, std::int64_t bas, const std::vector<Polygone>& ps,
                                const std::vector<Rectangle>& rs) {
  std::set<std::int64_t> rangs;
  if (bas - haut <= 120) {
    for (std::int64_t y = haut; y < bas; ++y) rangs.insert(y);
  } else {
    auto autour = [&](std::int64_t y) {
      for (std::int64_t d = -2; d <= 2; ++d)
        if (y + d >= haut && y + d < bas) rangs.insert(y + d);
    };
    for (const Polygone& p : ps) {
      for (const PointEntier& s : p.sommets) autour(s.y);
      autour(p.clip.haut);
      autour(p.clip.bas);
    }
    for (const Rectangle& r : rs) {
      autour(r.haut);
      autour(r.bas);
    }
    for (std::int64_t k = 0; k < 64; ++k) rangs.insert(haut + (bas - haut) * k / 64);
  }
  // At most about 256 of them, evenly picked, to keep each run short.
  std::vector<std::int64_t> choisis;
  const std::size_t pas = rangs.size() / 256 + 1;
  std::size_t i = 0;
  for (const std::int64_t y : rangs)
    if (i++ % pas == 0) choisis.push_back(y);
  return choisis;
}

// Checks every cell of the checked rows within [gauche, droite) against the
// model's row, ligneModele(y), of the cells gauche..droite - 1.
template <class Modele>
void Compare(const Region& r, const std::vector<Polygone>& ps, std::int64_t gauche,
             std::int64_t droite, std::int64_t haut, std::int64_t bas, Modele ligneModele) {
  const std::vector<Rectangle> rs = r.Rectangles();
  VerifieForme(rs);
  for (const Rectangle& q : rs) VERIFIE(gauche <= q.gauche && q.droite <= droite && haut <= q.haut && q.bas <= bas);
  for (const std::int64_t y : Rangs(haut, bas, ps, rs)) {
    std::vector<bool> ligne(static_cast<std::size_t>(droite - gauche), false);
    // Bands come by increasing y: the rectangles of row y follow the first one that ends below it.
    const auto debut = std::ranges::partition_point(rs, [y](const Rectangle& q) { return q.bas <= y; });
    for (auto q = debut; q != rs.end() && q->haut <= y; ++q)
      for (std::int64_t x = q->gauche; x < q->droite; ++x) ligne[static_cast<std::size_t>(x - gauche)] = true;
    VERIFIE(ligne == ligneModele(y));
  }
}

Rectangle Boite(const std::vector<PointEntier>& sommets) {
  Rectangle b{INT32_MAX, INT32_MAX, INT32_MIN, INT32_MIN};
  for (const PointEntier& s : sommets) {
    b.gauche = std::min(b.gauche, s.x);
    b.haut = std::min(b.haut, s.y);
    b.droite = std::max(b.droite, s.x);
    b.bas = std::max(b.bas, s.y);
  }
  return b;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  Lecteur l(data, size);
  std::vector<Polygone> ps;
  while (!l.Fini() && ps.size() < 5) {
    Polygone p;
    const std::size_t n = 1 + l.Octet() % 8;
    for (std::size_t k = 0; k < n; ++k) {
      const std::int32_t x = l.Nombre();
      p.sommets.push_back({x, l.Nombre()});
    }
    p.clip = Clip(l.Nombre());
    ps.push_back(std::move(p));
  }
  if (ps.empty()) return 0;

  // Rows of all clips together; x always within 0..100.
  std::int64_t haut = INT64_MAX, bas = INT64_MIN;
  for (const Polygone& p : ps) {
    haut = std::min<std::int64_t>(haut, p.clip.haut);
    bas = std::max<std::int64_t>(bas, p.clip.bas);
  }

  Lignes modele;
  std::vector<Region> regions;
  for (const Polygone& p : ps) {
    regions.push_back(Region::DepuisPolygone(p.sommets, p.clip));
    Compare(regions.back(), {p}, 0, 100, p.clip.haut, p.clip.bas,
            [&](std::int64_t y) { return modele.Ligne(p, y); });
  }
  const auto combine = [&](std::span<const Polygone> lesquels, bool tous) {
    return [&, lesquels, tous](std::int64_t y) {
      std::vector<bool> ligne(100, tous);
      for (const Polygone& p : lesquels) {
        const std::vector<bool>& de = modele.Ligne(p, y);
        for (std::size_t x = 0; x < 100; ++x) ligne[x] = tous ? ligne[x] && de[x] : ligne[x] || de[x];
      }
      return ligne;
    };
  };

  Region u = regions[0];
  for (std::size_t i = 1; i < regions.size(); ++i) u.Unit(regions[i]);
  Compare(u, ps, 0, 100, haut, bas, combine(ps, false));

  if (ps.size() >= 2) {
    Region inter = regions[0];
    inter.Intersecte(regions[1]);
    Compare(inter, ps, 0, 100, haut, bas, combine(std::span(ps).first(2), true));
  }

  // Without a clip the polygon stays within its vertices' box; checked where that box is narrow.
  const Rectangle b = Boite(ps[0].sommets);
  if (std::int64_t{b.droite} - b.gauche <= 300) {
    const Region libre = Region::DepuisPolygone(ps[0].sommets);
    Compare(libre, {ps[0]}, b.gauche, b.droite, b.haut, b.bas,
            [&](std::int64_t y) {
              std::vector<bool> ligne;
              for (std::int64_t x = b.gauche; x < b.droite; ++x) ligne.push_back(DansPolygone(ps[0].sommets, x, y));
              return ligne;
            });
  }
  return 0;
}
