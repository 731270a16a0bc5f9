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
  };

  std::vector<Nom> sections;  // [0] is the unnamed section of the lines before the first section line
  std::vector<Cle> cles;
  std::vector<std::uint32_t> tableSections;  // open addressing: index + 1, 0 when free
  std::vector<std::uint32_t> tableCles;

  static std::uint32_t HacheCle(std::uint32_t hacheNom, std::uint32_t section) {
    return hacheNom ^ (section * 0x9E3779B1u);
  }

  static std::vector<std::uint32_t> Table(std::size_t nombre) {
    return std::vector<std::uint32_t>(std::bit_ceil(nombre * 2 + 2), 0);
  }

  // The entry of table whose element answers pareil, or its free place.
  template <class Table, class Pareil>
  static auto& Place(Table& table, std::uint32_t hache, Pareil pareil) {
    const std::size_t masque = table.size() - 1;
    for (std::size_t i = hache & masque;; i = (i + 1) & masque)
      if (table[i] == 0 || pareil(table[i] - 1)) return table[i];
  }

  explicit Index(std::string_view texte) {
    const auto nom = [&](std::string_view n) {
      return Nom{static_cast<std::uint32_t>(n.data() - texte.data()),
                 static_cast<std::uint32_t>(n.size()), HacheNom(n)};
    };
    // First every line; the section of a key is counted among all section lines.
    std::vector<Nom> lignesSection{Nom{0, 0, HacheNom({})}};
    cles.reserve(texte.size() / 16 + 4);  // about one key per line of 16 bytes, to grow rarely
    profil::Lignes lignes(texte);
    profil::Ligne l;
    while (lignes.Suivante(l)) {
      if (l.genre == profil::Genre::Section) {
        lignesSection.push_back(nom(l.nom));
      } else if (l.genre == profil::Genre::Cle) {
        cles.push_back(Cle{nom(l.nom), static_cast<std::uint32_t>(lignesSection.size() - 1),
                           l.egal == profil::Ligne::npos ? Aucun : static_cast<std::uint32_t>(l.egal),
                           static_cast<std::uint32_t>(l.fin)});
      }
    }
    // Then the first section of each name; the keys of later ones are dropped.
    std::vector<std::uint32_t> retenue(lignesSection.size(), Aucun);
    tableSections = Table(lignesSection.size());
    for (std::uint32_t i = 0; i < lignesSection.size(); ++i) {
      const Nom& s = lignesSection[i];
      std::uint32_t& place = Place(tableSections, s.hache, [&](std::uint32_t j) {
        return sections[j].hache == s.hache && MemeNom(sections[j].Dans(texte), s.Dans(texte));
      });
      if (place != 0) continue;
      retenue[i] = static_cast<std::uint32_t>(sections.size());
      place = retenue[i] + 1;
      sections.push_back(s);
    }
    // Then the first key of each name in its section.
    std::size_t gardees = 0;
    tableCles = Table(cles.size());
    for (std::size_t i = 0; i < cles.size(); ++i) {
      Cle c = cles[i];
      if (retenue[c.section] == Aucun) continue;
      c.section = retenue[c.section];
      const std::uint32_t hache = HacheCle(c.nom.hache, c.section);
      std::uint32_t& place = Place(tableCles, hache, [&](std::uint32_t j) {
        return cles[j].section == c.section && cles[j].nom.hache == c.nom.hache &&
               MemeNom(cles[j].nom.Dans(texte), c.nom.Dans(texte));
      });
      if (place != 0) continue;
      cles[gardees] = c;
      place = static_cast<std::uint32_t>(++gardees);
    }
    cles.resize(gardees);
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
    const std::uint32_t s = Place(tableSections, hacheSection, [&](std::uint32_t j) {
      return sections[j].hache == hacheSection && MemeNom(sections[j].Dans(texte), section);
    });
    if (s == 0) return {};
    const std::uint32_t hacheNom = HacheNom(cle);
    const std::uint32_t k = Place(tableCles, HacheCle(hacheNom, s - 1), [&](std::uint32_t j) {
      return cles[j].section == s - 1 && cles[j].nom.hache == hacheNom &&
             MemeNom(cles[j].nom.Dans(texte), cle);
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

std::string LitCle(const std::string& fichier, std::string_view section, std::string_view cle) {
  return std::string(Profil::Lit(fichier).LitCle(section, cle));
}

}  // namespace nebbix
