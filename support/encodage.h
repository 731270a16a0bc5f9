// The encodings of a profile file: code page 1252 bytes as they are, or a
// Unicode text announced by its byte-order mark. Everything above this layer
// speaks code page 1252.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace nebbix {

enum class Encodage { Ansi, Utf8, Utf16LE, Utf16BE };

// The encoding that the first bytes announce; longueurMarque receives the
// length of the byte-order mark (0 for Ansi).
Encodage EncodageDe(std::string_view octets, std::size_t* longueurMarque = nullptr);

// The text after the mark in code page 1252, "?" for every character that it
// lacks or that is malformed. When origines is given, it receives for each
// byte of the result the offset in octets of the character it comes from,
// followed by octets.size().
std::string VersAnsi(std::string_view octets, Encodage encodage,
                     std::vector<std::uint32_t>* origines = nullptr);

// A code page 1252 text in the given encoding, without a mark.
std::string DepuisAnsi(std::string_view ansi, Encodage encodage);

}  // namespace nebbix
