// Opening, describing and closing controllers through the C interface.
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

#include <gtest/gtest.h>

#include "fichier_temporaire.h"
#include "nebbix.h"

namespace {

using nebbix::test::Contenu;
using nebbix::test::RepertoireTemporaire;

constexpr const char* kExemple = NEBBIX_SOURCE_DIR "/examples/Exemple.fuz";

// Prefills the buffer with "garbage", so a getter that leaves the buffer untouched shows up
// instead of reading as the empty text.
std::string Texte(void (*f)(intptr_t, char*), intptr_t h) {
  char tampon[256] = "garbage";
  f(h, tampon);
  return tampon;
}

std::string AxeIn(intptr_t h, int32_t index) {
  char tampon[256] = "garbage";
  GetIntituleAxeInCF(h, tampon, index);
  return tampon;
}

// Reads the last error message, and through echec the code GetDerniereErreurCF returns: 0 with the
// empty text, 1 with a message in these tests.
std::string DerniereErreur(int32_t* echec = nullptr) {
  char tampon[256] = "garbage";
  const int32_t e = GetDerniereErreurCF(tampon);
  if (echec != nullptr) *echec = e;
  return tampon;
}

TEST(OuvrirCF, DescribesTheExampleController) {
  const intptr_t h = OuvrirCF(kExemple);
  ASSERT_NE(h, 0);
  EXPECT_EQ(Texte(GetIntituleCF, h), "Exemple");
  EXPECT_EQ(GetNbAxesInCF(h), 2);
  EXPECT_EQ(AxeIn(h, 0), "Distance");
  EXPECT_EQ(AxeIn(h, 1), "Angle");
  // Indexes outside 0 to GetNbAxesInCF minus 1 give the empty text.
  EXPECT_EQ(AxeIn(h, 2), "");
  EXPECT_EQ(AxeIn(h, -1), "");
  EXPECT_EQ(Texte(GetIntituleAxeOutCF, h), "Sortie");
  FermerCF(h);
}

TEST(OuvrirCF, GivesNoHandleWithoutARegularFile) {
  RepertoireTemporaire dir;
  const std::string fifo = (dir.Chemin() / "fifo").string();
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  const std::string manquant = (dir.Chemin() / "manquant.fuz").string();
  // A missing file, a directory, a FIFO, the empty path, a device and a null pointer all give
  // handle 0 and leave no error behind.
  for (const char* chemin : {manquant.c_str(), dir.Chemin().c_str(), fifo.c_str(), "", "/dev/null",
                             static_cast<const char*>(nullptr)}) {
    EXPECT_EQ(OuvrirCF(chemin), 0) << (chemin ? chemin : "null");
    int32_t echec = -1;
    EXPECT_EQ(DerniereErreur(&echec), "");
    EXPECT_EQ(echec, 0);
    EXPECT_EQ(InterrogeUnControleurFLou(chemin, 50, 50, 0), -1);
  }
  // Opening must not create the missing file.
  EXPECT_FALSE(std::filesystem::exists(manquant));
}

TEST(OuvrirCF, ResolvesARelativePathOnceAgainstTheCurrentDirectory) {
  RepertoireTemporaire dir;
  // CRLF lines and no AxeOUT key, so opening writes the default one.
  dir.Ecrit("rel.fuz", "[Param]\r\nIntitule=Avant\r\n");
  const auto ici = std::filesystem::current_path();
  std::filesystem::current_path(dir.Chemin());
  const intptr_t h = OuvrirCF("./sub/../rel.fuz");
  // The old directory is restored before the assertion, so a failure does not leave the process
  // standing in the temporary directory.
  std::filesystem::current_path(ici);
  ASSERT_NE(h, 0);
  // The controller holds the full path: the write and later reads go there.
  EXPECT_EQ(Texte(GetIntituleCF, h), "Avant");
  // The default key landed in rel.fuz of the temporary directory, not relative to where the test
  // stands now.
  EXPECT_NE(Contenu((dir.Chemin() / "rel.fuz").string()).find("AxeOUT=Out1"), std::string::npos);
  FermerCF(h);
}

TEST(GetIntituleCF, CutsLongTitlesAndReadsTheFileAnew) {
  RepertoireTemporaire dir;
  const std::string long300(300, 'T');
  const auto f = dir.Ecrit("t.fuz", "[Param]\nAxeOUT=S\nIntitule=" + long300 + "\n");
  const intptr_t h = OuvrirCF(f.c_str());
  ASSERT_NE(h, 0);
  // A 256-byte buffer holds 255 characters and the terminator.
  EXPECT_EQ(Texte(GetIntituleCF, h), std::string(255, 'T'));
  dir.Ecrit("t.fuz", "[Param]\nAxeOUT=S\nIntitule=Nouveau\n");
  // The same handle sees the rewritten title, so the title is read from the file at each call
  // rather than kept from OuvrirCF.
  EXPECT_EQ(Texte(GetIntituleCF, h), "Nouveau");
  FermerCF(h);
}

struct CasAxes {
  std::string axesIn;
  int32_t nb;
  std::vector<std::string> titres;
};

TEST(OuvrirCF, CountsInputAxesAsSectionAxesINSays) {
  // Nb= reads as TexteVersReel does: the empty text gives 0, the minus sign is ignored so -2 gives
  // 2, and 2.9 truncates to 2. A title missing below Nb gives the empty text, and titles beyond Nb
  // are not counted.
  const std::vector<CasAxes> cas = {
      {"", 0, {}},
      {"Nb=\n1=A\n", 0, {}},
      {"Nb=0\n1=A\n", 0, {}},
      {"Nb=-2\n1=A\n2=B\n", 2, {"A", "B"}},
      {"Nb=2.9\n1=A\n2=B\n3=C\n", 2, {"A", "B"}},
      {"Nb=2\n1=A\n", 2, {"A", ""}},
      {"Nb=3\n1=A\n3=C\n", 3, {"A", "", "C"}},
      {"Nb=2\n1=A\n2=A\n", 2, {"A", "A"}},
  };
  RepertoireTemporaire dir;
  for (const auto& c : cas) {
    const auto f = dir.Ecrit("a.fuz", "[Param]\nAxeOUT=S\n[AxesIN]\n" + c.axesIn + "[S]\nNb=1\n1=1;3;0;0;50;1;100;0\n");
    const intptr_t h = OuvrirCF(f.c_str());
    ASSERT_NE(h, 0);
    EXPECT_EQ(GetNbAxesInCF(h), c.nb) << c.axesIn;
    for (std::size_t i = 0; i < c.titres.size(); ++i) EXPECT_EQ(AxeIn(h, static_cast<int32_t>(i)), c.titres[i]);
    EXPECT_EQ(Texte(GetIntituleAxeOutCF, h), "S");
    FermerCF(h);
  }
}

TEST(OuvrirCF, WritesTheDefaultOutputAxisOnceAndKeepsTheRest) {
  RepertoireTemporaire dir;
  // A leading "; notes" line, spaces around the title value, a blank line and no final newline
  // must all survive the default write byte for byte.
  const std::string avant = "; notes\r\n[Param]\r\nIntitule = Sans sortie \r\n\r\n[Out1]\r\nNb=1\r\n1=1;3;0;0;50;1;100;0";
  const auto f = dir.Ecrit("o.fuz", avant);
  const intptr_t h = OuvrirCF(f.c_str());
  ASSERT_NE(h, 0);
  EXPECT_EQ(Texte(GetIntituleAxeOutCF, h), "Out1");
  EXPECT_EQ(GetResultat(h, 10, 0, 0), 0);  // one input axis: nothing fires
  FermerCF(h);
  const std::string apres = Contenu(f);
  EXPECT_NE(apres.find("AxeOUT=Out1"), std::string::npos);
  // Every other line is still there, as it was.
  for (const char* ligne : {"; notes\r\n", "[Param]\r\n", "Intitule = Sans sortie \r\n", "\r\n[Out1]\r\nNb=1\r\n", "1=1;3;0;0;50;1;100;0"}) {
    EXPECT_NE(apres.find(ligne), std::string::npos) << ligne;
  }
  // Only the line AxeOUT=Out1 with the file's own CRLF is added: 11 characters plus 2.
  EXPECT_EQ(apres.size(), avant.size() + std::string("AxeOUT=Out1\r\n").size());
  // A second opening finds the key and leaves the file alone.
  FermerCF(OuvrirCF(f.c_str()));
  EXPECT_EQ(Contenu(f), apres);
}

TEST(OuvrirCF, AnEmptyOutputAxisKeyBecomesOut1AndAMissingSectionWritesNothing) {
  RepertoireTemporaire dir;
  const auto vide = dir.Ecrit("v.fuz", "[Param]\nAxeOUT=\nIntitule=x\n");
  FermerCF(OuvrirCF(vide.c_str()));
  // The empty value is filled in place, keeping the file's LF endings.
  EXPECT_EQ(Contenu(vide), "[Param]\nAxeOUT=Out1\nIntitule=x\n");

  // AxeOUT names a section the file lacks: the name is still the output axis title and nothing is
  // written.
  const std::string absente = "[Param]\nAxeOUT=Nulle part\n";
  const auto f = dir.Ecrit("a.fuz", absente);
  const intptr_t h = OuvrirCF(f.c_str());
  EXPECT_EQ(Texte(GetIntituleAxeOutCF, h), "Nulle part");
  FermerCF(h);
  EXPECT_EQ(Contenu(f), absente);
}

TEST(OuvrirCF, AFailedDefaultWriteGivesNoHandleAndTheMessage) {
  RepertoireTemporaire dir;
  const std::string avant = "[Param]\nIntitule=ro\n";
  const auto f = dir.Ecrit("ro.fuz", avant);
  // An immutable file refuses the write even to root; where chattr or the attribute is not
  // supported the test is skipped.
  if (std::system(("chattr +i '" + f + "' 2>/dev/null").c_str()) != 0) {
    GTEST_SKIP() << "chattr +i is not available on " << dir.Chemin();
  }
  const intptr_t h = OuvrirCF(f.c_str());
  int32_t echec = 0;
  const std::string message = DerniereErreur(&echec);
  EXPECT_EQ(InterrogeUnControleurFLou(f.c_str(), 1, 2, 3), -1);
  // The attribute is cleared before the checks so the temporary directory can still be removed.
  std::system(("chattr -i '" + f + "'").c_str());
  EXPECT_EQ(h, 0);
  EXPECT_EQ(echec, 1);
  EXPECT_EQ(message, "Ne peut écrire dans " + f);
  EXPECT_EQ(Contenu(f), avant);
}

TEST(Handles, UnknownOrClosedHandlesAnswerLikeHandleZeroAndSaySo) {
  const intptr_t h = OuvrirCF(kExemple);
  ASSERT_NE(h, 0);
  FermerCF(h);
  // A closed handle, a never-issued number and a negative one all count as unknown.
  for (const intptr_t inconnu : {h, intptr_t{987654321}, intptr_t{-7}}) {
    int32_t echec = 0;
    EXPECT_EQ(GetNbAxesInCF(inconnu), 0);
    EXPECT_EQ(DerniereErreur(&echec), "Handle de contrôleur inconnu");
    EXPECT_EQ(echec, 1);
    EXPECT_EQ(GetResultat(inconnu, 1, 2, 3), -1);
    EXPECT_EQ(Texte(GetIntituleCF, inconnu), "");
    EXPECT_EQ(AxeIn(inconnu, 0), "");
    EXPECT_EQ(Texte(GetIntituleAxeOutCF, inconnu), "");
    // Closing an unknown handle sets the same error.
    FermerCF(inconnu);
    EXPECT_EQ(DerniereErreur(&echec), "Handle de contrôleur inconnu");
  }
  // Handle 0 is no error.
  EXPECT_EQ(GetNbAxesInCF(0), 0);
  EXPECT_EQ(GetResultat(0, 1, 2, 3), -1);
  EXPECT_EQ(Texte(GetIntituleCF, 0), "");
  FermerCF(0);
  int32_t echec = -1;
  EXPECT_EQ(DerniereErreur(&echec), "");
  EXPECT_EQ(echec, 0);
}

TEST(Handles, AreNeverReusedAndNullBuffersAreLeftAlone) {
  const intptr_t a = OuvrirCF(kExemple);
  FermerCF(a);
  const intptr_t b = OuvrirCF(kExemple);
  // A fresh opening after a close gets a new number, so a stale handle cannot reach the new
  // controller.
  EXPECT_NE(a, b);
  GetIntituleCF(b, nullptr);
  GetIntituleAxeInCF(b, nullptr, 0);
  GetIntituleAxeOutCF(b, nullptr);
  EXPECT_EQ(GetDerniereErreurCF(nullptr), 0);
  FermerCF(b);
}

// Reading the error twice gives the same text, and the next successful call clears it.
TEST(GetDerniereErreurCF, ChangesNothing) {
  EXPECT_EQ(GetNbAxesInCF(424242), 0);
  EXPECT_EQ(DerniereErreur(), "Handle de contrôleur inconnu");
  EXPECT_EQ(DerniereErreur(), "Handle de contrôleur inconnu");
  EXPECT_EQ(InterrogeUnControleurFLou(kExemple, 30, 70, 0) >= 0, true);
  int32_t echec = -1;
  EXPECT_EQ(DerniereErreur(&echec), "");
  EXPECT_EQ(echec, 0);
}

TEST(Numbers, BeyondThe32BitRangeFailWithTheFloatingPointMessage) {
  RepertoireTemporaire dir;
  // 2147483648 is 2^31, one above the largest int32, so truncating Nb fails with the
  // floating-point operation error.
  const auto nb = dir.Ecrit("nb.fuz", "[Param]\nAxeOUT=S\n[AxesIN]\nNb=2147483648\n");
  EXPECT_EQ(OuvrirCF(nb.c_str()), 0);
  EXPECT_EQ(DerniereErreur(), "Opération en virgule flottante incorrecte");

  // Four hundred nines, about 10^400, lie beyond the double range of about 1.8e308 and have
  // non-zero integer digits, so TexteVersReel throws the overflow error.
  const auto grand = dir.Ecrit("d.fuz", "[Param]\nAxeOUT=S\n[AxesIN]\nNb=" + std::string(400, '9') + "\n");
  EXPECT_EQ(InterrogeUnControleurFLou(grand.c_str(), 1, 2, 3), -1);
  EXPECT_EQ(DerniereErreur(), "Débordement de virgule flottante");
}

}  // namespace
