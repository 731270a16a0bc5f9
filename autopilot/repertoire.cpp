/*
 * Reads the /proc/self/exe link to find the running program and keeps its path up to the last
 * slash. Any error reading the link gives an empty string.
 */
#include "autopilot/repertoire.h"

#include <filesystem>
#include <system_error>

namespace virelo {

std::string RepertoireDe(std::string_view chemin) {
  const auto fin = chemin.rfind('/');
  if (fin == std::string_view::npos) return {};
  return std::string(chemin.substr(0, fin + 1));
}

std::string RepertoireProgramme() {
  std::error_code erreur;
  const auto programme = std::filesystem::read_symlink("/proc/self/exe", erreur);
  return erreur ? std::string() : RepertoireDe(programme.string());
}

}  // namespace virelo
