// Writing a key: the edit on the bytes, then what happens to the file on disk.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "support/erreurs.h"
#include "support/profil.h"
#include "support/profil_ecriture.h"
#include "support/profil_lignes.h"

namespace nebbix {
namespace {

namespace fs = std::filesystem;

// ASCII text as UTF-16LE bytes.
std::string U16(std::string_view ascii) {
  // Each ASCII byte is followed by a zero byte. No byte-order mark is added; callers prepend
  // "\xFF\xFE".
  std::string octets;
  for (const char c : ascii) octets += {c, '\0'};
  return octets;
}

// One write: the file bytes before, the section, key and value written, and the exact bytes
// expected after.
struct CasEcriture {
  const char* nom;
  std::string avant, section, cle, valeur, apres;
};

// The expected edits keep the line ending in use (CRLF, LF or CR) and the blanks around the value.
// Section and key are matched ignoring case and outer blanks, and only the first match is changed.
// A new key goes after the section's last non-blank line. An empty section name writes above the
// first header. A missing section is appended, and an empty file gets CRLF.
const std::vector<CasEcriture> kEcritures = {
    {"replaces the value", "[S]\r\na=1\r\nb=2\r\n", "S", "a", "x", "[S]\r\na=x\r\nb=2\r\n"},
    {"keeps the blanks around the value", "[S]\r\n  a = \"old\"  \r\n", "S", "a", "new",
     "[S]\r\n  a = new  \r\n"},
    {"first key of first section, any case", "[s]\r\nA=1\r\na=2\r\n[S]\r\na=3\r\n", " S ", "a ", "x",
     "[s]\r\nA=x\r\na=2\r\n[S]\r\na=3\r\n"},
    {"fills an empty value", "[S]\r\nb=   \r\n", "S", "b", "v", "[S]\r\nb=v   \r\n"},
    {"gives a line without = its value", "[S]\r\nc\r\n", "S", "c", "v", "[S]\r\nc=v\r\n"},
    {"adds a key before trailing blank lines", "[S]\r\na=1\r\n\r\n[T]\r\n", "S", "b", "2",
     "[S]\r\na=1\r\nb=2\r\n\r\n[T]\r\n"},
    {"adds a key to an empty section", "[S]\r\n[T]\r\n", "s", "k", "v", "[S]\r\nk=v\r\n[T]\r\n"},
    {"adds a key with LF", "[S]\na=1\n", "S", "b", "2", "[S]\na=1\nb=2\n"},
    {"adds a key with CR", "[S]\ra=1\r", "S", "b", "2", "[S]\ra=1\rb=2\r"},
    {"adds a key without final line end", "[S]\r\na=1", "S", "b", "2", "[S]\r\na=1\r\nb=2"},
    {"adds a key before the first section", "[A]\r\nk=a\r\n", "", "g", "1", "g=1\r\n[A]\r\nk=a\r\n"},
    {"adds a section", "[S]\r\na=1\r\n", "T", "k", "v", "[S]\r\na=1\r\n[T]\r\nk=v\r\n"},
    {"adds a section without final line end", "[S]\na=1", "T", "k", "v", "[S]\na=1\n[T]\nk=v"},
    {"adds a section to an empty file", "", "Param", "AxeOUT", "Out1", "[Param]\r\nAxeOUT=Out1\r\n"},
    {"writes UTF-8 into a UTF-8 file", "\xEF\xBB\xBF[S]\r\na=1\r\n", "S", "a", "\xE9t\xE9",
     "\xEF\xBB\xBF[S]\r\na=\xC3\xA9t\xC3\xA9\r\n"},
    {"writes UTF-16 into a UTF-16 file", "\xFF\xFE" + U16("[S]\r\na=1\r\n"), "S", "b", "\xE9",
     "\xFF\xFE" + U16("[S]\r\na=1\r\nb=") + std::string("\xE9\0", 2) + U16("\r\n")},
};

// A snapshot finds a key by searching for its text, by reading lines or
// through an index, depending on the section and on how often it is read;
// every road must give what a reader going from the top finds.
TEST(ProfilLitCle, EveryRoadFindsWhatATopDownReaderFinds) {
  // The pool has malformed headers, keys with blanks or leading zeros, empty keys, lines starting
  // with ';', quoted values and blank lines, so random files mix all of these.
  const std::vector<std::string> lignes = {
      "[S]", "[s]", " [ T ] x", "[U", "[]", "1=a", "01=b", " 1 = c ", "1", "1_2=d", "1_2 =e",
      "x=1_2=f", "  1_2", "A=g", "a=h", "Nb=3", "nb = 4", "k 1=i", "=j", "1_2x=k", "=1_2",
      "2='q'", "3=\"r\"", "", "   ", "\t1_3\t=\tl", "; 1_2=m", "[V]", "1_3=n",
  };
  const std::vector<std::string> sections = {"S", "s", "T", "U", "", "V", "W"};
  const std::vector<std::string> cles = {"1", "01", "1_2", "1_3", "A", "nb", "k 1", "", "2", "3", "x", "1_2x", "[U"};
  const std::vector<std::string> fins = {"\n", "\r\n", "\r"};
  // The fixed seed 11 makes all 400 random files the same on every run.
  std::mt19937 alea(11);
  for (int essai = 0; essai < 400; ++essai) {
    std::string texte;
    // There are up to 59 lines, each with a random line end. Half the time one more line follows
    // with no final line end.
    const std::size_t n = alea() % 60;
    for (std::size_t i = 0; i < n; ++i) texte += lignes[alea() % lignes.size()] + fins[alea() % fins.size()];
    if (alea() % 2) texte += lignes[alea() % lignes.size()];
    const Profil p(texte);
    for (const std::string& section : sections) {
      // The reference comes from the top-down search for keys "1" to "4". Keys with an empty value
      // are left out, and LignesNumerotees must list the same pairs in the same order.
      std::vector<std::pair<std::int32_t, std::string_view>> attendus;
      for (std::int32_t k = 1; k <= 4; ++k) {
        const profil::Emplacement e = profil::Cherche(texte, section, std::to_string(k));
        if (e.cle && !e.ligne.Valeur(texte).empty()) attendus.emplace_back(k, e.ligne.Valeur(texte));
      }
      ASSERT_EQ(p.LignesNumerotees(section, 4), attendus) << "[" << section << "] in\n" << texte;
    }
    // Enough reads of each section to go past the searches made without an index.
    for (int tour = 0; tour < 8; ++tour) {
      for (const std::string& section : sections) {
        for (const std::string& cle : cles) {
          const profil::Emplacement e = profil::Cherche(texte, section, cle);
          // A key that is not found must read as an empty string.
          const std::string attendu = e.cle ? std::string(e.ligne.Valeur(texte)) : std::string();
          ASSERT_EQ(p.LitCle(section, cle), attendu) << "[" << section << "] " << cle << " in\n" << texte;
        }
      }
    }
  }
}

// Each edited file must read back the new value, so the writer and the reader agree on where the
// key is.
TEST(ContenuAvecCle, ChangesOnlyWhatTheKeyNeeds) {
  for (const auto& c : kEcritures) {
    const std::string apres = ContenuAvecCle(c.avant, c.section, c.cle, c.valeur);
    EXPECT_EQ(apres, c.apres) << c.nom;
    EXPECT_EQ(Profil(apres).LitCle(c.section, c.cle), c.valeur) << c.nom;
  }
}

// Gives the whole file as bytes; a file that cannot be opened gives an empty string.
std::string Contenu(const std::string& chemin) {
  std::ifstream in(chemin, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// With suitLiens false, lstat describes a link itself rather than its target. A failure records a
// test failure but still returns the zeroed struct.
struct stat Etat(const std::string& chemin, bool suitLiens = true) {
  struct stat st {};
  EXPECT_EQ(suitLiens ? ::stat(chemin.c_str(), &st) : ::lstat(chemin.c_str(), &st), 0) << chemin;
  return st;
}

// A scratch directory holding one description file.
class EcritCleFichier : public ::testing::Test {
 protected:
  // The immutable-file test later replaces this directory with one under another parent.
  void SetUp() override { Cree(fs::temp_directory_path()); }
  void TearDown() override {
    // The immutable flag must be cleared first, or remove_all could not delete the file. Errors
    // from the removal are ignored.
    if (immuable_) std::system(("chattr -i '" + fichier_ + "'").c_str());
    immuable_ = false;
    std::error_code ignore;
    fs::remove_all(repertoire_, ignore);
  }
  void Cree(const fs::path& parent) {
    // mkdtemp rewrites the XXXXXX in modele's own buffer, so modele then names the created
    // directory.
    std::string modele = (parent / "nebbix-profil-XXXXXX").string();
    ASSERT_NE(::mkdtemp(modele.data()), nullptr);
    repertoire_ = modele;
    fichier_ = repertoire_ + "/c.fuz";
    std::ofstream(fichier_, std::ios::binary) << Original;
  }
  std::vector<std::string> Entrees() const {
    std::vector<std::string> noms;
    for (const auto& e : fs::directory_iterator(repertoire_)) noms.push_back(e.path().filename());
    return noms;
  }

  // This mixes CRLF and LF and has no final line end, so the tests can check that untouched lines
  // keep their bytes.
  static constexpr const char* Original = "[Param]\r\nIntitule=T\r\n\r\n[Out1]\nNb=0";
  std::string repertoire_;
  std::string fichier_;
  bool immuable_ = false;
};

// The new key takes the CRLF of [Param] and goes before the blank line, while [Out1] keeps LF.
// Afterwards c.fuz must be the only entry, so no temporary file may remain in the directory.
TEST_F(EcritCleFichier, LeavesEveryOtherByteAndNoTemporaryFile) {
  EcritCle(fichier_, "Param", "AxeOUT", "Out1");
  EXPECT_EQ(Contenu(fichier_), "[Param]\r\nIntitule=T\r\nAxeOUT=Out1\r\n\r\n[Out1]\nNb=0");
  EcritCle(fichier_, "Out1", "Nb", "3");
  EXPECT_EQ(Contenu(fichier_), "[Param]\r\nIntitule=T\r\nAxeOUT=Out1\r\n\r\n[Out1]\nNb=3");
  EXPECT_EQ(Entrees(), std::vector<std::string>{"c.fuz"});
}

TEST_F(EcritCleFichier, CreatesAMissingFile) {
  const std::string nouveau = repertoire_ + "/neuf.fuz";
  EcritCle(nouveau, "Param", "AxeOUT", "Out1");
  EXPECT_EQ(Contenu(nouveau), "[Param]\r\nAxeOUT=Out1\r\n");
}

// chown to arbitrary ids needs privileges. Mode 0640, owner and group must all survive the write.
TEST_F(EcritCleFichier, KeepsModeOwnerAndGroup) {
  ASSERT_EQ(::chmod(fichier_.c_str(), 0640), 0);
  ASSERT_EQ(::chown(fichier_.c_str(), 1234, 5678), 0);
  EcritCle(fichier_, "Param", "Intitule", "U");
  const struct stat st = Etat(fichier_);
  EXPECT_EQ(st.st_mode & 07777, 0640u);
  EXPECT_EQ(st.st_uid, 1234u);
  EXPECT_EQ(st.st_gid, 5678u);
  EXPECT_EQ(LitCle(fichier_, "Param", "Intitule"), "U");
}

// Writing through a link changes the target and leaves the link a link. A dangling link gets its
// target cible.fuz created with the new content.
TEST_F(EcritCleFichier, WritesThroughASymbolicLinkThatStaysALink) {
  const std::string lien = repertoire_ + "/lien.fuz";
  ASSERT_EQ(::symlink("c.fuz", lien.c_str()), 0);
  EcritCle(lien, "Param", "Intitule", "U");
  EXPECT_TRUE(S_ISLNK(Etat(lien, false).st_mode));
  EXPECT_EQ(LitCle(fichier_, "Param", "Intitule"), "U");

  const std::string pendant = repertoire_ + "/pendant.fuz";
  ASSERT_EQ(::symlink("cible.fuz", pendant.c_str()), 0);
  EcritCle(pendant, "Param", "AxeOUT", "Out1");
  EXPECT_TRUE(S_ISLNK(Etat(pendant, false).st_mode));
  EXPECT_EQ(Contenu(repertoire_ + "/cible.fuz"), "[Param]\r\nAxeOUT=Out1\r\n");
}

// After a write both names must keep one inode, and a write through either name must be seen
// through the other.
TEST_F(EcritCleFichier, KeepsHardLinksOneFile) {
  const std::string autre = repertoire_ + "/autre.fuz";
  ASSERT_EQ(::link(fichier_.c_str(), autre.c_str()), 0);
  EcritCle(fichier_, "Param", "Intitule", "Un titre plus long");
  EXPECT_EQ(Etat(autre).st_ino, Etat(fichier_).st_ino);
  EXPECT_EQ(LitCle(autre, "Param", "Intitule"), "Un titre plus long");
  EcritCle(autre, "Param", "Intitule", "V");
  EXPECT_EQ(Contenu(fichier_), "[Param]\r\nIntitule=V\r\n\r\n[Out1]\nNb=0");
}

// A path in a missing directory, a directory and a FIFO must each throw ErreurEcriture. Its
// message names the path exactly as given.
TEST_F(EcritCleFichier, FailsWithTheFileNameWhereNothingCanBeWritten) {
  const std::string fifo = repertoire_ + "/fifo.fuz";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  for (const std::string& chemin : {repertoire_ + "/absent/c.fuz", repertoire_, fifo}) {
    try {
      EcritCle(chemin, "Param", "AxeOUT", "Out1");
      ADD_FAILURE() << chemin;
    } catch (const ErreurEcriture& e) {
      EXPECT_EQ(std::string(e.what()), "Ne peut écrire dans " + chemin);
    }
  }
}

// Root writes through modes, but not into an immutable file.
TEST_F(EcritCleFichier, LeavesAnImmutableFileIntactAndThrows) {
  // Tries each parent until chattr +i succeeds there; TearDown first removes the directory made by
  // the previous try.
  for (const fs::path& parent : {fs::path("/tmp"), fs::path("/var/tmp"), fs::path("/work")}) {
    TearDown();
    Cree(parent);
    const std::string commande = "chattr +i '" + fichier_ + "' 2>/dev/null";
    // This is an assignment. immuable_ records the success so that TearDown clears the flag.
    if ((immuable_ = std::system(commande.c_str()) == 0)) break;
  }
  if (!immuable_) GTEST_SKIP() << "chattr +i is not supported here";
  EXPECT_THROW(EcritCle(fichier_, "Param", "Intitule", "U"), ErreurEcriture);
  // A failed write must leave the bytes unchanged and add no file.
  EXPECT_EQ(Contenu(fichier_), Original);
  EXPECT_EQ(Entrees(), std::vector<std::string>{"c.fuz"});
}

// A FIFO, a directory and /dev/zero must all read as empty. A FIFO without a writer could block a
// reader, and /dev/zero never ends.
TEST(ProfilLit, ReadsOnlyRegularFilesAndNeverWaits) {
  // The process id keeps concurrent runs from using the same FIFO name.
  const std::string fifo = (fs::temp_directory_path() / ("nebbix-fifo-" + std::to_string(::getpid()))).string();
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  EXPECT_EQ(Profil::Lit(fifo).LitCle("", ""), "");
  ::unlink(fifo.c_str());
  EXPECT_EQ(LitCle("/tmp", "S", "k"), "");
  EXPECT_EQ(LitCle("/dev/zero", "S", "k"), "");
}

}  // namespace
}  // namespace nebbix
