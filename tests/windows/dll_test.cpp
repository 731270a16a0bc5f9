// The library as its callers see it: loaded at run time by name, every export
// bound by name (and on Windows by ordinal too), then the reference queries
// and a description of every controller of the test data.
//
//   nebbix_dll_test [--library=PATH] DATA_DIR DESCRIPTIONS [--write]
//
// The reference queries are run from DATA_DIR (their paths are relative to
// it), once as the caller left the floating-point unit and again after the
// caller switched it to 53-bit precision or to truncation, and then from
// several threads at once. With --write the
// descriptions are written to DESCRIPTIONS (the Linux build makes them);
// otherwise they are compared with it. The exit status is the number of
// failures, capped at 100.
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "nebbix.h"
#include "chargeur.h"
#include "environnement_flottant.h"
#include "plateforme.h"

namespace {

struct Exports {
  decltype(&InterrogeUnControleurFLou) Interroge = nullptr;
  decltype(&GetResultat) Resultat = nullptr;
  decltype(&GetIntituleAxeOutCF) IntituleAxeOut = nullptr;
  decltype(&GetIntituleAxeInCF) IntituleAxeIn = nullptr;
  decltype(&GetNbAxesInCF) NbAxesIn = nullptr;
  decltype(&GetIntituleCF) Intitule = nullptr;
  decltype(&FermerCF) Fermer = nullptr;
  decltype(&OuvrirCF) Ouvrir = nullptr;
  decltype(&GetDerniereErreurCF) DerniereErreur = nullptr;
};

int echecs = 0;

void Echec(const std::string& quoi) {
  ++echecs;
  if (echecs <= 30) std::cerr << "FAIL: " << quoi << '\n';
}

// Binds the nine exports; each one by name and, where the system has them,
// by its ordinal, which must reach the same function.
bool Lie(const Chargeur& bibliotheque, Exports& e) {
  struct Liaison {
    const char* nom;
    int ordinal;
    void (*Pose)(Exports&, Fonction);
  };
  const Liaison liaisons[] = {
      {"InterrogeUnControleurFLou", 1, [](Exports& x, Fonction f) { x.Interroge = Vers<decltype(x.Interroge)>(f); }},
      {"GetResultat", 2, [](Exports& x, Fonction f) { x.Resultat = Vers<decltype(x.Resultat)>(f); }},
      {"GetIntituleAxeOutCF", 3, [](Exports& x, Fonction f) { x.IntituleAxeOut = Vers<decltype(x.IntituleAxeOut)>(f); }},
      {"GetIntituleAxeInCF", 4, [](Exports& x, Fonction f) { x.IntituleAxeIn = Vers<decltype(x.IntituleAxeIn)>(f); }},
      {"GetNbAxesInCF", 5, [](Exports& x, Fonction f) { x.NbAxesIn = Vers<decltype(x.NbAxesIn)>(f); }},
      {"GetIntituleCF", 6, [](Exports& x, Fonction f) { x.Intitule = Vers<decltype(x.Intitule)>(f); }},
      {"FermerCF", 7, [](Exports& x, Fonction f) { x.Fermer = Vers<decltype(x.Fermer)>(f); }},
      {"OuvrirCF", 8, [](Exports& x, Fonction f) { x.Ouvrir = Vers<decltype(x.Ouvrir)>(f); }},
      {"GetDerniereErreurCF", 9, [](Exports& x, Fonction f) { x.DerniereErreur = Vers<decltype(x.DerniereErreur)>(f); }},
  };
  bool complet = true;
  for (const Liaison& l : liaisons) {
    const Fonction parNom = bibliotheque.ParNom(l.nom);
    if (parNom == nullptr) {
      Echec(std::string("no export named ") + l.nom);
      complet = false;
      continue;
    }
    if (bibliotheque.AOrdinaux()) {
      const Fonction parOrdinal = bibliotheque.ParOrdinal(l.ordinal);
      if (parOrdinal != parNom)
        Echec("ordinal " + std::to_string(l.ordinal) + " does not reach " + l.nom);
    }
    l.Pose(e, parNom);
  }
  if (bibliotheque.AOrdinaux()) {
    for (const int ordinal : {10, 11})
      if (bibliotheque.ParOrdinal(ordinal) != nullptr) Echec("unexpected ordinal " + std::to_string(ordinal));
  }
  return complet;
}

struct Requete {
  std::string fichier;
  std::int32_t entrees[3] = {};
  std::int32_t attendu = 0;  // the answer, first column of the expected file
};

std::vector<Requete> LitRequetes(const std::string& repertoire) {
  std::ifstream cas(repertoire + "/queries.txt");
  std::ifstream attendus(repertoire + "/expected_query.txt");
  std::vector<Requete> requetes;
  std::string ligne;
  std::string attendu;
  while (std::getline(cas, ligne) && std::getline(attendus, attendu)) {
    Requete r;
    std::istringstream(ligne) >> r.fichier >> r.entrees[0] >> r.entrees[1] >> r.entrees[2];
    std::istringstream(attendu) >> r.attendu;
    requetes.push_back(r);
  }
  return requetes;
}

std::string Decrit(const Requete& r) {
  return r.fichier + " " + std::to_string(r.entrees[0]) + " " + std::to_string(r.entrees[1]) + " " +
         std::to_string(r.entrees[2]);
}

// Every query once through the one-shot export and once through an open
// handle; the caller's floating-point environment must come back unchanged.
int Interroge(const Exports& e, const std::vector<Requete>& requetes, const char* environnement) {
  std::map<std::string, std::intptr_t> ouverts;
  int n = 0;
  for (const Requete& r : requetes) {
    const EnvironnementFlottant avant = EnvironnementFlottant::Courant();
    const std::int32_t direct = e.Interroge(r.fichier.c_str(), r.entrees[0], r.entrees[1], r.entrees[2]);
    auto [it, nouveau] = ouverts.try_emplace(r.fichier, 0);
    if (nouveau) it->second = e.Ouvrir(r.fichier.c_str());
    const std::int32_t parHandle = e.Resultat(it->second, r.entrees[0], r.entrees[1], r.entrees[2]);
    if (!(EnvironnementFlottant::Courant() == avant))
      Echec(std::string("floating-point environment not restored (") + environnement + "): " + Decrit(r));
    if (direct != r.attendu)
      Echec(std::string(environnement) + ": " + Decrit(r) + ": got " + std::to_string(direct) +
            ", expected " + std::to_string(r.attendu));
    if (parHandle != r.attendu)
      Echec(std::string(environnement) + ": handle: " + Decrit(r) + ": got " + std::to_string(parHandle) +
            ", expected " + std::to_string(r.attendu));
    n += 2;
  }
  for (const auto& [fichier, handle] : ouverts) e.Fermer(handle);
  return n;
}

// One line per description file: title, axes and the outcome of each call.
std::string Description(const Exports& e, const std::string& fichier) {
  char tampon[256];
  std::string ligne = fichier;
  const auto ajoute = [&](const std::string& champ) { ligne += "\t" + champ; };
  const std::intptr_t h = e.Ouvrir(fichier.c_str());
  ajoute(h == 0 ? "closed" : "open");
  ajoute(std::to_string(e.DerniereErreur(tampon)) + ":" + tampon);
  e.Intitule(h, tampon);
  ajoute(tampon);
  const std::int32_t nb = e.NbAxesIn(h);
  ajoute(std::to_string(nb));
  for (std::int32_t i = -1; i <= nb; ++i) {
    e.IntituleAxeIn(h, tampon, i);
    ajoute(tampon);
  }
  e.IntituleAxeOut(h, tampon);
  ajoute(tampon);
  ajoute(std::to_string(e.Resultat(h, 50, 50, 50)));
  e.Fermer(h);
  ajoute(std::to_string(e.DerniereErreur(tampon)) + ":" + tampon);
  return ligne;
}

// The message of a call on a handle that is not open, in the caller's code page.
#if defined(_WIN32)
constexpr const char* MessageHandleInconnu = "Handle de contr\xF4leur inconnu";
#else
constexpr const char* MessageHandleInconnu = "Handle de contr\xC3\xB4leur inconnu";
#endif

// Several threads query at once, each with its own last error: a failed call
// on one thread is seen there and nowhere else.
int EnParallele(const Exports& e, const std::vector<Requete>& requetes) {
  constexpr std::size_t NbFils = 4;
  std::vector<std::vector<std::string>> echecsDesFils(NbFils);
  std::vector<std::thread> fils;
  for (std::size_t f = 0; f < NbFils; ++f) {
    fils.emplace_back([&, f] {
      std::vector<std::string>& echecsFil = echecsDesFils[f];
      char message[256];
      for (std::size_t i = f; i < requetes.size(); i += NbFils) {
        const Requete& r = requetes[i];
        if (i % 16 == f) {
          e.Fermer(-1 - static_cast<std::intptr_t>(i));  // never a handle
          if (e.DerniereErreur(message) != 1 || std::string(message) != MessageHandleInconnu)
            echecsFil.push_back("thread " + std::to_string(f) + ": last error \"" + message + "\"");
        }
        const std::int32_t reponse = e.Interroge(r.fichier.c_str(), r.entrees[0], r.entrees[1], r.entrees[2]);
        if (reponse != r.attendu)
          echecsFil.push_back("thread " + std::to_string(f) + ": " + Decrit(r) + ": got " + std::to_string(reponse));
        if (reponse >= 0 && e.DerniereErreur(message) != 0)
          echecsFil.push_back("thread " + std::to_string(f) + ": a success left the error \"" + message + "\"");
      }
    });
  }
  for (std::thread& t : fils) t.join();
  for (const auto& echecsFil : echecsDesFils)
    for (const std::string& echec : echecsFil) Echec(echec);
  return static_cast<int>(requetes.size());
}

int Descriptions(const Exports& e, const std::vector<Requete>& requetes, const std::string& chemin,
                 bool ecrit) {
  std::vector<std::string> lignes;
  std::string precedent;
  for (const Requete& r : requetes) {
    if (r.fichier == precedent) continue;
    precedent = r.fichier;
    lignes.push_back(Description(e, r.fichier));
  }
  lignes.push_back(Description(e, ""));
  if (ecrit) {
    std::ofstream sortie(chemin, std::ios::binary);
    for (const std::string& l : lignes) sortie << l << '\n';
    if (!sortie) Echec("cannot write " + chemin);
    return static_cast<int>(lignes.size());
  }
  std::ifstream entree(chemin, std::ios::binary);
  if (!entree) Echec("cannot read " + chemin);
  std::string attendue;
  std::size_t i = 0;
  for (; std::getline(entree, attendue); ++i) {
    if (i >= lignes.size()) break;
    if (lignes[i] != attendue) Echec("description: got\n  " + lignes[i] + "\nexpected\n  " + attendue);
  }
  if (i != lignes.size()) Echec("description count: " + std::to_string(lignes.size()) + " made, " +
                                std::to_string(i) + " expected");
  return static_cast<int>(lignes.size());
}

}  // namespace

int main(int argc, char** argv) {
  std::string bibliotheque = NomBibliothequeParDefaut;
  std::vector<std::string> arguments;
  bool ecrit = false;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    if (a.rfind("--library=", 0) == 0) bibliotheque = a.substr(10);
    else if (a == "--write") ecrit = true;
    else arguments.push_back(a);
  }
  if (arguments.size() != 2) {
    std::cerr << "usage: nebbix_dll_test [--library=PATH] DATA_DIR DESCRIPTIONS [--write]\n";
    return 100;
  }
  const Chargeur chargeur(bibliotheque);
  if (!chargeur.Charge()) {
    std::cerr << "FAIL: cannot load " << bibliotheque << '\n';
    return 100;
  }
  Exports e;
  if (!Lie(chargeur, e)) return 100;

  const std::vector<Requete> requetes = LitRequetes(arguments[0]);
  if (requetes.empty()) Echec("no queries in " + arguments[0]);
  if (!ChangeRepertoire(arguments[0])) Echec("cannot enter " + arguments[0]);

  int cas = 0;
  cas += Interroge(e, requetes, "as started");
  for (const EnvironnementFlottant& hote : EnvironnementFlottant::DesHotes()) {
    const EnvironnementFlottant avant = EnvironnementFlottant::Courant();
    hote.Pose();
    cas += Interroge(e, requetes, hote.nom);
    avant.Pose();
  }
  cas += EnParallele(e, requetes);
  cas += Descriptions(e, requetes, arguments[1], ecrit);
  cas += VerifieSpecifiquesPlateforme(e.Ouvrir, e.Fermer, e.DerniereErreur, Echec);

  std::cout << cas << " cases, " << echecs << " failures\n";
  return echecs > 100 ? 100 : echecs;
}
