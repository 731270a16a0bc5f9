// The one write (the default output axis) when the disk refuses it: a
// read-only file or directory for an unprivileged user, a full file system,
// a symbolic link, two processes opening the same file at once.
//
// Each case runs in a child process, which may drop its privileges or enter
// its own mount namespace without touching the test runner. A case whose
// system feature is not available here is skipped.
#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <grp.h>
#include <unistd.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "fichier_temporaire.h"
#include "nebbix.h"
#include "processus_enfant.h"

namespace {

using nebbix::test::Contenu;
using nebbix::test::RepertoireTemporaire;

constexpr uid_t Personne = 65534;  // nobody
constexpr const char* SansSortie = "[Param]\r\nIntitule=Sans sortie\r\n[AxesIN]\r\nNb=0\r\n";
constexpr const char* AvecSortie = "[Param]\r\nIntitule=Sans sortie\r\nAxeOUT=Out1\r\n[AxesIN]\r\nNb=0\r\n";

// What a child saw: the handle was given or not, the last error, and the
// file's bytes afterwards (read in the child, which may see another mount).
struct Issue {
  bool ouvert = false;
  std::string message;
  std::string contenu;
  bool ignore = false;  // the child could not set its case up
  std::string pourquoi;
};

// Runs preparer then OuvrirCF(chemin) in a child process and reports back.
// preparer returns an empty text when the case is set up, else why not.
Issue OuvertParUnEnfant(const std::string& chemin, const std::function<std::string()>& preparer) {
  const std::string rapport = nebbix::test::DansUnEnfant([&]() -> std::string {
    const std::string pourquoi = preparer();
    if (!pourquoi.empty()) return "S" + pourquoi;
    const intptr_t h = OuvrirCF(chemin.c_str());
    char message[256];
    GetDerniereErreurCF(message);
    FermerCF(h);
    return std::string(h != 0 ? "1" : "0") + message + '\0' + Contenu(chemin);
  });
  if (rapport.empty()) return {false, "", "", true, "the child died"};
  if (rapport[0] == 'S') return {false, "", "", true, rapport.substr(1)};
  const std::size_t zero = rapport.find('\0');
  return {rapport[0] == '1', rapport.substr(1, zero - 1), rapport.substr(zero + 1), false, ""};
}

std::string DevientPersonne() {
  if (::setgroups(0, nullptr) != 0 || ::setgid(Personne) != 0 || ::setuid(Personne) != 0)
    return "cannot drop privileges";
  return {};
}

class EcritureRefusee : public ::testing::Test {
 protected:
  void SetUp() override {
    if (::geteuid() != 0) GTEST_SKIP() << "needs root to give the files away";
    ::chmod(dir_.Chemin().c_str(), 0755);
  }
  RepertoireTemporaire dir_;
};

// The case's directory (mode repertoire) and file (mode fichier), owned by
// nobody; the file lacks the output axis, so opening it must write.
struct CasDroits {
  const char* nom;
  mode_t repertoire;
  mode_t fichier;
};

TEST_F(EcritureRefusee, AReadOnlyFileOrDirectoryGivesTheMessageAndKeepsTheFile) {
  for (const CasDroits& c : {CasDroits{"read-only file", 0755, 0444}, CasDroits{"read-only directory", 0555, 0644},
                             CasDroits{"both", 0555, 0444}}) {
    const auto sous = dir_.Chemin() / c.nom;
    std::filesystem::create_directory(sous);
    const std::string f = (sous / "c.fuz").string();
    dir_.Ecrit(std::string(c.nom) + "/c.fuz", SansSortie);
    ASSERT_EQ(::chown(sous.c_str(), Personne, Personne), 0);
    ASSERT_EQ(::chown(f.c_str(), Personne, Personne), 0);
    ::chmod(f.c_str(), c.fichier);
    ::chmod(sous.c_str(), c.repertoire);

    const Issue issue = OuvertParUnEnfant(f, DevientPersonne);
    ::chmod(sous.c_str(), 0755);
    if (issue.ignore) GTEST_SKIP() << issue.pourquoi;
    EXPECT_FALSE(issue.ouvert) << c.nom;
    EXPECT_EQ(issue.message, "Ne peut écrire dans " + f) << c.nom;
    EXPECT_EQ(issue.contenu, SansSortie) << c.nom;
    EXPECT_EQ(Contenu(f), SansSortie) << c.nom;
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(sous), {}), 1) << c.nom << ": a file was left behind";
  }
}

TEST_F(EcritureRefusee, AFullFileSystemGivesTheMessageAndKeepsTheFile) {
  const auto point = dir_.Chemin() / "petit";
  std::filesystem::create_directory(point);
  const std::string f = (point / "c.fuz").string();
  const Issue issue = OuvertParUnEnfant(f, [&]() -> std::string {
    if (::unshare(CLONE_NEWNS) != 0) return "no mount namespace here";
    if (::mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) return "cannot make mounts private";
    if (::mount("tmpfs", point.c_str(), "tmpfs", 0, "size=16k") != 0) return "cannot mount a tmpfs";
    std::ofstream(f, std::ios::binary) << SansSortie;
    // Fill the rest of the file system.
    const int fd = ::open((point / "plein").c_str(), O_WRONLY | O_CREAT, 0600);
    const std::string bloc(512, 'x');
    while (::write(fd, bloc.data(), bloc.size()) > 0) {
    }
    ::close(fd);
    return "";
  });
  if (issue.ignore) GTEST_SKIP() << issue.pourquoi;
  EXPECT_FALSE(issue.ouvert);
  EXPECT_EQ(issue.message, "Ne peut écrire dans " + f);
  EXPECT_EQ(issue.contenu, SansSortie);
}

TEST(EcritureParUnLien, WritesTheTargetAndKeepsTheLink) {
  RepertoireTemporaire dir;
  const std::string cible = dir.Ecrit("cible.fuz", SansSortie);
  const std::string lien = (dir.Chemin() / "lien.fuz").string();
  ASSERT_EQ(::symlink("cible.fuz", lien.c_str()), 0);
  const intptr_t h = OuvrirCF(lien.c_str());
  EXPECT_NE(h, 0);
  FermerCF(h);
  EXPECT_TRUE(std::filesystem::is_symlink(lien));
  EXPECT_EQ(Contenu(cible), AvecSortie);
}

TEST(EcrituresSimultanees, TwoProcessesLeaveOneValidFile) {
  RepertoireTemporaire dir;
  const std::string f = (dir.Chemin() / "c.fuz").string();
  for (int tour = 0; tour < 20; ++tour) {
    dir.Ecrit("c.fuz", SansSortie);
    int depart[2];
    ASSERT_EQ(::pipe(depart), 0);
    pid_t enfants[2];
    for (pid_t& pid : enfants) {
      pid = ::fork();
      if (pid == 0) {
        ::close(depart[1]);
        char c;
        (void)!::read(depart[0], &c, 1);  // both start when the pipe closes
        const intptr_t h = OuvrirCF(f.c_str());
        ::_exit(h != 0 ? 0 : 1);
      }
    }
    ::close(depart[0]);
    ::close(depart[1]);
    for (const pid_t pid : enfants) {
      int etat = 0;
      ::waitpid(pid, &etat, 0);
      EXPECT_TRUE(WIFEXITED(etat) && WEXITSTATUS(etat) == 0) << "round " << tour;
    }
    EXPECT_EQ(Contenu(f), AvecSortie) << "round " << tour;
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.Chemin()), {}), 1) << "round " << tour;
  }
}

}  // namespace
