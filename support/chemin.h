// Paths of description files.
#pragma once

#include <string>
#include <string_view>

namespace nebbix {

// The full path: a relative path is resolved against the current directory,
// then "." and ".." segments and repeated separators are folded lexically.
std::string CheminComplet(std::string_view chemin);

// True when the path, links followed, names a regular file.
bool EstFichierRegulier(const std::string& chemin);

}  // namespace nebbix
