#include "support/texte.h"

#include <charconv>
#include <system_error>

#include "support/erreurs.h"

namespace nebbix {

double TexteVersReel(std::string_view texte) {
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
