#include "support/fichier.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <random>

namespace nebbix {
namespace {

// Closes a descriptor on every path out.
class Descripteur {
 public:
  explicit Descripteur(int fd) : fd_(fd) {}
  Descripteur(const Descripteur&) = delete;
  Descripteur& operator=(const Descripteur&) = delete;
  ~Descripteur() {
    if (fd_ >= 0) ::close(fd_);
  }
  int Get() const { return fd_; }
  bool Ferme() {  // reports the error of a close, which may be a delayed write error
    const int fd = fd_;
    fd_ = -1;
    return ::close(fd) == 0;
  }

 private:
  int fd_;
};

bool EcritTout(int fd, std::string_view octets, off_t position) {
  while (!octets.empty()) {
    const ssize_t n = ::pwrite(fd, octets.data(), octets.size(), position);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    octets.remove_prefix(static_cast<std::size_t>(n));
    position += n;
  }
  return true;
}

std::string Repertoire(const std::string& chemin) {
  const std::size_t barre = chemin.rfind('/');
  if (barre == std::string::npos) return ".";
  return barre == 0 ? "/" : chemin.substr(0, barre);
}

void SynchroniseRepertoire(const std::string& repertoire) {
  const Descripteur fd(::open(repertoire.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (fd.Get() >= 0) ::fsync(fd.Get());  // the rename is done; this only makes it durable
}

// Rewrites the file where it lies, from the first byte that changes. Space for
// a longer content is reserved first, and on a failed write the old bytes are
// put back.
bool RemplaceEnPlace(const std::string& chemin, std::string_view nouveau, std::string_view ancien) {
  Descripteur fd(::open(chemin.c_str(), O_WRONLY | O_CLOEXEC | O_NOCTTY));
  if (fd.Get() < 0) return false;
  struct stat st {};
  if (::fstat(fd.Get(), &st) != 0 || !S_ISREG(st.st_mode)) return false;
  const auto taille = [](std::string_view s) { return static_cast<off_t>(s.size()); };
  if (nouveau.size() > ancien.size()) {
    const int e = ::posix_fallocate(fd.Get(), 0, taille(nouveau));
    if (e != 0 && e != EOPNOTSUPP && e != EINVAL) return false;
  }
  const auto difference = std::mismatch(nouveau.begin(), nouveau.end(), ancien.begin(), ancien.end());
  const auto debut = static_cast<std::size_t>(difference.first - nouveau.begin());
  const bool ecrit = EcritTout(fd.Get(), nouveau.substr(debut), taille(nouveau.substr(0, debut))) &&
                     ::ftruncate(fd.Get(), taille(nouveau)) == 0 && ::fsync(fd.Get()) == 0;
  if (ecrit) return fd.Ferme();
  EcritTout(fd.Get(), ancien.substr(debut), taille(ancien.substr(0, debut)));
  ::ftruncate(fd.Get(), taille(ancien));
  ::fsync(fd.Get());
  return false;
}

enum class Temporaire { Remplace, Echec, Impossible };

// Writes the new content beside the file and renames it over the file.
// Impossible: the temporary file could not take the old owner, nothing was touched.
Temporaire RemplaceParRenommage(const std::string& chemin, std::string_view nouveau,
                                const struct stat* ancien) {
  const std::string repertoire = Repertoire(chemin);
  const std::string base = chemin.substr(chemin.rfind('/') + 1);
  std::random_device alea;
  std::string temporaire;
  int descripteur = -1;
  for (int essai = 0; essai < 100 && descripteur < 0; ++essai) {
    temporaire = repertoire + "/." + base + "." + std::to_string(alea()) + ".tmp";
    descripteur = ::open(temporaire.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOCTTY,
                         ancien ? 0600 : 0666);
    if (descripteur < 0 && errno != EEXIST) break;
  }
  // A directory we may not write into: the file cannot be replaced safely.
  if (descripteur < 0) return Temporaire::Echec;
  Descripteur fd(descripteur);
  // The owner first: changing it clears set-user-ID bits that the mode then restores.
  if (ancien && ::fchown(fd.Get(), ancien->st_uid, ancien->st_gid) != 0) {
    ::unlink(temporaire.c_str());
    return Temporaire::Impossible;
  }
  const bool pret = (!ancien || ::fchmod(fd.Get(), ancien->st_mode & 07777) == 0) &&
                    EcritTout(fd.Get(), nouveau, 0) && ::fsync(fd.Get()) == 0 && fd.Ferme() &&
                    ::rename(temporaire.c_str(), chemin.c_str()) == 0;
  if (!pret) {
    ::unlink(temporaire.c_str());
    return Temporaire::Echec;
  }
  SynchroniseRepertoire(repertoire);
  return Temporaire::Remplace;
}

}  // namespace

Lecture LitFichier(const std::string& chemin, std::string& contenu, struct stat* infos) {
  contenu.clear();
  // O_NONBLOCK: opening a FIFO or a terminal must not wait; it changes nothing for a regular file.
  Descripteur fd(::open(chemin.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY));
  if (fd.Get() < 0) return errno == ENOENT || errno == ENOTDIR ? Lecture::Absent : Lecture::Refuse;
  struct stat st {};
  if (::fstat(fd.Get(), &st) != 0 || !S_ISREG(st.st_mode)) return Lecture::Refuse;
  // One byte more than the announced size, so that a short read shows the end
  // without a further call; a file that grew meanwhile is read to its end.
  std::size_t lu = 0;
  contenu.resize(static_cast<std::size_t>(st.st_size) + 1);
  for (;;) {
    const ssize_t n = ::read(fd.Get(), contenu.data() + lu, contenu.size() - lu);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      contenu.clear();
      return Lecture::Refuse;
    }
    lu += static_cast<std::size_t>(n);
    if (n == 0 || (lu < contenu.size() && lu >= static_cast<std::size_t>(st.st_size))) break;
    if (lu == contenu.size()) contenu.resize(contenu.size() * 2);
  }
  contenu.resize(lu);
  if (infos) *infos = st;
  return Lecture::Lu;
}

std::string CibleDesLiens(const std::string& chemin) {
  std::string courant = chemin;
  for (int profondeur = 0; profondeur < 40; ++profondeur) {
    struct stat st {};
    if (::lstat(courant.c_str(), &st) != 0) return errno == ENOENT ? courant : std::string();
    if (!S_ISLNK(st.st_mode)) return courant;
    std::string lien(static_cast<std::size_t>(st.st_size) + 1, '\0');
    ssize_t n = 0;
    while ((n = ::readlink(courant.c_str(), lien.data(), lien.size())) >= 0 &&
           static_cast<std::size_t>(n) == lien.size())
      lien.resize(lien.size() * 2);
    if (n < 0) return std::string();
    lien.resize(static_cast<std::size_t>(n));
    if (lien.empty()) return std::string();
    courant = lien.front() == '/' || courant.find('/') == std::string::npos
                  ? lien
                  : courant.substr(0, courant.rfind('/') + 1) + lien;
  }
  return std::string();  // a loop of links
}

bool RemplaceFichier(const std::string& chemin, std::string_view nouveau, const struct stat* ancien,
                     std::string_view contenuAncien) {
  // A file without any write permission is read-only for everyone, as with
  // the read-only attribute of other systems; a rename would bypass it.
  if (ancien && ((ancien->st_mode & 0222) == 0 || ::faccessat(AT_FDCWD, chemin.c_str(), W_OK, AT_EACCESS) != 0))
    return false;
  if (ancien && ancien->st_nlink > 1) return RemplaceEnPlace(chemin, nouveau, contenuAncien);
  switch (RemplaceParRenommage(chemin, nouveau, ancien)) {
    case Temporaire::Remplace: return true;
    case Temporaire::Echec: return false;
    case Temporaire::Impossible: break;
  }
  // A file owned by someone else: it may still be writable where it lies.
  return RemplaceEnPlace(chemin, nouveau, contenuAncien);
}

}  // namespace nebbix
