// Rules and inference: every combination of one active value per input axis
// is looked up in the active expert model at the moment it fires.
#include <algorithm>
#include <array>
#include <string>

#include "engine/controleur.h"
#include "support/nombres.h"
#include "support/profil.h"
#include "support/texte.h"

namespace nebbix {

namespace {

constexpr std::string_view SectionModeles = "Modele Expert";

// "3_12", "1_4_2": the premises' identifiers in axis order.
std::string CleRegle(TControleurFlou::Premisses premisses) {
  std::string cle;
  for (std::size_t i = 0; i < premisses.size(); ++i) {
    if (i > 0) cle.push_back('_');
    cle += std::to_string(EntierDepuisId(premisses[i]->Id));
  }
  return cle;
}

}  // namespace

TIdValeur TControleurFlou::ChercheConclusion(const Profil& fichier, Premisses premisses) const {
  const std::int32_t modele = GetModeleActif(fichier);
  const std::string_view section = fichier.LitCle(SectionModeles, std::to_string(modele));
  const std::string_view valeur = fichier.LitCle(section, CleRegle(premisses));
  return IdDepuisEntier(Tronque(TexteVersReel(valeur)));
}

double TControleurFlou::ForceRegle(const Profil& fichier, Premisses premisses) const {
  double min = 0.0;
  double prod = 0.0;
  if (!premisses.empty()) {
    min = premisses[0]->Degre;
    prod = min;
    for (std::size_t i = 1; i < premisses.size(); ++i) {
      const double d = premisses[i]->Degre;
      if (d < min) min = d;
      prod = EnDouble(Etendu{prod} * d);
    }
  }
  return GetFonctionAgregation(fichier) == 2 ? prod : min;
}

TReponseFloue TControleurFlou::AppliqueRegle(const Profil& fichier, Premisses premisses) const {
  TReponseFloue r;
  r.Id = ChercheConclusion(fichier, premisses);
  if (r.Id == TIdValeur::Aucune) return r;
  r.Degre = ForceRegle(fichier, premisses);
  const TValeurFloue* v = axeOut_.TrouveValeur(r.Id);
  if (v == nullptr) return {};
  const double h = v->Nombre->GetHauteur();
  if (r.Degre > h) r.Degre = h;
  return r;
}

std::vector<TReponseFloue> TControleurFlou::Infere(const Profil& fichier,
                                                   std::span<const std::int32_t> entrees,
                                                   const ObservateurTir* observateur) const {
  std::vector<TReponseFloue> tirees;
  const auto nbAxes = static_cast<std::size_t>(nbAxesIn_);
  // Every axis is fuzzified before any rule fires; an axis without input gets
  // no response. At most three inputs come in, so later axes stay empty and
  // are not even listed.
  std::vector<std::vector<TReponseFloue>> actives(std::min<std::size_t>(nbAxes, 3));
  for (std::size_t i = 0; i < actives.size(); ++i) {
    if (i < entrees.size()) actives[i] = AxeIn(static_cast<std::int32_t>(i)).Fuzzifie(entrees[i]);
  }

  const auto tire = [&](Premisses premisses) {
    const TReponseFloue r = AppliqueRegle(fichier, premisses);
    if (observateur != nullptr) (*observateur)(premisses, r);
    if (r.Id != TIdValeur::Aucune && r.Degre != 0.0) tirees.push_back(r);
  };

  // Only controllers of two or three input axes fire rules.
  if (nbAxes == 2) {
    for (const auto& a : actives[0]) {
      for (const auto& b : actives[1]) {
        const std::array<const TReponseFloue*, 2> p{&a, &b};
        tire(p);
      }
    }
  } else if (nbAxes == 3) {
    for (const auto& a : actives[0]) {
      for (const auto& b : actives[1]) {
        for (const auto& c : actives[2]) {
          const std::array<const TReponseFloue*, 3> p{&a, &b, &c};
          tire(p);
        }
      }
    }
  }
  return tirees;
}

}  // namespace nebbix
