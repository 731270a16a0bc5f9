// A controller loaded from one description file.
//
// The axes are loaded once, when the controller is made. Everything else (the
// title, the active model, the aggregation setting, every rule) is read from
// the file when it is needed: each operation takes the snapshot of the file
// that the current call reads (support/profil.h), so an edit of the file shows
// at the next call.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "fuzzy/grandeur.h"
#include "support/region.h"

namespace nebbix {

class Profil;

struct Centre {
  std::int32_t X = 0;
  std::int32_t Y = 0;
};

// The scale of degrees on the region plane: a degree of 1 is 100 cells high.
inline constexpr double EchelleDegres = 100.0;

class TControleurFlou {
 public:
  // Loads the controller from fichier, the snapshot of the file at nomFichier
  // (a full path). When the file names no output axis, writes the default
  // "Out1" into it (throws ErreurEcriture when that write fails).
  TControleurFlou(std::string nomFichier, const Profil& fichier);

  const std::string& NomFichier() const { return nomFichier_; }
  // The number of input axes that section "AxesIN" gives, and axis i of them
  // (0 is the first): an axis whose key is missing or empty has no title and
  // no values.
  std::int32_t NbAxesIn() const { return nbAxesIn_; }
  const TGrandeurFloue& AxeIn(std::int32_t i) const;
  const TGrandeurFloue& AxeOut() const { return axeOut_; }

  // A fresh snapshot of the description file.
  Profil Lit() const;

  std::string GetIntitule(const Profil& fichier) const;
  std::int32_t GetModeleActif(const Profil& fichier) const;
  std::int32_t GetFonctionAgregation(const Profil& fichier) const;
  // The title of input axis index; empty when index is out of range.
  std::string GetIntituleAxeIn(std::int32_t index) const;
  const std::string& GetIntituleAxeOut() const { return axeOut_.Intitule; }

  // Inference: premises are one response per input axis, in axis order.
  using Premisses = std::span<const TReponseFloue* const>;
  TIdValeur ChercheConclusion(const Profil& fichier, Premisses premisses) const;
  double ForceRegle(const Profil& fichier, Premisses premisses) const;
  TReponseFloue AppliqueRegle(const Profil& fichier, Premisses premisses) const;
  // Sees every combination that Infere fires, with the rule's response
  // (identifier 0 when it fired nothing): how tools explain an answer.
  using ObservateurTir = std::function<void(Premisses, const TReponseFloue&)>;
  std::vector<TReponseFloue> Infere(const Profil& fichier, std::span<const std::int32_t> entrees,
                                    const ObservateurTir* observateur = nullptr) const;
  // Receives each response that Infere keeps (non-zero identifier and degree),
  // in firing order, so that a caller need not hold them all.
  class Recepteur {
   public:
    virtual void Recoit(const TReponseFloue& tiree) = 0;

   protected:
    ~Recepteur() = default;
  };
  void Infere(const Profil& fichier, std::span<const std::int32_t> entrees, Recepteur& recepteur,
              const ObservateurTir* observateur = nullptr) const;

  // Output: the union of the fired rules' clipped shapes, and its centroid's X.
  std::optional<Region> RegionResultat(const Profil& fichier,
                                       std::span<const std::int32_t> entrees) const;
  std::int32_t CalculeResultat(const Profil& fichier, std::span<const std::int32_t> entrees) const;

 private:
  std::string nomFichier_;
  // Only the input axes with a name are built, by position: "Nb" may count
  // far more axes than the file names.
  struct AxeNomme {
    std::int32_t position;
    TGrandeurFloue axe;
  };
  std::int32_t nbAxesIn_ = 0;
  std::vector<AxeNomme> axesIn_;
  TGrandeurFloue axeOut_;
};

// The key of the rule for these premises: their identifiers in axis order
// joined by "_" ("3_12", "1_4_2"), written into cle (reused between firings).
std::string_view CleRegle(TControleurFlou::Premisses premisses, std::string& cle);
std::string CleRegle(TControleurFlou::Premisses premisses);

// The centroid of a region in integer arithmetic: every rectangle weighs its
// cells at its midpoint, truncated. (0, 0) for no region or an empty one.
Centre CentreRegion(const std::optional<Region>& region);

}  // namespace nebbix
