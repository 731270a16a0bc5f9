// Loading the library at run time, as a caller that binds it by name does:
// LoadLibraryA and GetProcAddress on Windows (names and ordinals), dlopen and
// dlsym elsewhere (names only).
#pragma once

#include <string>

#if defined(_WIN32)
#define WIN32_LEAN_AND_MEAN
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
#else
#include <dlfcn.h>
#include <unistd.h>
#endif

using Fonction = void (*)();

template <class F>
F Vers(Fonction f) {
  return reinterpret_cast<F>(f);
}

#if defined(_WIN32)

inline const char* const NomBibliothequeParDefaut = "Nebbix";

class Chargeur {
 public:
  explicit Chargeur(const std::string& nom) : module_(::LoadLibraryA(nom.c_str())) {}
  bool Charge() const { return module_ != nullptr; }
  bool AOrdinaux() const { return true; }
  Fonction ParNom(const char* nom) const {
    return reinterpret_cast<Fonction>(reinterpret_cast<void*>(::GetProcAddress(module_, nom)));
  }
  Fonction ParOrdinal(int ordinal) const {
    return reinterpret_cast<Fonction>(
        reinterpret_cast<void*>(::GetProcAddress(module_, MAKEINTRESOURCEA(ordinal))));
  }

 private:
  HMODULE module_;  // kept until the process ends
};

inline bool ChangeRepertoire(const std::string& chemin) {
  return ::SetCurrentDirectoryA(chemin.c_str()) != 0;
}

#else

inline const char* const NomBibliothequeParDefaut = "libnebbix.so";

class Chargeur {
 public:
  explicit Chargeur(const std::string& nom) : module_(::dlopen(nom.c_str(), RTLD_NOW | RTLD_LOCAL)) {}
  bool Charge() const { return module_ != nullptr; }
  bool AOrdinaux() const { return false; }
  Fonction ParNom(const char* nom) const { return reinterpret_cast<Fonction>(::dlsym(module_, nom)); }
  Fonction ParOrdinal(int) const { return nullptr; }

 private:
  void* module_;  // kept until the process ends
};

inline bool ChangeRepertoire(const std::string& chemin) { return ::chdir(chemin.c_str()) == 0; }

#endif
