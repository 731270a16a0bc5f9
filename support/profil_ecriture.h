// The edit behind EcritCle, on bytes in memory.
#pragma once

#include <string>
#include <string_view>

namespace nebbix {

// The bytes of a profile file (as they lie on disk, in code page 1252 or
// Unicode with a byte-order mark) once valeur is stored under key cle of
// section section: the first such key of the first such section gets the new
// value in place of the old; a missing key is added after the last non-blank
// line of its section; a missing section is added at the end. Added text
// follows the file's encoding and line ends; every other byte stays.
// Throws std::invalid_argument when text would have to go after the stray
// last byte of a UTF-16 file, where it would be read out of step.
std::string ContenuAvecCle(std::string_view octets, std::string_view section, std::string_view cle,
                           std::string_view valeur);

}  // namespace nebbix
