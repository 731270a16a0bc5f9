// What the subcommands share: exit codes, argument reading, and the
// controller loaded the way the library loads it, without touching the file.
#pragma once

#include <cstdint>
#include <cstdio>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/controleur.h"
#include "support/profil.h"

namespace nebbix::outils {

// Exit codes a script can rely on.
inline constexpr int kSortieOk = 0;
inline constexpr int kSortieEchec = 1;   // the library failed on the file; check: warnings
inline constexpr int kSortieUsage = 2;   // bad arguments, a missing or unreadable file, a refusal


bool DemandeAide(std::span<const std::string_view> arguments);

// Prints "nebbix <commande>: <message>" and a pointer to --help; returns kSortieUsage.
int ErreurUsage(std::string_view commande, const std::string& message);

// A whole decimal number in the 32-bit range, nothing else.
std::optional<std::int32_t> EntierStrict(std::string_view texte);

// The shortest text that reads back as the same double.
std::string Reel(double v);

// One to three input values; false (with a message) when one is not a number.
bool LitEntrees(std::string_view commande, std::span<const std::string_view> textes,
                std::vector<std::int32_t>& entrees);

// A controller as the library loads it when it first opens the file. When the
// file lacks "AxeOUT", the library writes "AxeOUT=Out1" into it on opening;
// here the snapshot holds that key instead, and the file stays as it is.
struct ControleurCharge {
  std::string chemin;       // full path
  std::string octets;       // the file as it lies on disk
  Profil fichier;           // the snapshot the library reads once it has opened the file
  bool axeOutAEcrire = false;
  std::optional<TControleurFlou> controleur;

  const TControleurFlou& C() const { return *controleur; }
};

// Loads the controller, or prints why it cannot and sets code (kSortieUsage for
// a missing or unreadable file, kSortieEchec when the library raises an error).
std::unique_ptr<ControleurCharge> ChargeControleur(std::string_view commande, std::string_view chemin,
                                                   int& code);

// Loads the controller and gives fais's exit code; when the loading fails, its
// code; when the library raises an error meanwhile, the message and kSortieEchec.
int SurControleur(std::string_view commande, std::string_view chemin,
                  const std::function<int(const ControleurCharge&)>& fais);

// Input axis i's title for messages: its name, or "input i+1" when it has none.
std::string NomAxeIn(const TControleurFlou& c, std::int32_t i);


// Every combination of one identifier per input axis (ids[i] for axis i), the
// last axis varying fastest as the engine fires them: visite gets the premises
// and the index taken in each list.
using VisiteCombinaison = std::function<void(TControleurFlou::Premisses, std::span<const std::size_t>)>;
void PourChaqueCombinaison(const std::vector<std::vector<TIdValeur>>& ids, const VisiteCombinaison& visite);

// "triangle" or "trapezoid" and the vertices, "(0, 0) (50, 1) (100, 0)".
std::string FormeTexte(const TNombreFlou& n);

}  // namespace nebbix::outils
