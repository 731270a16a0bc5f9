// Key reads against the values recorded for 148 probes of the profile format.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "support/profil.h"

namespace nebbix {
namespace {

const std::string Donnees = NEBBIX_TEST_DATA;

// Binary mode keeps a CR before LF inside the line. A missing file gives an empty vector, which
// the size assertion then rejects.
std::vector<std::string> Lignes(const std::string& fichier) {
  std::ifstream entree(Donnees + "/" + fichier, std::ios::binary);
  std::vector<std::string> lignes;
  for (std::string ligne; std::getline(entree, ligne);) lignes.push_back(ligne);
  return lignes;
}

// The recorded form: one ASCII line per value.
std::string Echappe(std::string_view valeur) {
  std::string sortie;
  for (const char c : valeur) {
    const auto b = static_cast<unsigned char>(c);
    // Backslashes are doubled so they cannot be mistaken for the start of an escape.
    if (c == '\\') sortie += "\\\\";
    else if (c == '\t') sortie += "\\t";
    else if (c == '\n') sortie += "\\n";
    else if (c == '\r') sortie += "\\r";
    else if (b < 32 || b >= 127) {
      char hex[5];
      std::snprintf(hex, sizeof hex, "\\x%02X", b);
      sortie += hex;
    } else {
      sortie += c;
    }
  }
  return sortie;
}

// A probe line is "file\tsection\tkey"; the key is the rest after the second tab. Both the
// snapshot read and the one-shot read must give the recorded value.
TEST(ProfilConformance, EveryProbeReadsAsRecorded) {
  const std::vector<std::string> cas = Lignes("profile.txt");
  const std::vector<std::string> attendus = Lignes("expected_profile.txt");
  ASSERT_EQ(cas.size(), 148u);
  ASSERT_EQ(attendus.size(), cas.size());
  for (std::size_t i = 0; i < cas.size(); ++i) {
    const std::size_t tab1 = cas[i].find('\t');
    const std::size_t tab2 = cas[i].find('\t', tab1 + 1);
    // Without a second tab the substr cuts below would be wrong, so the test stops at that line.
    ASSERT_NE(tab2, std::string::npos) << "line " << i + 1;
    const std::string fichier = Donnees + "/" + cas[i].substr(0, tab1);
    const std::string section = cas[i].substr(tab1 + 1, tab2 - tab1 - 1);
    const std::string cle = cas[i].substr(tab2 + 1);
    EXPECT_EQ(Echappe(Profil::Lit(fichier).LitCle(section, cle)), attendus[i])
        << "snapshot, line " << i + 1 << ": " << cas[i];
    EXPECT_EQ(Echappe(LitCle(fichier, section, cle)), attendus[i])
        << "one-shot, line " << i + 1 << ": " << cas[i];
  }
}

}  // namespace
}  // namespace nebbix
