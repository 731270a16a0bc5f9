/*
 * Makes full paths lexically, reading only the current directory, and tests through stat whether a
 * path names a regular file.
 */
#include "support/chemin.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <vector>

namespace nebbix {
namespace {

// The current directory, or the empty text when it has none (removed meanwhile).
std::string RepertoireCourant() {
  std::string tampon(256, '\0');
  // getcwd fails with ERANGE while the buffer is too small, so the buffer doubles until it fits;
  // any other failure gives the empty text.
  while (::getcwd(tampon.data(), tampon.size()) == nullptr) {
    if (errno != ERANGE) return std::string();
    tampon.resize(tampon.size() * 2);
  }
  tampon.resize(tampon.find('\0'));
  return tampon;
}

}  // namespace

bool EstFichierRegulier(const std::string& chemin) {
  struct stat st {};
  return ::stat(chemin.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

namespace {

// An absolute path without empty, "." or ".." segments (but for a final "/")
// is already folded.
bool DejaComplet(std::string_view chemin) {
  if (chemin.empty() || chemin.front() != '/') return false;
  std::size_t debut = 1;
  while (debut < chemin.size()) {
    std::size_t fin = chemin.find('/', debut);
    if (fin == std::string_view::npos) fin = chemin.size();
    const std::string_view partie = chemin.substr(debut, fin - debut);
    if (partie.empty() || partie == "." || partie == "..") return false;
    debut = fin + 1;
  }
  return true;
}

}  // namespace

std::string CheminComplet(std::string_view chemin) {
  if (chemin.empty()) return std::string();
  // An already folded absolute path is returned as is, skipping the split below; a final "/" is
  // allowed there.
  if (DejaComplet(chemin)) return std::string(chemin);
  std::string complet;
  // With an empty current directory the path starts at "/" and folds as if taken from the root.
  if (chemin.front() != '/') complet = RepertoireCourant() + '/';
  complet += chemin;

  // The parts are views into complet, which must stay unchanged until resultat is built.
  std::vector<std::string_view> parties;
  std::string_view reste = complet;
  while (!reste.empty()) {
    const std::size_t barre = reste.find('/');
    const std::string_view partie = reste.substr(0, barre);
    reste = barre == std::string_view::npos ? std::string_view() : reste.substr(barre + 1);
    if (partie.empty() || partie == ".") continue;
    if (partie == "..") {
      // A ".." at the root is dropped: with current directory /home, "x/../../y" gives /y.
      if (!parties.empty()) parties.pop_back();
      continue;
    }
    parties.push_back(partie);
  }

  std::string resultat;
  for (const std::string_view partie : parties) {
    resultat += '/';
    resultat += partie;
  }
  if (resultat.empty() || chemin.ends_with('/')) resultat += '/';
  return resultat;
}

}  // namespace nebbix
