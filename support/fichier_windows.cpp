// Whole-file reads and safe rewrites on Windows. File names are bytes in the
// ANSI code page, so every call is the "A" form of the system function.
#include "support/fichier.h"

#include <cstdint>
#include <random>
#include <string>

#include "support/systeme_windows.h"

namespace nebbix {
namespace {

// Closes a file handle on every path out.
class Fichier {
 public:
  explicit Fichier(HANDLE h) : h_(h) {}
  Fichier(const Fichier&) = delete;
  Fichier& operator=(const Fichier&) = delete;
  ~Fichier() {
    if (Ouvert()) ::CloseHandle(h_);
  }
  bool Ouvert() const { return h_ != INVALID_HANDLE_VALUE; }
  HANDLE Get() const { return h_; }
  bool Ferme() {  // reports the error of the close
    const HANDLE h = h_;
    h_ = INVALID_HANDLE_VALUE;
    return ::CloseHandle(h) != 0;
  }

 private:
  HANDLE h_;
};

constexpr DWORD PartageTout = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;

bool EcritTout(HANDLE h, std::string_view octets) {
  while (!octets.empty()) {
    const DWORD morceau = octets.size() > 0x40000000 ? 0x40000000 : static_cast<DWORD>(octets.size());
    DWORD ecrits = 0;
    if (!::WriteFile(h, octets.data(), morceau, &ecrits, nullptr) || ecrits == 0) return false;
    octets.remove_prefix(ecrits);
  }
  return true;
}

// Writes the whole content from the first byte and cuts the file after it.
bool EcritDepuisLeDebut(HANDLE h, std::string_view octets) {
  LARGE_INTEGER zero{};
  return ::SetFilePointerEx(h, zero, nullptr, FILE_BEGIN) && EcritTout(h, octets) &&
         ::SetEndOfFile(h);
}

// Rewrites the file where it lies, so that its hard links stay one file; on a
// failed write the old bytes are put back.
bool RemplaceEnPlace(const std::string& chemin, std::string_view nouveau, std::string_view ancien) {
  Fichier f(::CreateFileA(chemin.c_str(), GENERIC_WRITE, PartageTout, nullptr,
                          OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!f.Ouvert() || ::GetFileType(f.Get()) != FILE_TYPE_DISK) return false;
  if (EcritDepuisLeDebut(f.Get(), nouveau) && ::FlushFileBuffers(f.Get())) return f.Ferme();
  EcritDepuisLeDebut(f.Get(), ancien);
  ::FlushFileBuffers(f.Get());
  return false;
}

// Writes the new content beside the file and moves it over the file; false,
// with nothing touched, when the directory takes no new file.
bool RemplaceParRenommage(const std::string& chemin, std::string_view nouveau) {
  const std::size_t barre = chemin.find_last_of("\\/");
  const std::string repertoire = barre == std::string::npos ? std::string() : chemin.substr(0, barre + 1);
  const std::string base = barre == std::string::npos ? chemin : chemin.substr(barre + 1);
  std::random_device alea;
  std::string temporaire;
  HANDLE h = INVALID_HANDLE_VALUE;
  for (int essai = 0; essai < 100 && h == INVALID_HANDLE_VALUE; ++essai) {
    temporaire = repertoire + base + "." + std::to_string(alea()) + ".tmp";
    h = ::CreateFileA(temporaire.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                      FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE && ::GetLastError() != ERROR_FILE_EXISTS) break;
  }
  if (h == INVALID_HANDLE_VALUE) return false;
  Fichier f(h);
  const bool pret = EcritTout(f.Get(), nouveau) && ::FlushFileBuffers(f.Get()) && f.Ferme() &&
                    ::MoveFileExA(temporaire.c_str(), chemin.c_str(),
                                  MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH);
  if (!pret) {
    if (f.Ouvert()) f.Ferme();  // an open file cannot be deleted
    ::DeleteFileA(temporaire.c_str());
    return false;
  }
  return true;
}

}  // namespace

Lecture LitFichier(const std::string& chemin, std::string& contenu, struct stat* infos) {
  contenu.clear();
  Fichier f(::CreateFileA(chemin.c_str(), GENERIC_READ, PartageTout, nullptr,
                          OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!f.Ouvert()) {
    const DWORD e = ::GetLastError();
    return e == ERROR_FILE_NOT_FOUND || e == ERROR_PATH_NOT_FOUND ? Lecture::Absent : Lecture::Refuse;
  }
  BY_HANDLE_FILE_INFORMATION st{};
  if (::GetFileType(f.Get()) != FILE_TYPE_DISK || !::GetFileInformationByHandle(f.Get(), &st) ||
      (st.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0)
    return Lecture::Refuse;
  // One byte more than the announced size, so that a short read shows the end;
  // a file that grew meanwhile is read to its end.
  const auto taille = (static_cast<std::uint64_t>(st.nFileSizeHigh) << 32) | st.nFileSizeLow;
  std::size_t lu = 0;
  contenu.resize(static_cast<std::size_t>(taille) + 1);
  for (;;) {
    const std::size_t reste = contenu.size() - lu;
    const DWORD morceau = reste > 0x40000000 ? 0x40000000 : static_cast<DWORD>(reste);
    DWORD n = 0;
    if (!::ReadFile(f.Get(), contenu.data() + lu, morceau, &n, nullptr)) {
      contenu.clear();
      return Lecture::Refuse;
    }
    lu += n;
    if (n == 0 || (lu < contenu.size() && lu >= taille)) break;
    if (lu == contenu.size()) contenu.resize(contenu.size() * 2);
  }
  contenu.resize(lu);
  if (infos) {
    *infos = {};
    infos->st_mode = static_cast<unsigned short>(
        _S_IFREG | _S_IREAD | ((st.dwFileAttributes & FILE_ATTRIBUTE_READONLY) ? 0 : _S_IWRITE));
    infos->st_nlink = static_cast<short>(st.nNumberOfLinks > 0x7FFF ? 0x7FFF : st.nNumberOfLinks);
    infos->st_size = static_cast<decltype(infos->st_size)>(lu);
  }
  return Lecture::Lu;
}

// Links are left to the system: a file is read through them, and a rewrite
// replaces the name it was given.
std::string CibleDesLiens(const std::string& chemin) { return chemin; }

bool RemplaceFichier(const std::string& chemin, std::string_view nouveau, const struct stat* ancien,
                     std::string_view contenuAncien) {
  // A read-only file stays as it is, even where replacing it by a move would succeed.
  if (ancien && (ancien->st_mode & _S_IWRITE) == 0) return false;
  if (ancien && ancien->st_nlink > 1) return RemplaceEnPlace(chemin, nouveau, contenuAncien);
  return RemplaceParRenommage(chemin, nouveau);
}

}  // namespace nebbix
