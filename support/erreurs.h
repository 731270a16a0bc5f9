// The typed errors raised inside the library. The C exports turn each into
// the failure value of the call and the thread's last error message.
#pragma once

#include <stdexcept>
#include <string>

namespace nebbix {

class Erreur : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The description file could not be written (the default output axis).
class ErreurEcriture : public Erreur {
 public:
  explicit ErreurEcriture(const std::string& fichier)
      : Erreur("Ne peut écrire dans " + fichier), fichier_(fichier) {}
  // The name as given, bytes in the caller's code page; it ends the message.
  const std::string& Fichier() const noexcept { return fichier_; }

 private:
  std::string fichier_;
};

// A real whose integer part leaves the signed 32-bit range, where an integer is needed.
class ErreurOperationFlottante : public Erreur {
 public:
  ErreurOperationFlottante() : Erreur("Opération en virgule flottante incorrecte") {}
};

// A number beyond the range of a double.
class ErreurDebordement : public Erreur {
 public:
  ErreurDebordement() : Erreur("Débordement de virgule flottante") {}
};

}  // namespace nebbix
