// The lenient number reader and the field splitter of the description file.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace nebbix {

// Reads a text as a zero-or-positive number: its digits, with the first "." or
// "," as the decimal point; every other character (signs, blanks, letters,
// later separators) is ignored. The empty text reads 0. Never depends on the
// locale. Throws ErreurDebordement when the value exceeds the double range.
double TexteVersReel(std::string_view texte);

// The integer a text reads as: TexteVersReel truncated toward zero by Tronque
// (ErreurOperationFlottante outside the 32-bit range).
std::int32_t EntierDuTexte(std::string_view texte);

// Cuts texte at every ";" into champs.size() fields, trimmed of leading and
// trailing characters of code 32 or less; fields beyond the last are dropped,
// missing fields are empty.
void DecoupeChamps(std::string_view texte, std::span<std::string> champs);

// The first NbChamps fields of a value line, as DecoupeChamps cuts them, each
// read by TexteVersReel: cut and read in one pass. A field whose number takes
// the long road is read only when asked for, so that an error it raises comes
// where the field is used. The fields are read where the text lies: it must
// outlive them.
class ChampsNumeriques {
 public:
  static constexpr std::size_t NbChamps = 10;
  explicit ChampsNumeriques(std::string_view texte);
  double Reel(std::size_t k) const;  // TexteVersReel of field k

 private:
  // Every element is set by the constructor: nothing is cleared first.
  std::string_view texte_;
  std::array<std::size_t, NbChamps> debuts_;
  std::array<std::size_t, NbChamps> fins_;
  std::array<double, NbChamps> valeurs_;
  std::array<bool, NbChamps> directs_;
};

}  // namespace nebbix
