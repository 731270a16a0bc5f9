#include "support/profil.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "support/encodage.h"
#include "support/fichier.h"
#include "support/profil_lignes.h"

namespace nebbix {

using profil::HacheNom;
using profil::MemeNom;
using profil::SansBlancs;

// Sections and keys of the text, found by hash: only the first section of
// each name and the first key of each name in it are kept, so that a lookup
// gives what a reader going from the top would find first. Names are kept as
// offsets into the text, which may move with its snapshot.
struct Profil::Index {
  static constexpr std::uint32_t Aucun = std::numeric_limits<std::uint32_t>::max();

  struct Nom {
    std::uint32_t debut = 0;
    std::uint32_t longueur = 0;
    std::uint32_t hache = 0;
    std::string_view Dans(std::string_view texte) const { return texte.substr(debut, longueur); }
  };
  struct Cle {
    Nom nom;
    std::uint32_t section = 0;  // index in sections
    std::uint32_t egal = 0;     // offset of "=", Aucun for a line without one
    std::uint32_t fin = 0;      // end of the line's text
    std::uint32_t hache = 0;    // of the name and the section
  };

  // Open addressing with linear probing: index + 1 of an element, 0 when free.
  class Table {
   public:
    explicit Table(std::size_t capacite) : cases_(std::bit_ceil(std::max<std::size_t>(capacite, 8)), 0) {}

    // The case of the element that pareil accepts, or the free case where it would go.
    template <class Pareil>
    std::uint32_t& Case(std::uint32_t hache, Pareil pareil) {
      return cases_[Indice(hache, pareil)];
    }
    template <class Pareil>
    std::uint32_t Trouve(std::uint32_t hache, Pareil pareil) const {
      return cases_[Indice(hache, pareil)];
    }
    // Keeps at most half of the cases taken; hacheDe(i) gives the hash of element i.
    template <class HacheDe>
    void Reserve(std::size_t elements, HacheDe hacheDe) {
      if (elements * 2 < cases_.size()) return;
      cases_.assign(cases_.size() * 2, 0);
      for (std::uint32_t i = 0; i < elements; ++i) Case(hacheDe(i), [](std::uint32_t) { return false; }) = i + 1;
    }

   private:
    template <class Pareil>
    std::size_t Indice(std::uint32_t hache, Pareil pareil) const {
      const std::size_t masque = cases_.size() - 1;
      for (std::size_t i = hache & masque;; i = (i + 1) & masque)
        if (cases_[i] == 0 || pareil(cases_[i] - 1)) return i;
    }

    std::vector<std::uint32_t> cases_;
  };

  std::vector<Nom> sections;  // [0] is the unnamed section of the lines before the first section line
  std::vector<Cle> cles;
  Table tableSections{16};
  Table tableCles;

  static std::uint32_t HacheCle(std::uint32_t hacheNom, std::uint32_t section) {
    return hacheNom ^ (section * 0x9E3779B1u);
  }

  explicit Index(std::string_view texte) : tableCles(texte.size() / 8) {
    const auto offset = [&](std::size_t i) { return static_cast<std::uint32_t>(i); };
    const auto nom = [&](const profil::Ligne& l) {
      return Nom{offset(l.nom.data() - texte.data()), offset(l.nom.size()), l.hache};
    };
    cles.reserve(texte.size() / 16 + 4);  // about one key per 16 bytes, to grow rarely
    sections.push_back(Nom{0, 0, profil::HacheNom({})});
    tableSections.Case(profil::HacheNom({}), [](std::uint32_t) { return false; }) = 1;
    std::uint32_t courante = 0;  // Aucun in a later section of a name already met

    profil::Lignes lignes(texte);
    profil::Ligne l;
    while (lignes.Suivante(l)) {
      if (l.genre == profil::Genre::Section) {
        tableSections.Reserve(sections.size(), [&](std::uint32_t i) { return sections[i].hache; });
        std::uint32_t& place = tableSections.Case(l.hache, [&](std::uint32_t j) {
          return sections[j].hache == l.hache && MemeNom(sections[j].Dans(texte), l.nom);
        });
        courante = place != 0 ? Aucun : offset(sections.size());
        if (place == 0) {
          place = courante + 1;
          sections.push_back(nom(l));
        }
      } else if (l.genre == profil::Genre::Cle && courante != Aucun) {
        tableCles.Reserve(cles.size(), [&](std::uint32_t i) { return cles[i].hache; });
        const std::uint32_t hache = HacheCle(l.hache, courante);
        std::uint32_t& place = tableCles.Case(hache, [&](std::uint32_t j) {
          return cles[j].hache == hache && cles[j].section == courante &&
                 MemeNom(cles[j].nom.Dans(texte), l.nom);
        });
        if (place != 0) continue;
        place = offset(cles.size() + 1);
        cles.push_back(Cle{nom(l), courante, l.egal == profil::Ligne::npos ? Aucun : offset(l.egal),
                           offset(l.fin), hache});
      }
    }
  }

  // The numbers of 1..n whose decimal text, as written by a program (no sign,
  // blank or leading zero), names a key of the section with a non-empty value.
  // One pass over the keys: the cost follows the file, not n.
  std::vector<std::int32_t> Numeros(std::string_view texte, std::string_view section, std::int32_t n) const {
    std::vector<std::int32_t> numeros;
    section = SansBlancs(section);
    std::uint32_t s = 0;
    while (s < sections.size() && !MemeNom(sections[s].Dans(texte), section)) ++s;
    for (const Cle& c : cles) {
      if (c.section != s || c.egal == Aucun) continue;
      const std::string_view nom = c.nom.Dans(texte);
      if (nom.empty() || nom.size() > 10 || nom[0] == '0') continue;
      std::int64_t k = 0;
      for (const char chiffre : nom) {
        if (chiffre < '0' || chiffre > '9') {
          k = -1;
          break;
        }
        k = k * 10 + (chiffre - '0');
      }
      if (k < 1 || k > n || profil::ValeurLue(texte.substr(c.egal + 1, c.fin - c.egal - 1)).empty()) continue;
      numeros.push_back(static_cast<std::int32_t>(k));
    }
    std::sort(numeros.begin(), numeros.end());
    return numeros;
  }

  std::string_view Valeur(std::string_view texte, std::string_view section, std::string_view cle) const {
    section = SansBlancs(section);
    cle = SansBlancs(cle);
    const std::uint32_t hacheSection = HacheNom(section);
    const std::uint32_t s = tableSections.Trouve(hacheSection, [&](std::uint32_t j) {
      return sections[j].hache == hacheSection && MemeNom(sections[j].Dans(texte), section);
    });
    if (s == 0) return {};
    const std::uint32_t hache = HacheCle(HacheNom(cle), s - 1);
    const std::uint32_t k = tableCles.Trouve(hache, [&](std::uint32_t j) {
      return cles[j].hache == hache && cles[j].section == s - 1 && MemeNom(cles[j].nom.Dans(texte), cle);
    });
    if (k == 0) return {};
    const Cle& c = cles[k - 1];
    if (c.egal == Aucun) return {};
    return profil::ValeurLue(texte.substr(c.egal + 1, c.fin - c.egal - 1));
  }
};

namespace {

// The text of a file in code page 1252, decoded when a byte-order mark announces Unicode.
std::string EnAnsi(std::string contenu) {
  const Encodage encodage = EncodageDe(contenu);
  return encodage == Encodage::Ansi ? std::move(contenu) : VersAnsi(contenu, encodage);
}

}  // namespace

Profil::Profil(std::string contenu) : contenu_(EnAnsi(std::move(contenu))) {
  // Offsets are 32-bit: a text beyond 4 GiB reads as empty.
  if (contenu_.size() < Index::Aucun) index_ = new Index(contenu_);
}

Profil Profil::Lit(const std::string& fichier) {
  std::string contenu;
  if (LitFichier(fichier, contenu) != Lecture::Lu) contenu.clear();
  return Profil(std::move(contenu));
}

Profil::Profil(Profil&& autre) noexcept
    : contenu_(std::move(autre.contenu_)), index_(std::exchange(autre.index_, nullptr)) {}

Profil& Profil::operator=(Profil&& autre) noexcept {
  if (this != &autre) {
    delete index_;
    contenu_ = std::move(autre.contenu_);
    index_ = std::exchange(autre.index_, nullptr);
  }
  return *this;
}

Profil::~Profil() { delete index_; }

std::string_view Profil::LitCle(std::string_view section, std::string_view cle) const {
  return index_ ? index_->Valeur(contenu_, section, cle) : std::string_view();
}

std::vector<std::int32_t> Profil::ClesNumerotees(std::string_view section, std::int32_t n) const {
  std::vector<std::int32_t> numeros;
  if (n <= 0 || !index_) return numeros;
  // A small n is asked key by key, as a reader going through 1..n would.
  constexpr std::int32_t Petit = 4096;
  if (n > Petit) return index_->Numeros(contenu_, section, n);
  for (std::int32_t k = 1; k <= n; ++k)
    if (!index_->Valeur(contenu_, section, std::to_string(k)).empty()) numeros.push_back(k);
  return numeros;
}

// One key needs no index: the text is read from the top until the key is found.
std::string LitCle(const std::string& fichier, std::string_view section, std::string_view cle) {
  std::string contenu;
  if (LitFichier(fichier, contenu) != Lecture::Lu) return std::string();
  const std::string texte = EnAnsi(std::move(contenu));
  const profil::Emplacement e = profil::Cherche(texte, SansBlancs(section), SansBlancs(cle));
  return e.cle ? std::string(e.ligne.Valeur(texte)) : std::string();
}

}  // namespace nebbix
