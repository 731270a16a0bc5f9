#include "engine/controleur.h"

#include <utility>

#include "support/nombres.h"
#include "support/profil.h"
#include "support/texte.h"

namespace nebbix {

namespace {

constexpr std::string_view SectionParam = "Param";
constexpr std::string_view SectionAxesIn = "AxesIN";
constexpr std::string_view AxeOutParDefaut = "Out1";

std::int32_t EntierDuTexte(std::string_view texte) { return Tronque(TexteVersReel(texte)); }

std::vector<TGrandeurFloue> ChargeAxesIn(const Profil& fichier) {
  std::vector<TGrandeurFloue> axes;
  const std::int32_t n = EntierDuTexte(fichier.LitCle(SectionAxesIn, "Nb"));
  for (std::int32_t k = 1; k <= n; ++k) {
    // A missing key still makes an input axis, without title or values.
    axes.emplace_back(fichier, std::string(fichier.LitCle(SectionAxesIn, std::to_string(k))));
  }
  return axes;
}

TGrandeurFloue ChargeAxeOut(const Profil& fichier, const std::string& nomFichier) {
  std::string nom(fichier.LitCle(SectionParam, "AxeOUT"));
  if (nom.empty()) {
    nom = AxeOutParDefaut;
    EcritCle(nomFichier, SectionParam, "AxeOUT", AxeOutParDefaut);
  }
  return TGrandeurFloue(fichier, std::move(nom));
}

}  // namespace

TControleurFlou::TControleurFlou(std::string nomFichier)
    : TControleurFlou(nomFichier, Profil::Lit(nomFichier)) {}

TControleurFlou::TControleurFlou(std::string nomFichier, const Profil& fichier)
    : nomFichier_(std::move(nomFichier)), axeOut_(std::string(), {}) {
  axesIn_ = ChargeAxesIn(fichier);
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

std::vector<std::string> TControleurFlou::GetIntitulesAxesIn() const {
  std::vector<std::string> titres;
  titres.reserve(axesIn_.size());
  for (const auto& axe : axesIn_) titres.push_back(axe.Intitule);
  return titres;
}

}  // namespace nebbix
