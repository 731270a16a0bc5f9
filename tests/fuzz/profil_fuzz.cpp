// The profile reader and the key writer on arbitrary bytes.
//
// Every section and key name that the bytes seem to hold is read back: a value
// is at most 1023 characters and never spans a line. Then the default output
// axis is written into the bytes: reading it back gives "Out1", and every
// other key reads as before.
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "support/profil.h"
#include "support/profil_ecriture.h"
#include "support/profil_lignes.h"
#include "verifie.h"

namespace {

using Paire = std::pair<std::string, std::string>;

// Names that look like sections and keys, found by a plain scan of the lines;
// at most a few dozen of each, plus the ones the library asks for.
std::vector<Paire> NomsProbables(std::string_view octets) {
  std::vector<std::string> sections{"Param", "AxesIN", "Modele Expert", ""};
  std::vector<std::string> cles{"AxeOUT", "Nb", "1", "Intitule"};
  std::size_t debut = 0;
  while (debut < octets.size() && sections.size() + cles.size() < 64) {
    std::size_t fin = octets.find_first_of("\r\n", debut);
    if (fin == std::string_view::npos) fin = octets.size();
    const std::string_view ligne = octets.substr(debut, fin - debut);
    const std::size_t ouvre = ligne.find('[');
    const std::size_t ferme = ligne.find(']');
    if (ouvre != std::string_view::npos && ferme != std::string_view::npos && ouvre < ferme) {
      sections.emplace_back(ligne.substr(ouvre + 1, ferme - ouvre - 1));
    } else {
      cles.emplace_back(ligne.substr(0, ligne.find('=')));
    }
    debut = fin + 1;
  }
  std::vector<Paire> paires;
  for (const auto& s : sections)
    for (const auto& c : cles) paires.emplace_back(s, c);
  return paires;
}

// The pair the writer sets: names match trimmed of blanks and tabs, ignoring
// the case of ASCII letters.
bool EstParamAxeOut(const Paire& p) {
  return nebbix::profil::MemeNom(nebbix::profil::SansBlancs(p.first), "Param") &&
         nebbix::profil::MemeNom(nebbix::profil::SansBlancs(p.second), "AxeOUT");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string octets(reinterpret_cast<const char*>(data), size);
  const nebbix::Profil avant(octets);
  const std::vector<Paire> paires = NomsProbables(octets);
  std::vector<std::string> valeurs;
  for (const auto& [section, cle] : paires) {
    const std::string_view v = avant.LitCle(section, cle);
    VERIFIE(v.size() <= 1023);
    VERIFIE(v.find_first_of("\r\n") == std::string_view::npos);
    valeurs.emplace_back(v);
  }

  std::string ecrits;
  try {
    ecrits = nebbix::ContenuAvecCle(octets, "Param", "AxeOUT", "Out1");
  } catch (const std::invalid_argument&) {
    return 0;  // a UTF-16 text with a stray last byte: the write is refused
  }
  const nebbix::Profil apres(ecrits);
  VERIFIE(apres.LitCle("Param", "AxeOUT") == "Out1");
  for (std::size_t i = 0; i < paires.size(); ++i) {
    if (EstParamAxeOut(paires[i])) continue;
    VERIFIE(apres.LitCle(paires[i].first, paires[i].second) == valeurs[i]);
  }
  return 0;
}
