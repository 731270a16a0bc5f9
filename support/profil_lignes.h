// The lines of a profile text as the reader and the writer both see them.
//
// A line ends at CR LF, LF or CR, or at the end of the text. After leading
// blanks, a line starting with "[" and holding a "]" is a section line (the
// name lies between them, text after "]" is ignored); any other non-blank
// line is a key line (the name runs to the first "=", or is the whole line
// when there is none). There are no comments. Names are trimmed of blanks and
// tabs and compared whole, ignoring the case of ASCII letters only.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

namespace nebbix::profil {

inline bool EstBlanc(char c) { return c == ' ' || c == '\t'; }

inline unsigned char MinusculeAscii(char c) {
  return static_cast<unsigned char>(c >= 'A' && c <= 'Z' ? c + ('a' - 'A') : c);
}

// Eight bytes at a time: the scans below look at whole 64-bit words.
namespace mots {
constexpr std::uint64_t Uns = 0x0101010101010101u;
constexpr std::uint64_t Hauts = 0x8080808080808080u;
constexpr bool Permis = std::endian::native == std::endian::little;

inline std::uint64_t Mot(const char* p) {
  std::uint64_t m;
  std::memcpy(&m, p, sizeof m);
  return m;
}
// The high bit of each byte of mot equal to c; exact up to the first such byte.
inline std::uint64_t Egaux(std::uint64_t mot, char c) {
  const std::uint64_t x = mot ^ (Uns * static_cast<unsigned char>(c));
  return (x - Uns) & ~x & Hauts;
}
inline std::uint64_t Minuscules(std::uint64_t x) {
  const std::uint64_t sept = x & ~Hauts;
  const std::uint64_t depuisA = sept + Uns * (0x80 - 'A');
  const std::uint64_t apresZ = sept + Uns * (0x80 - 'Z' - 1);
  return x | ((depuisA & ~apresZ & ~x & Hauts) >> 2);
}
}  // namespace mots

inline std::string_view SansBlancs(std::string_view s) {
  std::size_t debut = 0;
  std::size_t fin = s.size();
  while (debut < fin && EstBlanc(s[debut])) ++debut;
  while (fin > debut && EstBlanc(s[fin - 1])) --fin;
  return s.substr(debut, fin - debut);
}

inline bool MemeNom(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (MinusculeAscii(a[i]) != MinusculeAscii(b[i])) return false;
  return true;
}

// A hash of the ASCII-lowercased name, so that equal names hash alike.
inline std::uint32_t HacheNom(std::string_view nom) {
  constexpr std::uint64_t K = 0x9E3779B97F4A7C15u;
  const char* p = nom.data();
  const std::size_t n = nom.size();
  std::uint64_t h = K ^ n;
  std::size_t i = 0;
  for (; i + 8 <= n; i += 8) h = (h ^ mots::Minuscules(mots::Mot(p + i))) * K, h ^= h >> 29;
  if (i < n) {
    std::uint64_t reste = 0;
    for (std::size_t k = 0; i + k < n; ++k) reste |= std::uint64_t{static_cast<unsigned char>(p[i + k])} << (8 * k);
    h = (h ^ mots::Minuscules(reste)) * K;
  }
  h ^= h >> 32;
  return static_cast<std::uint32_t>(h * K >> 32);
}

// What a key line's value reads as: trimmed, one pair of matching quotes
// removed, at most 1023 characters.
inline std::string_view ValeurLue(std::string_view brute) {
  constexpr std::size_t LongueurMax = 1023;
  std::string_view v = SansBlancs(brute);
  if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front())
    v = v.substr(1, v.size() - 2);
  return v.substr(0, LongueurMax);
}

// The value of a key line of texte whose "=" stands at egal and whose text
// ends at fin.
inline std::string_view ValeurApresEgal(std::string_view texte, std::size_t egal, std::size_t fin) {
  return ValeurLue(texte.substr(egal + 1, fin - egal - 1));
}

// The next CR or LF of texte from i, or "=" too when egal says so; the
// size of texte when there is none.
inline std::size_t FinDeLigne(std::string_view texte, std::size_t i, bool egal) {
  const char* p = texte.data();
  const std::size_t n = texte.size();
  for (; mots::Permis && i + 8 <= n; i += 8) {
    const std::uint64_t mot = mots::Mot(p + i);
    std::uint64_t fins = mots::Egaux(mot, '\n') | mots::Egaux(mot, '\r');
    if (egal) fins |= mots::Egaux(mot, '=');
    if (fins != 0) return i + static_cast<std::size_t>(std::countr_zero(fins)) / 8;
  }
  while (i < n && p[i] != '\n' && p[i] != '\r' && !(egal && p[i] == '=')) ++i;
  return i;
}

// The first byte of the line after the one whose text ends at fin: past its
// CR LF, LF or CR; the size of texte at its end.
inline std::size_t DebutLigneSuivante(std::string_view texte, std::size_t fin) {
  const std::size_t n = texte.size();
  if (fin >= n) return n;
  return fin + (texte[fin] == '\r' && fin + 1 < n && texte[fin + 1] == '\n' ? 2 : 1);
}

enum class Genre : std::uint8_t { Vide, Section, Cle };

struct Ligne {
  static constexpr std::size_t npos = std::string_view::npos;
  Genre genre = Genre::Vide;
  std::size_t debut = 0;            // first byte of the line
  std::size_t fin = 0;              // end of its text, before the line end
  std::size_t suite = 0;            // first byte of the next line
  std::size_t egal = npos;          // the first "=" of a key line, npos when none
  std::string_view nom;             // trimmed name of a section or key line, inside the text
  std::uint32_t hache = 0;          // HacheNom(nom)

  bool AFinDeLigne() const { return suite > fin; }
  std::string_view Valeur(std::string_view texte) const {
    return egal == npos ? std::string_view() : ValeurApresEgal(texte, egal, fin);
  }
};

// Walks the lines of a text, one at a time, in one pass over its bytes.
class Lignes {
 public:
  explicit Lignes(std::string_view texte) : texte_(texte) {}

  bool Suivante(Ligne& l) {
    const char* p = texte_.data();
    const std::size_t n = texte_.size();
    std::size_t i = position_;
    if (i >= n) return false;
    // Field by field: a whole-struct assignment here costs a store-forwarding stall.
    l.genre = Genre::Vide;
    l.debut = i;
    l.egal = Ligne::npos;
    l.nom = std::string_view();
    l.hache = 0;
    while (i < n && EstBlanc(p[i])) ++i;
    const std::size_t s = i;
    if (i < n && p[i] == '[') {
      i = Fin(i, false);
      const std::string_view entre = texte_.substr(s + 1, i - s - 1);
      const std::size_t ferme = entre.find(']');
      if (ferme != std::string_view::npos) {
        l.genre = Genre::Section;
        l.nom = SansBlancs(entre.substr(0, ferme));
        l.hache = HacheNom(l.nom);
        return Termine(l, i);
      }
      i = s;
    }
    i = Fin(s, true);
    std::size_t finNom = i;
    while (finNom > s && EstBlanc(p[finNom - 1])) --finNom;
    if (i < n && p[i] == '=') {
      l.egal = i;
      i = Fin(i + 1, false);
    } else if (i == s) {
      return Termine(l, i);  // a blank line
    }
    l.genre = Genre::Cle;
    l.nom = texte_.substr(s, finNom - s);
    l.hache = HacheNom(l.nom);
    return Termine(l, i);
  }

 private:
  std::size_t Fin(std::size_t i, bool egal) const { return FinDeLigne(texte_, i, egal); }

  bool Termine(Ligne& l, std::size_t fin) {
    l.fin = fin;
    l.suite = position_ = DebutLigneSuivante(texte_, fin);
    return true;
  }

  std::string_view texte_;
  std::size_t position_ = 0;
};

// Where a key stands: the first section of that name (the lines before any
// section line form the one with the empty name) and the first key of that
// name in it. Names are given trimmed.
struct Emplacement {
  bool section = false;          // the section exists
  bool cle = false;              // and the key in it, on line ligne
  Ligne ligne;
  std::size_t apresDerniere = 0;  // after the last non-blank line of the section
  bool derniereFinie = true;      // that line has its line end
};

inline Emplacement Cherche(std::string_view texte, std::string_view section, std::string_view cle) {
  const std::uint32_t hacheSection = HacheNom(section);
  const std::uint32_t hacheCle = HacheNom(cle);
  Emplacement e;
  bool dedans = e.section = section.empty();
  Lignes lignes(texte);
  Ligne& l = e.ligne;
  while (lignes.Suivante(l)) {
    if (l.genre == Genre::Section) {
      if (dedans) break;
      dedans = e.section = l.hache == hacheSection && MemeNom(l.nom, section);
    } else if (dedans && l.genre == Genre::Cle && l.hache == hacheCle && MemeNom(l.nom, cle)) {
      e.cle = true;
      return e;
    }
    if (dedans && l.genre != Genre::Vide) {
      e.apresDerniere = l.suite;
      e.derniereFinie = l.AFinDeLigne();
    }
  }
  return e;
}

}  // namespace nebbix::profil
