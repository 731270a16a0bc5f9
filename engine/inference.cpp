// Rules and inference: every combination of one active value per input axis
// is looked up in the active expert model at the moment it fires.
#include <algorithm>
#include <array>
#include <charconv>
#include <optional>
#include <string>

#include "engine/controleur.h"
#include "support/nombres.h"
#include "support/profil.h"
#include "support/texte.h"

namespace nebbix {

namespace {

constexpr std::string_view SectionModeles = "Modele Expert";

std::string_view Decimal(std::int32_t n, std::array<char, 12>& tampon) {
  const auto fin = std::to_chars(tampon.data(), tampon.data() + tampon.size(), n).ptr;
  return {tampon.data(), static_cast<std::size_t>(fin - tampon.data())};
}

// The minimum and the product of the premises' degrees; the product is
// formed (and may overflow) whichever the aggregation asks for.
struct Degres {
  double min = 0.0;
  double prod = 0.0;
};
Degres DegresDe(TControleurFlou::Premisses premisses) {
  Degres d;
  if (premisses.empty()) return d;
  d.min = d.prod = premisses[0]->Degre;
  for (std::size_t i = 1; i < premisses.size(); ++i) {
    const double x = premisses[i]->Degre;
    if (x < d.min) d.min = x;
    d.prod = EnDouble(Etendu{d.prod} * x);
  }
  return d;
}

// The rules of one inference over one snapshot. A setting that every firing
// reads is read at the first firing that needs it and kept: the snapshot does
// not change within the call, so each later read would give the same text,
// and an error that the read raises is raised at that first firing.
class Regles {
 public:
  Regles(const TControleurFlou& controleur, const Profil& fichier)
      : controleur_(controleur), fichier_(fichier) {
    // The first value of each identifier on the output axis, with its height.
    for (const TValeurFloue& v : controleur.AxeOut().Valeurs) {
      const auto id = static_cast<std::size_t>(EntierDepuisId(v.Id));
      if (id < conclusions_.size() && !conclusions_[id].existe) conclusions_[id] = {true, v.Nombre->GetHauteur()};
    }
  }

  TIdValeur Conclusion(TControleurFlou::Premisses premisses) {
    if (!section_) {
      std::array<char, 12> modele;
      section_ = fichier_.LitCle(SectionModeles, Decimal(controleur_.GetModeleActif(fichier_), modele));
    }
    return IdDepuisEntier(EntierDuTexte(fichier_.LitCle(*section_, CleRegle(premisses, cle_))));
  }

  double Force(TControleurFlou::Premisses premisses) {
    const Degres d = DegresDe(premisses);
    if (!agregation_) agregation_ = controleur_.GetFonctionAgregation(fichier_);
    return *agregation_ == 2 ? d.prod : d.min;
  }

  TReponseFloue Applique(TControleurFlou::Premisses premisses) {
    TReponseFloue r;
    r.Id = Conclusion(premisses);
    if (r.Id == TIdValeur::Aucune) return r;
    r.Degre = Force(premisses);
    const Sortie& s = conclusions_[static_cast<std::size_t>(EntierDepuisId(r.Id))];
    if (!s.existe) return {};
    if (r.Degre > s.hauteur) r.Degre = s.hauteur;
    return r;
  }

 private:
  struct Sortie {
    bool existe = false;
    double hauteur = 0.0;
  };
  const TControleurFlou& controleur_;
  const Profil& fichier_;
  std::optional<std::string_view> section_;  // of the active model
  std::optional<std::int32_t> agregation_;
  std::string cle_;
  std::array<Sortie, IdMaximal + 1> conclusions_{};
};

class Liste final : public TControleurFlou::Recepteur {
 public:
  void Recoit(const TReponseFloue& tiree) override { tirees.push_back(tiree); }
  std::vector<TReponseFloue> tirees;
};

}  // namespace

std::string_view CleRegle(TControleurFlou::Premisses premisses, std::string& cle) {
  cle.clear();
  std::array<char, 12> nombre;
  for (std::size_t i = 0; i < premisses.size(); ++i) {
    if (i > 0) cle.push_back('_');
    cle += Decimal(EntierDepuisId(premisses[i]->Id), nombre);
  }
  return cle;
}

std::string CleRegle(TControleurFlou::Premisses premisses) {
  std::string cle;
  CleRegle(premisses, cle);
  return cle;
}

TIdValeur TControleurFlou::ChercheConclusion(const Profil& fichier, Premisses premisses) const {
  return Regles(*this, fichier).Conclusion(premisses);
}

double TControleurFlou::ForceRegle(const Profil& fichier, Premisses premisses) const {
  return Regles(*this, fichier).Force(premisses);
}

TReponseFloue TControleurFlou::AppliqueRegle(const Profil& fichier, Premisses premisses) const {
  return Regles(*this, fichier).Applique(premisses);
}

std::vector<TReponseFloue> TControleurFlou::Infere(const Profil& fichier,
                                                   std::span<const std::int32_t> entrees,
                                                   const ObservateurTir* observateur) const {
  Liste liste;
  Infere(fichier, entrees, liste, observateur);
  return std::move(liste.tirees);
}

void TControleurFlou::Infere(const Profil& fichier, std::span<const std::int32_t> entrees,
                             Recepteur& recepteur, const ObservateurTir* observateur) const {
  const auto nbAxes = static_cast<std::size_t>(nbAxesIn_);
  // Every axis is fuzzified before any rule fires (a degree may overflow);
  // an axis without input gets no response. At most three inputs come in,
  // so later axes stay empty and are not even listed.
  std::array<std::vector<TReponseFloue>, 3> actives;
  for (std::size_t i = 0; i < std::min<std::size_t>(nbAxes, 3) && i < entrees.size(); ++i)
    actives[i] = AxeIn(static_cast<std::int32_t>(i)).Fuzzifie(entrees[i]);
  // Only controllers of two or three input axes fire rules, and only when
  // every axis has an active value.
  if (nbAxes != 2 && nbAxes != 3) return;
  for (std::size_t i = 0; i < nbAxes; ++i)
    if (actives[i].empty()) return;

  Regles regles(*this, fichier);
  const auto tire = [&](Premisses premisses) {
    const TReponseFloue r = regles.Applique(premisses);
    if (observateur != nullptr) (*observateur)(premisses, r);
    if (r.Id != TIdValeur::Aucune && r.Degre != 0.0) recepteur.Recoit(r);
  };

  if (nbAxes == 2) {
    for (const auto& a : actives[0]) {
      for (const auto& b : actives[1]) {
        const std::array<const TReponseFloue*, 2> p{&a, &b};
        tire(p);
      }
    }
  } else {
    for (const auto& a : actives[0]) {
      for (const auto& b : actives[1]) {
        for (const auto& c : actives[2]) {
          const std::array<const TReponseFloue*, 3> p{&a, &b, &c};
          tire(p);
        }
      }
    }
  }
}

}  // namespace nebbix
