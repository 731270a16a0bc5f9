// Checks that only make sense on Windows: file names in the ANSI code page
// and the message of a refused write in code page 1252. Elsewhere there is
// nothing to check here.
#pragma once

#include <cstdint>
#include <string>

#include "nebbix.h"

using Signale = void (*)(const std::string&);

#if defined(_WIN32)

#define WIN32_LEAN_AND_MEAN
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

namespace plateforme {

inline bool EcritFichier(const std::string& chemin, const std::string& contenu) {
  const HANDLE h = ::CreateFileA(chemin.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                 FILE_ATTRIBUTE_NORMAL, nullptr);
  if (h == INVALID_HANDLE_VALUE) return false;
  DWORD n = 0;
  const bool ok = ::WriteFile(h, contenu.data(), static_cast<DWORD>(contenu.size()), &n, nullptr) &&
                  n == contenu.size();
  return ::CloseHandle(h) && ok;
}

inline std::string LitFichier(const std::string& chemin) {
  const HANDLE h = ::CreateFileA(chemin.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                 FILE_ATTRIBUTE_NORMAL, nullptr);
  if (h == INVALID_HANDLE_VALUE) return std::string();
  std::string contenu(1 << 16, '\0');
  DWORD n = 0;
  ::ReadFile(h, contenu.data(), static_cast<DWORD>(contenu.size()), &n, nullptr);
  ::CloseHandle(h);
  contenu.resize(n);
  return contenu;
}

inline std::string CheminComplet(const std::string& chemin) {
  char tampon[4096];
  const DWORD n = ::GetFullPathNameA(chemin.c_str(), sizeof tampon, tampon, nullptr);
  return n > 0 && n < sizeof tampon ? std::string(tampon, n) : std::string();
}

}  // namespace plateforme

inline int VerifieSpecifiquesPlateforme(decltype(&OuvrirCF) ouvrir, decltype(&FermerCF) fermer,
                                        decltype(&GetDerniereErreurCF) derniereErreur, Signale echec) {
  using namespace plateforme;
  int cas = 0;
  char tempo[MAX_PATH + 1];
  ::GetTempPathA(sizeof tempo, tempo);
  const std::string racine = std::string(tempo) + "nebbix-dll-test-" + std::to_string(::GetCurrentProcessId());
  ::CreateDirectoryA(racine.c_str(), nullptr);
  const std::string sansSortie = "[Param]\r\nIntitule=Essai\r\n[AxesIN]\r\nNb=0\r\n";
  char message[256];

  // A writable file without an output axis gets one; its name is ANSI bytes.
  const std::string ecrit = racine + "\\Contr\xF4le \xE9" "crit.fuz";
  ++cas;
  if (!EcritFichier(ecrit, sansSortie)) {
    echec("cannot create " + ecrit);
  } else {
    const std::intptr_t h = ouvrir(ecrit.c_str());
    if (h == 0 || derniereErreur(message) != 0) echec("cannot open a file with an ANSI name");
    fermer(h);
    if (LitFichier(ecrit).find("AxeOUT=Out1\r\n") == std::string::npos)
      echec("the default output axis was not written: " + LitFichier(ecrit));
  }

  // A read-only file without an output axis cannot be opened; the message is
  // in code page 1252 and ends with the file name as it was given.
  const std::string refuse = racine + "\\Lecture seule \xE9t\xE9.fuz";
  ++cas;
  if (!EcritFichier(refuse, sansSortie) || !::SetFileAttributesA(refuse.c_str(), FILE_ATTRIBUTE_READONLY)) {
    echec("cannot create " + refuse);
  } else {
    const std::intptr_t h = ouvrir(refuse.c_str());
    const int32_t echoue = derniereErreur(message);
    const std::string attendu = "Ne peut \xE9" "crire dans " + CheminComplet(refuse);
    if (h != 0 || echoue != 1 || message != attendu)
      echec("read-only file: handle " + std::to_string(h) + ", message \"" + message + "\", expected \"" +
            attendu + "\"");
    if (LitFichier(refuse) != sansSortie) echec("the read-only file changed");
    ::SetFileAttributesA(refuse.c_str(), FILE_ATTRIBUTE_NORMAL);
  }

  ::DeleteFileA(ecrit.c_str());
  ::DeleteFileA(refuse.c_str());
  ::RemoveDirectoryA(racine.c_str());
  return cas;
}

#else

inline int VerifieSpecifiquesPlateforme(decltype(&OuvrirCF), decltype(&FermerCF),
                                        decltype(&GetDerniereErreurCF), Signale) {
  return 0;
}

#endif
