// Runs an exported FLL controller through fuzzylite and compares its answer
// with the library's for every pair of inputs 0..100 (the third input 0).
// Prints the largest difference; fails when it exceeds the tolerance.
#include <fl/Headers.h>

#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "engine/controleur.h"
#include "support/profil.h"

// Exit 2 on bad usage or an engine that is not ready, 1 when the largest difference exceeds the
// tolerance, otherwise 0. strtod reads an unparsable tolerance as 0.
int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: fll_compare FILE.fuz FILE.fll TOLERANCE\n");
    return 2;
  }
  const std::string fuz = argv[1];
  const double tolerance = std::strtod(argv[3], nullptr);
  const nebbix::Profil fichier = nebbix::Profil::Lit(fuz);
  const nebbix::TControleurFlou controleur(fuz, fichier);
  std::unique_ptr<fl::Engine> moteur(fl::FllImporter().fromFile(argv[2]));
  std::string pourquoi;
  if (!moteur->isReady(&pourquoi)) {
    std::fprintf(stderr, "fuzzylite: engine not ready:\n%s\n", pourquoi.c_str());
    return 2;
  }
  double pire = 0.0;
  std::array<int, 2> ou{};
  double somme = 0.0;
  int n = 0;
  for (int a = 0; a <= 100; ++a) {
    for (int b = 0; b <= 100; ++b) {
      const std::array<std::int32_t, 3> entrees{a, b, 0};
      // Inputs beyond the third get 0.
      for (std::size_t i = 0; i < moteur->numberOfInputVariables(); ++i)
        moteur->getInputVariable(i)->setValue(i < 3 ? entrees[i] : 0);
      moteur->process();
      const double leur = moteur->getOutputVariable(0)->getValue();
      const double notre = controleur.CalculeResultat(fichier, entrees);
      // A NaN from fuzzylite counts as a difference of 1e9.
      const double ecart = std::isnan(leur) ? 1e9 : std::abs(leur - notre);
      somme += ecart;
      ++n;
      // Strict > keeps the first pair where the largest difference occurs. If every difference is
      // 0, ou stays (0, 0).
      if (ecart > pire) {
        pire = ecart;
        ou = {a, b};
      }
    }
  }
  // n is 101 * 101 = 10201 here, so the mean never divides by zero.
  std::printf("%s: largest difference %.4f at (%d, %d), mean %.4f, tolerance %g\n", fuz.c_str(), pire, ou[0],
              ou[1], somme / n, tolerance);
  return pire <= tolerance ? 0 : 1;
}
