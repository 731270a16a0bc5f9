// nebbix describe: the controller as the library loaded it.
#include <cstdio>
#include <string>

#include "tools/commun.h"
#include "tools/sous_commandes.h"

namespace nebbix::outils {

namespace {

void Aide(std::FILE* flux) {
  std::fprintf(flux,
               "usage: nebbix describe FILE\n"
               "\n"
               "Prints the controller as the library loads it: its title, the aggregation of\n"
               "premises, the active expert model, and every axis with its values and shapes\n"
               "(lines the loader skips do not appear; 'nebbix check' says why). The file is\n"
               "not written, even when it lacks \"AxeOUT\".\n"
               "\n"
               "exit status: 0 described; 1 the library raised an error; 2 bad arguments or\n"
               "no readable file.\n");
}

// Prints the header with a plural-aware count, then one line per value: its integer id, its shape
// text and the height of its fuzzy number.
void Axe(const char* role, const TGrandeurFloue& axe) {
  std::printf("%s: %s (%zu value%s)\n", role, axe.Intitule.empty() ? "(no name)" : axe.Intitule.c_str(),
              axe.Valeurs.size(), axe.Valeurs.size() == 1 ? "" : "s");
  for (const TValeurFloue& v : axe.Valeurs) {
    std::printf("  %2d  %s  height %s\n", EntierDepuisId(v.Id), FormeTexte(*v.Nombre).c_str(),
                Reel(v.Nombre->GetHauteur()).c_str());
  }
}

}  // namespace

int Describe(std::span<const std::string_view> arguments) {
  if (DemandeAide(arguments)) {
    Aide(stdout);
    return kSortieOk;
  }
  // Help is checked before the argument count, so 'describe a b -h' prints help rather than an
  // error.
  if (arguments.size() != 1) return ErreurUsage("describe", "expected one FILE");
  return SurControleur("describe", arguments[0], [](const ControleurCharge& charge) {
    const TControleurFlou& c = charge.C();
    const Profil& f = charge.fichier;
    std::printf("file: %s\n", charge.chemin.c_str());
    std::printf("title: %s\n", c.GetIntitule(f).c_str());
    const std::int32_t agregation = c.GetFonctionAgregation(f);
    // Any aggregation value other than 2 is reported as minimum.
    std::printf("aggregation: %d (%s of the premises' degrees)\n", agregation,
                agregation == 2 ? "product" : "minimum");
    const std::int32_t modele = c.GetModeleActif(f);
    // The active model number is itself a key of section "Modele Expert"; an empty value is
    // reported as no rule firing.
    const std::string_view section = f.LitCle("Modele Expert", std::to_string(modele));
    std::printf("active model: %d (%s)\n", modele,
                section.empty() ? "not in section \"Modele Expert\": no rule fires"
                                : ("section \"" + std::string(section) + "\"").c_str());
    std::printf("input axes: %d\n", c.NbAxesIn());
    for (std::int32_t i = 0; i < c.NbAxesIn(); ++i) {
      const std::string role = "input " + std::to_string(i + 1);
      Axe(role.c_str(), c.AxeIn(i));
    }
    Axe("output", c.AxeOut());
    // The snapshot already holds AxeOUT=Out1 at this point, while the file on disk is left as it
    // was.
    if (charge.axeOutAEcrire)
      std::printf("note: \"AxeOUT\" is missing; the library writes AxeOUT=Out1 into the file when it first opens it\n");
    return kSortieOk;
  });
}

}  // namespace nebbix::outils
