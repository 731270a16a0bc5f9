// The lines of a profile text as the reader and the writer both see them.
//
// A line ends at CR LF, LF or CR, or at the end of the text. After leading
// blanks, a line starting with "[" and holding a "]" is a section line (the
// name lies between them, text after "]" is ignored); any other non-blank
// line is a key line (the name runs to the first "=", or is the whole line
// when there is none). There are no comments. Names are trimmed of blanks and
// tabs and compared whole, ignoring the case of ASCII letters only.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace nebbix::profil {

inline bool EstBlanc(char c) { return c == ' ' || c == '\t'; }

inline char MinusculeAscii(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + ('a' - 'A')) : c; }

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

// FNV-1a of the ASCII-lowercased name, so that equal names hash alike.
inline std::uint32_t HacheNom(std::string_view nom) {
  std::uint32_t h = 2166136261u;
  for (const char c : nom) {
    h ^= static_cast<unsigned char>(MinusculeAscii(c));
    h *= 16777619u;
  }
  return h;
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

enum class Genre : std::uint8_t { Vide, Section, Cle };

struct Ligne {
  Genre genre = Genre::Vide;
  std::size_t debut = 0;            // first byte of the line
  std::size_t fin = 0;              // end of its text, before the line end
  std::size_t suite = 0;            // first byte of the next line
  std::size_t egal = npos;          // the first "=" of a key line, npos when none
  std::string_view nom;             // trimmed name of a section or key line, inside the text
  static constexpr std::size_t npos = std::string_view::npos;

  bool AFinDeLigne() const { return suite > fin; }
  std::string_view Valeur(std::string_view texte) const {
    return egal == npos ? std::string_view() : ValeurLue(texte.substr(egal + 1, fin - egal - 1));
  }
};

// Walks the lines of a text, one at a time.
class Lignes {
 public:
  explicit Lignes(std::string_view texte) : texte_(texte) {}

  bool Suivante(Ligne& l) {
    const char* p = texte_.data();
    const std::size_t n = texte_.size();
    std::size_t i = position_;
    if (i >= n) return false;
    l = Ligne();
    l.debut = i;
    for (; i < n; ++i) {
      const char c = p[i];
      if (c == '\n' || c == '\r') break;
      if (c == '=' && l.egal == Ligne::npos) l.egal = i;
    }
    l.fin = i;
    if (i < n) i += (p[i] == '\r' && i + 1 < n && p[i + 1] == '\n') ? 2 : 1;
    l.suite = position_ = i;

    std::size_t s = l.debut;
    while (s < l.fin && EstBlanc(p[s])) ++s;
    if (s == l.fin) return true;
    if (p[s] == '[') {
      const std::string_view entre = texte_.substr(s + 1, l.fin - s - 1);
      const std::size_t ferme = entre.find(']');
      if (ferme != std::string_view::npos) {
        l.genre = Genre::Section;
        l.egal = Ligne::npos;
        l.nom = SansBlancs(entre.substr(0, ferme));
        return true;
      }
    }
    l.genre = Genre::Cle;
    l.nom = SansBlancs(texte_.substr(s, (l.egal == Ligne::npos ? l.fin : l.egal) - s));
    return true;
  }

 private:
  std::string_view texte_;
  std::size_t position_ = 0;
};

}  // namespace nebbix::profil
