/*
 * Shared helpers for the nebbix subcommands: help and usage messages, strict integer parsing,
 * shortest number text, and loading a controller without writing its file. ChargeControleur reads
 * the file's bytes and adds AxeOUT to an in-memory copy when it is missing. It then builds the
 * controller from that copy. SurControleur wraps that load and a caller's action, turning library
 * exceptions into a message and an exit code. PourChaqueCombinaison walks the cartesian product of
 * identifier lists, for callers that replay rule firing.
 */
#include "tools/commun.h"

#include <array>
#include <charconv>
#include <exception>

#include "support/chemin.h"
#include "support/fichier.h"
#include "support/profil_ecriture.h"

namespace nebbix::outils {

// An option anywhere in the list counts, so 'describe FILE -h' asks for help too.
bool DemandeAide(std::span<const std::string_view> arguments) {
  for (const auto a : arguments)
    if (a == "--help" || a == "-h") return true;
  return false;
}

int ErreurUsage(std::string_view commande, const std::string& message) {
  // commande is a string_view that need not end in a null character, so it is printed with %.*s
  // and an explicit length.
  std::fprintf(stderr, "nebbix %.*s: %s\n(see 'nebbix %.*s --help')\n", static_cast<int>(commande.size()),
               commande.data(), message.c_str(), static_cast<int>(commande.size()), commande.data());
  return kSortieUsage;
}

std::optional<std::int32_t> EntierStrict(std::string_view texte) {
  // from_chars accepts a leading '-' but not '+', so one '+' is dropped first: "+7" gives 7, while
  // "++7" still fails.
  if (!texte.empty() && texte.front() == '+') texte.remove_prefix(1);
  std::int32_t v = 0;
  const auto [fin, erreur] = std::from_chars(texte.data(), texte.data() + texte.size(), v);
  // Fails on empty text (a lone "+" is empty by now), on values out of the 32-bit range such as
  // 3000000000, and on trailing characters such as "12x" or "1.5", because fin must reach the end.
  if (texte.empty() || erreur != std::errc() || fin != texte.data() + texte.size()) return std::nullopt;
  return v;
}

std::string Reel(double v) {
  std::array<char, 32> tampon{};
  // to_chars with no format gives the shortest form that reads back the same: 100.0 gives "100",
  // 0.1 gives "0.1".
  const auto r = std::to_chars(tampon.data(), tampon.data() + tampon.size(), v);
  return std::string(tampon.data(), r.ptr);
}

bool LitEntrees(std::string_view commande, std::span<const std::string_view> textes,
                std::vector<std::int32_t>& entrees) {
  // Cleared first, so after a failure entrees holds only the values parsed before the bad one.
  entrees.clear();
  for (const auto t : textes) {
    const auto v = EntierStrict(t);
    if (!v) {
      ErreurUsage(commande, "input '" + std::string(t) + "' is not a whole number");
      return false;
    }
    entrees.push_back(*v);
  }
  return true;
}

std::unique_ptr<ControleurCharge> ChargeControleur(std::string_view commande, std::string_view chemin,
                                                   int& code) {
  // Unlike ErreurUsage, this prints no --help pointer; it stores the exit code in code and yields
  // the null pointer ChargeControleur returns.
  const auto echec = [&](int c, const std::string& message) {
    std::fprintf(stderr, "nebbix %.*s: %s\n", static_cast<int>(commande.size()), commande.data(),
                 message.c_str());
    code = c;
    return nullptr;
  };
  auto charge = std::make_unique<ControleurCharge>(ControleurCharge{CheminComplet(chemin), {}, Profil(""), false, {}});
  if (chemin.empty()) return echec(kSortieUsage, "no controller file named");
  // A missing file and a refused read are both usage errors (exit 2), not library failures.
  switch (LitFichier(charge->chemin, charge->octets)) {
    case Lecture::Lu:
      break;
    case Lecture::Absent:
      return echec(kSortieUsage, "no controller file at " + charge->chemin);
    case Lecture::Refuse:
      return echec(kSortieUsage, charge->chemin + " is not a readable file");
  }
  try {
    // The copy keeps octets as the file lies on disk; only the snapshot gets AxeOUT=Out1, and
    // axeOutAEcrire records that it did.
    std::string lu = charge->octets;
    charge->axeOutAEcrire = Profil(lu).LitCle("Param", "AxeOUT").empty();
    if (charge->axeOutAEcrire) lu = ContenuAvecCle(lu, "Param", "AxeOUT", "Out1");
    charge->fichier = Profil(std::move(lu));
    // The controller is built last, from the finished snapshot in fichier; an exception while
    // parsing or building becomes exit 1 with the path.
    charge->controleur.emplace(charge->chemin, charge->fichier);
  } catch (const std::exception& e) {
    return echec(kSortieEchec, charge->chemin + ": " + e.what());
  }
  code = kSortieOk;
  return charge;
}

int SurControleur(std::string_view commande, std::string_view chemin,
                  const std::function<int(const ControleurCharge&)>& fais) {
  int code = kSortieOk;
  const auto charge = ChargeControleur(commande, chemin, code);
  // On a failed load the message is already printed and code already set.
  if (!charge) return code;
  try {
    return fais(*charge);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "nebbix %.*s: %s\n", static_cast<int>(commande.size()), commande.data(), e.what());
    return kSortieEchec;
  }
}

std::string NomAxeIn(const TControleurFlou& c, std::int32_t i) {
  const std::string& nom = c.AxeIn(i).Intitule;
  // Indices are zero-based, names one-based: axis 0 without a title reads "input 1".
  return nom.empty() ? "input " + std::to_string(i + 1) : nom;
}

// Depth-first recursion over the axes. With list sizes {2, 3}, visite runs 6 times, choix going
// (0,0), (0,1), (0,2), (1,0) and so on. An empty list means visite never runs; no lists at all
// means one call with empty spans.
void PourChaqueCombinaison(const std::vector<std::vector<TIdValeur>>& ids, const VisiteCombinaison& visite) {
  const std::size_t n = ids.size();
  std::vector<std::size_t> choix(n, 0);
  std::vector<TReponseFloue> premisses(n);
  std::vector<const TReponseFloue*> refs;
  // refs points into premisses, which is never resized afterwards; the recursion only rewrites the
  // Id fields, so visite sees the current combination only during its call.
  for (const auto& p : premisses) refs.push_back(&p);
  const std::function<void(std::size_t)> parcourt = [&](std::size_t i) {
    if (i == n) {
      visite(refs, choix);
      return;
    }
    for (std::size_t k = 0; k < ids[i].size(); ++k) {
      choix[i] = k;
      premisses[i].Id = ids[i][k];
      parcourt(i + 1);
    }
  };
  parcourt(0);
}

std::string FormeTexte(const TNombreFlou& n) {
  // The word depends only on the point count: 3 points is a triangle, any other count is labelled
  // trapezoid; "triangle " is padded to the same nine characters.
  std::string t = n.GetNbPoints() == 3 ? "triangle " : "trapezoid";
  for (const TPointFlou& p : n.Sommets()) t += " (" + Reel(p.X) + ", " + Reel(p.Y) + ")";
  return t;
}

}  // namespace nebbix::outils
