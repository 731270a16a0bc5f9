// Queries answered by the reference platform, end to end: the answer, the
// number of rectangles of the united region and the centre's Y.
#include <fstream>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "engine/controleur.h"
#include "nebbix.h"
#include "support/profil.h"

namespace nebbix {
namespace {

// Each query line is a file name and three integer inputs. The expected line is "answer
// rectangleCount centreY".
TEST(Requetes, MatchTheReferencePlatform) {
  std::ifstream cas(NEBBIX_TEST_DATA "/queries.txt");
  std::ifstream attendus(NEBBIX_TEST_DATA "/expected_query.txt");
  ASSERT_TRUE(cas && attendus);
  std::string ligne;
  std::string attendu;
  int n = 0;
  int echecs = 0;
  while (std::getline(cas, ligne) && std::getline(attendus, attendu)) {
    ++n;
    std::istringstream in(ligne);
    std::string nom;
    std::array<std::int32_t, 3> e{};
    in >> nom >> e[0] >> e[1] >> e[2];
    const std::string chemin = std::string(NEBBIX_TEST_DATA) + "/" + nom;
    const std::int32_t reponse = InterrogeUnControleurFLou(chemin.c_str(), e[0], e[1], e[2]);

    std::size_t nbRectangles = 0;
    Centre centre;
    // For an answer of -1 no region is built: the count stays 0 and the centre keeps its default.
    if (reponse != -1) {
      const Profil fichier = Profil::Lit(chemin);
      // The region is rebuilt through the controller to get its rectangle count and centre, apart
      // from the one-call answer.
      const TControleurFlou c(chemin, fichier);
      const auto region = c.RegionResultat(fichier, e);
      if (region) nbRectangles = region->NbRectangles();
      centre = CentreRegion(region);
    }
    std::ostringstream obtenu;
    obtenu << reponse << ' ' << nbRectangles << ' ' << centre.Y;
    if (obtenu.str() != attendu) {
      ADD_FAILURE() << "case " << n << " (" << ligne << "): got " << obtenu.str() << ", expected " << attendu;
      // Stops after 21 mismatches to keep the output short.
      if (++echecs > 20) break;
    }
  }
  // The reference data holds exactly 6003 queries.
  EXPECT_EQ(n, 6003);
}

}  // namespace
}  // namespace nebbix
