// The lenient number reader and the field splitter of the description file.
#pragma once

#include <span>
#include <string>
#include <string_view>

namespace nebbix {

// Reads a text as a zero-or-positive number: its digits, with the first "." or
// "," as the decimal point; every other character (signs, blanks, letters,
// later separators) is ignored. The empty text reads 0. Never depends on the
// locale. Throws ErreurDebordement when the value exceeds the double range.
double TexteVersReel(std::string_view texte);

// Cuts texte at every ";" into champs.size() fields, trimmed of leading and
// trailing characters of code 32 or less; fields beyond the last are dropped,
// missing fields are empty.
void DecoupeChamps(std::string_view texte, std::span<std::string> champs);
// The same fields as views into texte, without copying.
void DecoupeChamps(std::string_view texte, std::span<std::string_view> champs);

}  // namespace nebbix
