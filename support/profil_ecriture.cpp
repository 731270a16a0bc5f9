#include "support/profil_ecriture.h"

#include <cstdint>
#include <new>
#include <stdexcept>
#include <vector>

#include "support/encodage.h"
#include "support/erreurs.h"
#include "support/fichier.h"
#include "support/profil.h"
#include "support/profil_lignes.h"

namespace nebbix {
namespace {

using profil::Ligne;

// The line end the file already uses (that of its first line), CR LF for a file without any.
std::string_view FinDeLigneDe(std::string_view texte) {
  const std::size_t i = texte.find_first_of("\r\n");
  if (i == std::string_view::npos) return "\r\n";
  if (texte[i] == '\n') return "\n";
  return i + 1 < texte.size() && texte[i + 1] == '\n' ? "\r\n" : "\r";
}

// One change of the text: [debut, fin) becomes ajout.
struct Modification {
  std::size_t debut = 0;
  std::size_t fin = 0;
  std::string ajout;
};

// The new value in place of the old one of key line l.
Modification NouvelleValeur(std::string_view texte, const Ligne& l, std::string_view valeur) {
  if (l.egal == Ligne::npos) {
    const std::size_t apresNom = static_cast<std::size_t>(l.nom.data() + l.nom.size() - texte.data());
    return {apresNom, apresNom, "=" + std::string(valeur)};
  }
  std::size_t debut = l.egal + 1;
  std::size_t fin = l.fin;
  while (debut < fin && profil::EstBlanc(texte[debut])) ++debut;
  while (fin > debut && profil::EstBlanc(texte[fin - 1])) --fin;
  if (debut == fin) debut = fin = l.egal + 1;
  return {debut, fin, std::string(valeur)};
}

Modification Modifie(std::string_view texte, std::string_view section, std::string_view cle,
                     std::string_view valeur) {
  const profil::Emplacement e = profil::Cherche(texte, section, cle);
  if (e.cle) return NouvelleValeur(texte, e.ligne, valeur);
  const std::string fdl(FinDeLigneDe(texte));
  const std::string ligneCle = std::string(cle) + "=" + std::string(valeur);
  if (e.section) {
    return {e.apresDerniere, e.apresDerniere, e.derniereFinie ? ligneCle + fdl : fdl + ligneCle};
  }
  const bool finie = texte.empty() || texte.back() == '\n' || texte.back() == '\r';
  std::string ajout = finie ? std::string() : fdl;
  ajout += "[" + std::string(section) + "]" + fdl + ligneCle;
  if (finie) ajout += fdl;
  return {texte.size(), texte.size(), std::move(ajout)};
}

}  // namespace

std::string ContenuAvecCle(std::string_view octets, std::string_view section, std::string_view cle,
                           std::string_view valeur) {
  section = profil::SansBlancs(section);
  cle = profil::SansBlancs(cle);
  std::size_t marque = 0;
  const Encodage encodage = EncodageDe(octets, &marque);
  if (encodage == Encodage::Ansi) {
    const Modification m = Modifie(octets, section, cle, valeur);
    std::string resultat(octets.substr(0, m.debut));
    resultat += m.ajout;
    resultat += octets.substr(m.fin);
    return resultat;
  }
  // A Unicode file is edited on its code page 1252 text, then the change goes
  // back to the original bytes through the offset of each character.
  std::vector<std::uint32_t> origines;
  const std::string texte = VersAnsi(octets, encodage, &origines);
  const Modification m = Modifie(texte, section, cle, valeur);
  if (encodage != Encodage::Utf8 && (octets.size() - marque) % 2 != 0 && origines[m.debut] == octets.size())
    throw std::invalid_argument("text added after a stray last byte would be read out of step");
  std::string resultat(octets.substr(0, origines[m.debut]));
  resultat += DepuisAnsi(m.ajout, encodage);
  resultat += octets.substr(origines[m.fin]);
  return resultat;
}

void EcritCle(const std::string& fichier, std::string_view section, std::string_view cle,
              std::string_view valeur) {
  bool ecrit = false;
  try {
    // Through symbolic links to the file they lead to, which may not exist yet.
    const std::string cible = CibleDesLiens(fichier);
    std::string ancien;
    struct stat infos {};
    const Lecture lecture = cible.empty() ? Lecture::Refuse : LitFichier(cible, ancien, &infos);
    if (lecture != Lecture::Refuse) {
      const std::string nouveau = ContenuAvecCle(ancien, section, cle, valeur);
      ecrit = RemplaceFichier(cible, nouveau, lecture == Lecture::Lu ? &infos : nullptr, ancien);
    }
  } catch (const std::bad_alloc&) {
    ecrit = false;
  } catch (const std::invalid_argument&) {
    ecrit = false;
  }
  if (!ecrit) throw ErreurEcriture(fichier);
}

}  // namespace nebbix
