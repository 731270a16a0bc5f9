// The C boundary. Every export has the same shape: look the handle up, run the
// C++ operation inside one try, and record the outcome for the calling thread
// (GetDerniereErreurCF). No exception ever leaves this file.
#include <array>
#include <cstring>
#include <memory>
#include <new>
#include <optional>
#include <string>
#include <string_view>

#include "engine/controleur.h"
#include "engine/garde_flottante.h"
#include "engine/registre.h"
#include "nebbix.h"
#include "support/chemin.h"
#include "support/encodage.h"
#include "support/erreurs.h"
#include "support/fichier.h"
#include "support/profil.h"

namespace nebbix {
namespace {

constexpr std::size_t LongueurTexteMax = 255;

struct Issue {
  bool echec = false;
  std::string message;
};

thread_local Issue derniereIssue;

void Reussit() {
  derniereIssue.echec = false;
  derniereIssue.message.clear();
}

// The library's own texts are written in UTF-8; Windows callers read code page 1252.
std::string TexteAppelant(std::string_view texte) {
#if defined(_WIN32)
  return VersAnsi(texte, Encodage::Utf8);
#else
  return std::string(texte);
#endif
}

// The message is the library's own text, followed by octets (a file name)
// that are already in the caller's code page.
void Echoue(std::string_view message, std::string_view octets = {}) noexcept {
  derniereIssue.echec = true;
  try {
    derniereIssue.message = TexteAppelant(message);
    derniereIssue.message += octets;
  } catch (...) {
    derniereIssue.message.clear();  // no room even for the message
  }
}

// At most 255 characters and a zero byte; a null buffer is left alone.
void CopieTexte(char* tampon, std::string_view texte) {
  if (tampon == nullptr) return;
  const std::size_t n = texte.size() < LongueurTexteMax ? texte.size() : LongueurTexteMax;
  if (n > 0) std::memcpy(tampon, texte.data(), n);  // an empty view may have no data at all
  tampon[n] = '\0';
}

class HandleInconnu : public Erreur {
 public:
  HandleInconnu() : Erreur("Handle de contrôleur inconnu") {}
};

// Runs operation and returns its result, or echec with the error recorded.
template <class Resultat, class Operation>
Resultat Protege(Resultat echec, Operation&& operation) noexcept {
  const GardeFlottante garde;
  try {
    Resultat r = operation();
    Reussit();
    return r;
  } catch (const ErreurEcriture& e) {
    const std::string_view message = e.what();
    Echoue(message.substr(0, message.size() - e.Fichier().size()), e.Fichier());
  } catch (const Erreur& e) {
    Echoue(e.what());
  } catch (const std::bad_alloc&) {
    Echoue("Mémoire insuffisante");
  } catch (const std::exception& e) {
    Echoue(e.what());
  } catch (...) {
    Echoue("Erreur inconnue");
  }
  return echec;
}

// The controller behind a non-zero handle; throws for a handle that is not open.
std::shared_ptr<const TControleurFlou> Controleur(Handle handle) {
  auto c = Trouve(handle);
  if (!c) throw HandleInconnu();
  return c;
}

// Writes a text result: the empty text whatever fails.
template <class Operation>
void TexteResultat(char* tampon, Operation&& operation) noexcept {
  CopieTexte(tampon, {});
  Protege(0, [&] {
    CopieTexte(tampon, operation());
    return 0;
  });
}

// The description file at its full path with its snapshot, read by one open:
// none when the path names no regular file (missing, a directory, a FIFO, a
// device, empty or null). A regular file that cannot be read still counts,
// with an empty snapshot.
struct FichierLu {
  std::string chemin;
  Profil instantane;
};
std::optional<FichierLu> LitFichierDuChemin(const char* chemin) {
  const std::string_view texte = chemin == nullptr ? std::string_view() : chemin;
  if (texte.empty()) return std::nullopt;
  std::string complet = CheminComplet(texte);
  Lecture lecture;
  Profil instantane = Profil::Lit(complet, &lecture);
  if (lecture != Lecture::Lu && !EstFichierRegulier(complet)) return std::nullopt;
  return FichierLu{std::move(complet), std::move(instantane)};
}

Handle Ouvre(const char* chemin) {
  std::optional<FichierLu> fichier = LitFichierDuChemin(chemin);
  if (!fichier) return 0;
  return Enregistre(std::make_shared<const TControleurFlou>(std::move(fichier->chemin), fichier->instantane));
}

std::int32_t Resultat(const TControleurFlou& c, const Profil& fichier, std::int32_t e1,
                      std::int32_t e2, std::int32_t e3) {
  const std::array<std::int32_t, 3> entrees{e1, e2, e3};
  return c.CalculeResultat(fichier, entrees);
}

}  // namespace
}  // namespace nebbix

using namespace nebbix;

extern "C" {

intptr_t OuvrirCF(const char* chemin) {
  return Protege<Handle>(0, [&] { return Ouvre(chemin); });
}

void FermerCF(intptr_t controleur) {
  Protege(0, [&] {
    if (controleur != 0 && !Retire(controleur)) throw HandleInconnu();
    return 0;
  });
}

void GetIntituleCF(intptr_t controleur, char* tampon) {
  TexteResultat(tampon, [&] {
    if (controleur == 0) return std::string();
    const auto c = Controleur(controleur);
    return c->GetIntitule(c->Lit());
  });
}

int32_t GetNbAxesInCF(intptr_t controleur) {
  return Protege<std::int32_t>(0, [&] {
    if (controleur == 0) return std::int32_t{0};
    return Controleur(controleur)->NbAxesIn();
  });
}

void GetIntituleAxeInCF(intptr_t controleur, char* tampon, int32_t index) {
  TexteResultat(tampon, [&] {
    if (controleur == 0) return std::string();
    return Controleur(controleur)->GetIntituleAxeIn(index);
  });
}

void GetIntituleAxeOutCF(intptr_t controleur, char* tampon) {
  TexteResultat(tampon, [&] {
    if (controleur == 0) return std::string();
    return Controleur(controleur)->GetIntituleAxeOut();
  });
}

int32_t GetResultat(intptr_t controleur, int32_t entree1, int32_t entree2, int32_t entree3) {
  return Protege<std::int32_t>(-1, [&] {
    if (controleur == 0) return std::int32_t{-1};
    const auto c = Controleur(controleur);
    return Resultat(*c, c->Lit(), entree1, entree2, entree3);
  });
}

int32_t InterrogeUnControleurFLou(const char* chemin, int32_t entree1, int32_t entree2,
                                  int32_t entree3) {
  return Protege<std::int32_t>(-1, [&] {
    // Opened, queried once and released within the call: nothing is registered.
    // The snapshot that loads the controller also serves the query.
    std::optional<FichierLu> fichier = LitFichierDuChemin(chemin);
    if (!fichier) return std::int32_t{-1};
    const TControleurFlou c(std::move(fichier->chemin), fichier->instantane);
    return Resultat(c, fichier->instantane, entree1, entree2, entree3);
  });
}

int32_t GetDerniereErreurCF(char* tampon) {
  const GardeFlottante garde;
  CopieTexte(tampon, derniereIssue.message);
  return derniereIssue.echec ? 1 : 0;
}

}  // extern "C"
