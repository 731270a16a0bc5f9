/*
 * Converts profile text between its stored encoding and code page 1252, one character at a time:
 * each decoded code point becomes exactly one 1252 byte, '?' when that page lacks it. Malformed
 * UTF-8 or UTF-16 decodes to U+FFFD, which also becomes '?'. The reverse direction writes each
 * 1252 byte as one UTF-8 sequence or one UTF-16 unit.
 */
#include "support/encodage.h"

#include <array>

namespace nebbix {
namespace {

// Characters of code page 1252 at 0x80..0x9F; the five unassigned bytes map
// to the control characters of the same value.
constexpr std::array<char32_t, 32> Cp1252Haut = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

constexpr char Inconnu = '?';

char VersCp1252(char32_t c) {
  // Below 0x80 and in 0xA0..0xFF, code page 1252 and Unicode agree, so the code point is the byte;
  // only 0x80..0x9F need the table, searched linearly, with the index giving the byte.
  if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) return static_cast<char>(c);
  for (std::size_t i = 0; i < Cp1252Haut.size(); ++i)
    if (Cp1252Haut[i] == c) return static_cast<char>(0x80 + i);
  return Inconnu;
}

char32_t DepuisCp1252(unsigned char b) {
  return b >= 0x80 && b < 0xA0 ? Cp1252Haut[b - 0x80] : b;
}

// One character of UTF-8 at octets[i]; longueur receives its byte count.
// A malformed sequence gives U+FFFD for its first byte.
char32_t LitUtf8(std::string_view o, std::size_t i, std::size_t& longueur) {
  const auto b = [&](std::size_t k) { return static_cast<unsigned char>(o[k]); };
  const unsigned char c = b(i);
  longueur = 1;
  if (c < 0x80) return c;
  std::size_t n = 0;
  char32_t v = 0;
  char32_t min = 0;
  // Lead bytes C0, C1 and F5..FF are refused outright. For example, C3 A9 gives n 1 and v 3, then
  // (3 << 6) | 0x29 = 0xE9, with longueur 2.
  if (c >= 0xC2 && c <= 0xDF) n = 1, v = c & 0x1F, min = 0x80;
  else if (c >= 0xE0 && c <= 0xEF) n = 2, v = c & 0x0F, min = 0x800;
  else if (c >= 0xF0 && c <= 0xF4) n = 3, v = c & 0x07, min = 0x10000;
  else return 0xFFFD;
  // On any failure longueur stays 1, so decoding resumes at the next byte; a truncated E2 82 at
  // the end yields two '?'.
  if (i + n >= o.size()) return 0xFFFD;
  for (std::size_t k = 1; k <= n; ++k) {
    if ((b(i + k) & 0xC0) != 0x80) return 0xFFFD;
    v = (v << 6) | (b(i + k) & 0x3F);
  }
  // Rejects overlong forms (below min), values past U+10FFFF and surrogate halves.
  if (v < min || v > 0x10FFFF || (v >= 0xD800 && v <= 0xDFFF)) return 0xFFFD;
  longueur = n + 1;
  return v;
}

char32_t LitUnite16(std::string_view o, std::size_t i, bool petitBoutiste) {
  const auto lo = static_cast<unsigned char>(o[petitBoutiste ? i : i + 1]);
  const auto hi = static_cast<unsigned char>(o[petitBoutiste ? i + 1 : i]);
  return static_cast<char32_t>(lo | (hi << 8));
}

// One character of UTF-16 at octets[i]; a surrogate pair counts as one, a
// lone surrogate or an odd last byte as U+FFFD.
char32_t LitUtf16(std::string_view o, std::size_t i, bool petitBoutiste, std::size_t& longueur) {
  longueur = 2;
  // An odd last byte consumes what is left, which ends the caller's loop.
  if (i + 1 >= o.size()) {
    longueur = o.size() - i;
    return 0xFFFD;
  }
  const char32_t u = LitUnite16(o, i, petitBoutiste);
  if (u < 0xD800 || u > 0xDFFF) return u;
  if (u <= 0xDBFF && i + 3 < o.size()) {
    const char32_t v = LitUnite16(o, i + 2, petitBoutiste);
    if (v >= 0xDC00 && v <= 0xDFFF) {
      longueur = 4;
      // For example, D83D then DE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600, which then
      // becomes '?'.
      return 0x10000 + ((u - 0xD800) << 10) + (v - 0xDC00);
    }
  }
  return 0xFFFD;
}

void EcritUtf8(char32_t c, std::string& sortie) {
  if (c < 0x80) {
    sortie.push_back(static_cast<char>(c));
  } else if (c < 0x800) {
    sortie.push_back(static_cast<char>(0xC0 | (c >> 6)));
    sortie.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  } else {
    // Three bytes at most suffice, because every value DepuisCp1252 returns is below 0x10000.
    sortie.push_back(static_cast<char>(0xE0 | (c >> 12)));
    sortie.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
    sortie.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  }
}

}  // namespace

Encodage EncodageDe(std::string_view octets, std::size_t* longueurMarque) {
  Encodage e = Encodage::Ansi;
  std::size_t n = 0;
  if (octets.starts_with("\xEF\xBB\xBF")) e = Encodage::Utf8, n = 3;
  else if (octets.starts_with("\xFF\xFE")) e = Encodage::Utf16LE, n = 2;
  else if (octets.starts_with("\xFE\xFF")) e = Encodage::Utf16BE, n = 2;
  if (longueurMarque) *longueurMarque = n;
  return e;
}

std::string VersAnsi(std::string_view octets, Encodage encodage, std::vector<std::uint32_t>* origines) {
  std::size_t i = 0;
  // The mark is skipped by detecting it anew, whatever encodage says.
  EncodageDe(octets, &i);
  std::string texte;
  texte.reserve(encodage == Encodage::Utf8 ? octets.size() : octets.size() / 2);
  if (origines) {
    origines->clear();
    // Leaves room for the closing octets.size() entry.
    origines->reserve(texte.capacity() + 1);
  }
  while (i < octets.size()) {
    std::size_t longueur = 1;
    const char32_t c = encodage == Encodage::Utf8
                           ? LitUtf8(octets, i, longueur)
                           : LitUtf16(octets, i, encodage == Encodage::Utf16LE, longueur);
    texte.push_back(VersCp1252(c));
    // Each character gives one byte of texte, so origines stays aligned with it byte for byte.
    if (origines) origines->push_back(static_cast<std::uint32_t>(i));
    i += longueur;
  }
  if (origines) origines->push_back(static_cast<std::uint32_t>(octets.size()));
  return texte;
}

std::string DepuisAnsi(std::string_view ansi, Encodage encodage) {
  if (encodage == Encodage::Ansi) return std::string(ansi);
  std::string sortie;
  sortie.reserve(ansi.size() * 2);
  for (const char b : ansi) {
    const char32_t c = DepuisCp1252(static_cast<unsigned char>(b));
    if (encodage == Encodage::Utf8) {
      EcritUtf8(c, sortie);
    } else {
      // Every code point here is below 0x10000, so one 16-bit unit, with no surrogate pair,
      // encodes it.
      const char lo = static_cast<char>(c & 0xFF);
      const char hi = static_cast<char>(c >> 8);
      sortie.push_back(encodage == Encodage::Utf16LE ? lo : hi);
      sortie.push_back(encodage == Encodage::Utf16LE ? hi : lo);
    }
  }
  return sortie;
}

}  // namespace nebbix
