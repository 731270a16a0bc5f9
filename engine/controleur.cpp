#include "engine/controleur.h"

#include <algorithm>
#include <utility>

#include "support/profil.h"
#include "support/texte.h"

namespace nebbix {

namespace {

constexpr std::string_view SectionParam = "Param";
constexpr std::string_view SectionAxesIn = "AxesIN";
constexpr std::string_view AxeOutParDefaut = "Out1";

TGrandeurFloue ChargeAxeOut(const Profil& fichier, const std::string& nomFichier) {
  std::string nom(fichier.LitCle(SectionParam, "AxeOUT"));
  if (nom.empty()) {
    nom = AxeOutParDefaut;
    EcritCle(nomFichier, SectionParam, "AxeOUT", AxeOutParDefaut);
  }
  return TGrandeurFloue(fichier, std::move(nom));
}

}  // namespace

TControleurFlou::TControleurFlou(std::string nomFichier, const Profil& fichier)
    : nomFichier_(std::move(nomFichier)), axeOut_(std::string(), {}) {
  const std::int32_t n = EntierDuTexte(fichier.LitCle(SectionAxesIn, "Nb"));
  nbAxesIn_ = n > 0 ? n : 0;
  // A missing or empty key still counts as an input axis, without title or
  // values; such an axis reads nothing, so only the named ones are loaded.
  for (const auto& [k, nom] : fichier.LignesNumerotees(SectionAxesIn, n))
    axesIn_.push_back({k - 1, TGrandeurFloue(fichier, std::string(nom))});
  // The snapshot stays right after the one write: it adds only the key "AxeOUT".
  axeOut_ = ChargeAxeOut(fichier, nomFichier_);
}

Profil TControleurFlou::Lit() const { return Profil::Lit(nomFichier_); }

std::string TControleurFlou::GetIntitule(const Profil& fichier) const {
  return std::string(fichier.LitCle(SectionParam, "Intitule"));
}

std::int32_t TControleurFlou::GetModeleActif(const Profil& fichier) const {
  return EntierDuTexte(fichier.LitCle(SectionParam, "ModeleActif"));
}

std::int32_t TControleurFlou::GetFonctionAgregation(const Profil& fichier) const {
  return EntierDuTexte(fichier.LitCle(SectionParam, "FonctionAgregation")) == 2 ? 2 : 1;
}

const TGrandeurFloue& TControleurFlou::AxeIn(std::int32_t i) const {
  static const TGrandeurFloue sansNom(std::string(), {});
  const auto it = std::ranges::lower_bound(axesIn_, i, {}, &AxeNomme::position);
  return it != axesIn_.end() && it->position == i ? it->axe : sansNom;
}

std::string TControleurFlou::GetIntituleAxeIn(std::int32_t index) const {
  if (index < 0 || index >= nbAxesIn_) return std::string();
  return AxeIn(index).Intitule;
}

}  // namespace nebbix
