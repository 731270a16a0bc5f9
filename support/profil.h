// Profile files (".fuz"): sections of "key=value" lines, read the way the
// Windows profile functions read them, written one key at a time.
//
// A Profil is one snapshot of a file: the file is read once, and every key
// read of one exported call is answered from that snapshot. A section's keys
// are indexed once it has been searched a few times, so a snapshot serves one
// thread at a time.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace nebbix {

enum class Lecture;  // support/fichier.h

class Profil {
 public:
  // A snapshot of the file at this moment; a missing or unreadable file reads
  // as empty. lecture, when given, receives how the read went.
  static Profil Lit(const std::string& fichier, Lecture* lecture = nullptr);

  // A snapshot of bytes already in memory (as they would lie in a file).
  explicit Profil(std::string contenu);

  Profil(Profil&&) noexcept;
  Profil& operator=(Profil&&) noexcept;
  ~Profil();

  // The value of key cle of section section: at most 1023 single-byte
  // characters (code page 1252), the empty text when anything is missing.
  // The view lives as long as the snapshot.
  std::string_view LitCle(std::string_view section, std::string_view cle) const;

  // The numbers k of 1..n, increasing, for which key k (written in decimal)
  // of section has a non-empty value: the numbered keys a loader needs, at a
  // cost that follows the file and not n.
  std::vector<std::int32_t> ClesNumerotees(std::string_view section, std::int32_t n) const;
  // The same numbers, each with its value.
  std::vector<std::pair<std::int32_t, std::string_view>> LignesNumerotees(std::string_view section,
                                                                          std::int32_t n) const;

 private:
  struct Index;
  std::string contenu_;
  Index* index_ = nullptr;  // owned; completed as sections are read
};

// One read of one key, straight from the file.
std::string LitCle(const std::string& fichier, std::string_view section, std::string_view cle);

// Stores valeur under key cle of section section of the file, creating the key,
// the section or the file as needed, and leaves every other byte as it was.
// Throws ErreurEcriture("Ne peut écrire dans " + fichier) on failure; the file
// then stays as it was.
void EcritCle(const std::string& fichier, std::string_view section, std::string_view cle,
              std::string_view valeur);

}  // namespace nebbix
