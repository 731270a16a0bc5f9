#include "support/texte.h"

#include <array>
#include <cfloat>
#include <charconv>
#include <cstdint>
#include <system_error>

#include "support/erreurs.h"
#include "support/nombres.h"

namespace nebbix {

namespace {

// The common short number without building its digit text, fed one
// character at a time: when its digits make an integer m of at most 2^53 and
// it has at most 22 digits after the point, m and 10^k are exact doubles and
// one division rounds m / 10^k correctly, as the conversion of the digit text
// would. Only where double arithmetic is done in doubles (not on the x87
// unit, which would round twice).
class LectureDirecte {
 public:
  void Ajoute(char c) {
    if (c >= '0' && c <= '9') {
      if (separateur_) ++fraction_;
      if (m_ == 0 && c == '0') return;
      if (++significatifs_ > 19) {
        significatifs_ = 20;  // too many digits: the long road
        return;
      }
      m_ = m_ * 10 + static_cast<std::uint64_t>(c - '0');
    } else if ((c == '.' || c == ',') && !separateur_) {
      separateur_ = true;
    }
  }

  // False when the number needs the long road.
  bool Valeur(double& valeur) const {
#if defined(FLT_EVAL_METHOD) && FLT_EVAL_METHOD == 0
    static constexpr std::array<double, 23> Puissances{
        1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
        1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
    if (significatifs_ > 19) return false;
    if (m_ == 0) {
      valeur = 0.0;
      return true;
    }
    if (m_ > (std::uint64_t{1} << 53) || fraction_ >= Puissances.size()) return false;
    valeur = static_cast<double>(m_);
    if (fraction_ > 0) valeur /= Puissances[fraction_];
    return true;
#else
    (void)valeur;
    return false;
#endif
  }

 private:
  std::uint64_t m_ = 0;
  int significatifs_ = 0;  // digits from the first non-zero one on
  std::size_t fraction_ = 0;
  bool separateur_ = false;
};

}  // namespace

double TexteVersReel(std::string_view texte) {
  LectureDirecte directe;
  for (const char c : texte) directe.Ajoute(c);
  if (double valeur; directe.Valeur(valeur)) return valeur;
  // Digit text "0<digits>[.<digits>]", built without any locale.
  std::string chiffres = "0";
  chiffres.reserve(texte.size() + 2);
  bool separateur = false;
  bool chiffreEntier = false;  // a non-zero digit before the separator
  for (const char c : texte) {
    if (c >= '0' && c <= '9') {
      if (!separateur && c != '0') chiffreEntier = true;
      chiffres.push_back(c);
    } else if ((c == '.' || c == ',') && !separateur) {
      separateur = true;
      chiffres.push_back('.');
    }
  }
  if (chiffres.back() == '.') chiffres.push_back('0');

  double valeur = 0.0;
  const auto [fin, erreur] =
      std::from_chars(chiffres.data(), chiffres.data() + chiffres.size(), valeur,
                      std::chars_format::fixed);
  if (erreur == std::errc::result_out_of_range) {
    // Too large for a double is an overflow; too small is a zero (underflow is masked).
    if (chiffreEntier) throw ErreurDebordement();
    return 0.0;
  }
  (void)fin;
  return valeur;
}

std::int32_t EntierDuTexte(std::string_view texte) { return Tronque(TexteVersReel(texte)); }

ChampsNumeriques::ChampsNumeriques(std::string_view texte) : texte_(texte) {
  // One pass: blanks around a field change nothing to its number.
  std::size_t i = 0;
  for (std::size_t k = 0; k < NbChamps; ++k) {
    LectureDirecte directe;
    debuts_[k] = i;
    for (; i < texte.size() && texte[i] != ';'; ++i) directe.Ajoute(texte[i]);
    fins_[k] = i;
    valeurs_[k] = 0.0;
    directs_[k] = directe.Valeur(valeurs_[k]);
    if (i < texte.size()) ++i;
  }
}

double ChampsNumeriques::Reel(std::size_t k) const {
  return directs_[k] ? valeurs_[k] : TexteVersReel(texte_.substr(debuts_[k], fins_[k] - debuts_[k]));
}

void DecoupeChamps(std::string_view texte, std::span<std::string> champs) {
  for (auto& champ : champs) champ.clear();
  std::size_t i = 0;
  for (const char c : texte) {
    if (c == ';') {
      ++i;
    } else if (i < champs.size()) {
      champs[i].push_back(c);
    }
  }
  const auto blanc = [](char c) { return static_cast<unsigned char>(c) <= 32; };
  for (auto& champ : champs) {
    std::size_t debut = 0;
    std::size_t fin = champ.size();
    while (debut < fin && blanc(champ[debut])) ++debut;
    while (fin > debut && blanc(champ[fin - 1])) --fin;
    champ = champ.substr(debut, fin - debut);
  }
}

}  // namespace nebbix
