// Full paths and file checks on Windows, through the system's own full-path
// service. File names are bytes in the ANSI code page.
#include "support/chemin.h"

#include "support/systeme_windows.h"

namespace nebbix {
namespace {

// A name in the device namespace ("\\.\NUL" is what "C:\x\NUL" expands to).
bool EstPeripherique(std::string_view chemin) {
  return chemin.starts_with("\\\\.\\") || chemin.starts_with("//./");
}

}  // namespace

std::string CheminComplet(std::string_view chemin) {
  if (chemin.empty()) return std::string();
  const std::string texte(chemin);
  // Asked for the size first, then filled; again if the current directory
  // changed in between and the path grew.
  std::string complet;
  DWORD besoin = ::GetFullPathNameA(texte.c_str(), 0, nullptr, nullptr);
  while (besoin > 0) {
    complet.resize(besoin);
    const DWORD n = ::GetFullPathNameA(texte.c_str(), besoin, complet.data(), nullptr);
    if (n < besoin) {
      complet.resize(n);
      return complet;
    }
    besoin = n;
  }
  return std::string();
}

bool EstFichierRegulier(const std::string& chemin) {
  if (chemin.empty() || EstPeripherique(chemin)) return false;
  const DWORD attributs = ::GetFileAttributesA(chemin.c_str());
  return attributs != INVALID_FILE_ATTRIBUTES &&
         (attributs & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_DEVICE)) == 0;
}

}  // namespace nebbix
