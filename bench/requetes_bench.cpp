// Queries against the floor of reading their file, and against fuzzylite.
//
// Every query of Nebbix reads its description file, so the time of one
// open + read + close of the same file, measured in the same run, is the
// floor that the other cases are compared with. fuzzylite runs the same
// controllers, written in its own language (Braquage.fll by hand, Echelle.fll
// by echelle.py), for comparison.
//
// Usage: nebbix_requetes_bench DIRECTORY [benchmark flags]
// DIRECTORY holds Echelle.Fuz and Echelle.fll (echelle.py writes them).
// After the runs a table gives the ratios of the medians (CPU time).
#include <fcntl.h>
#include <malloc.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <memory>
#include <new>
#include <sstream>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>
#include <fl/Headers.h>

#include "nebbix.h"

// Heap in use and its peak, for the memory cases; counted only while asked.
namespace tas {
// Counting is off by default, so the benchmark library's own allocations are left out.
bool compte = false;
std::size_t enCours = 0;
std::size_t pic = 0;

// malloc_usable_size counts the real block size, so the same amount is added here and removed on
// release.
void Ajoute(void* p) {
  if (!compte || p == nullptr) return;
  enCours += malloc_usable_size(p);
  pic = std::max(pic, enCours);
}
void Retire(void* p) {
  // The min keeps enCours from wrapping below zero when a block allocated before the counters were
  // reset is freed while counting.
  if (compte && p != nullptr) enCours -= std::min(enCours, malloc_usable_size(p));
}
}  // namespace tas

// A size of 0 is mapped to 1 so each call returns a distinct non-null block. Failure throws
// bad_alloc, as operator new must.
void* operator new(std::size_t n) {
  void* p = std::malloc(n == 0 ? 1 : n);
  if (p == nullptr) throw std::bad_alloc();
  tas::Ajoute(p);
  return p;
}
// The array and sized forms forward to the plain ones, so every one of these paths updates the
// counters.
void* operator new[](std::size_t n) { return operator new(n); }
void operator delete(void* p) noexcept {
  tas::Retire(p);
  std::free(p);
}
void operator delete[](void* p) noexcept { operator delete(p); }
void operator delete(void* p, std::size_t) noexcept { operator delete(p); }
void operator delete[](void* p, std::size_t) noexcept { operator delete(p); }

namespace {

std::string braquageFuz = NEBBIX_EXEMPLES "/Braquage.Fuz";
std::string braquageFll = NEBBIX_BENCH "/Braquage.fll";
// Filled from the directory argument in main, before any benchmark is registered.
std::string echelleFuz;
std::string echelleFll;

// Inputs that visit the whole square, the same sequence in every case.
struct Entrees {
  int i = 0;
  // Starting from i = 0, the first call gives 37,53 and the second gives 74,5; i wraps at 101 ×
  // 101.
  std::pair<int, int> Suivantes() {
    i = (i + 1) % (101 * 101);
    return {(i * 37) % 101, (i * 53) % 101};
  }
};

// Inputs near the middle, where every value of the scale controller is active.
struct EntreesMilieu {
  int i = 0;
  // Steps of 7 modulo 41 give each value from 30 to 70 once every 41 calls, starting 37, 44, 51.
  int Suivante() {
    i = (i + 7) % 41;
    return 30 + i;
  }
};

// The file read the way the library reads it: open, fstat, read, close.
void LitPosix(const std::string& chemin, std::string& contenu) {
  const int fd = ::open(chemin.c_str(), O_RDONLY | O_CLOEXEC);
  // Aborting on a missing file keeps the benchmark from timing a failed open.
  if (fd < 0) std::abort();
  struct stat st {};
  ::fstat(fd, &st);
  // One byte more than the file lets a single read take the whole file; the string is then cut to
  // what was actually read.
  contenu.resize(static_cast<std::size_t>(st.st_size) + 1);
  const ssize_t n = ::read(fd, contenu.data(), contenu.size());
  ::close(fd);
  contenu.resize(n < 0 ? 0 : static_cast<std::size_t>(n));
}

// The path comes as a pointer to one of the global strings, which main has already set when this
// runs.
void Lecture_Posix(benchmark::State& etat, const std::string* chemin) {
  for (auto _ : etat) {
    std::string contenu;
    LitPosix(*chemin, contenu);
    benchmark::DoNotOptimize(contenu.data());
  }
}

void Lecture_Ifstream(benchmark::State& etat, const std::string* chemin) {
  for (auto _ : etat) {
    std::ifstream f(*chemin, std::ios::binary);
    std::ostringstream contenu;
    contenu << f.rdbuf();
    benchmark::DoNotOptimize(contenu.str().data());
  }
}

void Nebbix_Interroge_Braquage(benchmark::State& etat) {
  Entrees e;
  for (auto _ : etat) {
    const auto [a, b] = e.Suivantes();
    // Each call opens, reads, queries and closes the description file. The third input is 0.
    benchmark::DoNotOptimize(InterrogeUnControleurFLou(braquageFuz.c_str(), a, b, 0));
  }
}

void Nebbix_GetResultat_Braquage(benchmark::State& etat) {
  // The file is opened once outside the timed loop, so only GetResultat is measured; the handle is
  // closed after the loop.
  const intptr_t h = OuvrirCF(braquageFuz.c_str());
  Entrees e;
  for (auto _ : etat) {
    const auto [a, b] = e.Suivantes();
    benchmark::DoNotOptimize(GetResultat(h, a, b, 0));
  }
  FermerCF(h);
}

// The whole control surface of Virelo's controller, one query per point.
void Nebbix_Surface_Braquage(benchmark::State& etat) {
  // 101 × 101 = 10201 queries per iteration, hence the millisecond unit.
  for (auto _ : etat) {
    for (int a = 0; a <= 100; ++a)
      for (int b = 0; b <= 100; ++b)
        benchmark::DoNotOptimize(InterrogeUnControleurFLou(braquageFuz.c_str(), a, b, 0));
  }
}

void Nebbix_Interroge_Echelle(benchmark::State& etat) {
  EntreesMilieu e;
  for (auto _ : etat) {
    const int a = e.Suivante(), b = e.Suivante(), c = e.Suivante();
    benchmark::DoNotOptimize(InterrogeUnControleurFLou(echelleFuz.c_str(), a, b, c));
  }
}

// The peak of heap in use during one query, beside the size of its file.
void Nebbix_Memoire(benchmark::State& etat, const std::string* chemin) {
  EntreesMilieu e;
  std::size_t pic = 0;
  for (auto _ : etat) {
    const int a = e.Suivante(), b = e.Suivante(), c = e.Suivante();
    // The counters are reset before each query, so tas::pic is that query's own peak; pic keeps
    // the largest over the iterations.
    tas::enCours = tas::pic = 0;
    tas::compte = true;
    benchmark::DoNotOptimize(InterrogeUnControleurFLou(chemin->c_str(), a, b, c));
    tas::compte = false;
    pic = std::max(pic, tas::pic);
  }
  // The file size is reported next to the peak, so Tableau can divide the two.
  struct stat st {};
  ::stat(chemin->c_str(), &st);
  etat.counters["pic_octets"] = static_cast<double>(pic);
  etat.counters["fichier_octets"] = static_cast<double>(st.st_size);
}

std::unique_ptr<fl::Engine> ChargeFll(const std::string& chemin) {
  std::unique_ptr<fl::Engine> moteur(fl::FllImporter().fromFile(chemin));
  std::string pourquoi;
  // An engine that is not ready aborts the run with fuzzylite's reason, instead of timing a broken
  // engine.
  if (!moteur->isReady(&pourquoi)) {
    std::fprintf(stderr, "%s: %s\n", chemin.c_str(), pourquoi.c_str());
    std::abort();
  }
  return moteur;
}

double Calcule(fl::Engine& moteur, std::initializer_list<int> entrees) {
  std::size_t i = 0;
  // Values are assigned to the input variables in list order, starting at 0; the result is read
  // from output variable 0.
  for (const int x : entrees) moteur.getInputVariable(i++)->setValue(x);
  moteur.process();
  return moteur.getOutputVariable(0)->getValue();
}

// What a one-shot query of fuzzylite costs: load from the file, process once.
void Fuzzylite_ChargeEtCalcule_Braquage(benchmark::State& etat) {
  Entrees e;
  for (auto _ : etat) {
    const auto [a, b] = e.Suivantes();
    // The engine is loaded from the file again in every iteration, matching the one-shot Nebbix
    // query.
    const std::unique_ptr<fl::Engine> moteur(fl::FllImporter().fromFile(braquageFll));
    benchmark::DoNotOptimize(Calcule(*moteur, {a, b}));
  }
}

void Fuzzylite_Calcule_Braquage(benchmark::State& etat) {
  const auto moteur = ChargeFll(braquageFll);
  Entrees e;
  for (auto _ : etat) {
    const auto [a, b] = e.Suivantes();
    benchmark::DoNotOptimize(Calcule(*moteur, {a, b}));
  }
}

void Fuzzylite_Calcule_Echelle(benchmark::State& etat) {
  const auto moteur = ChargeFll(echelleFll);
  EntreesMilieu e;
  for (auto _ : etat) {
    const int a = e.Suivante(), b = e.Suivante(), c = e.Suivante();
    benchmark::DoNotOptimize(Calcule(*moteur, {a, b, c}));
  }
}

// Keeps every run's CPU time (and the medians of repetitions) by name.
class Releve : public benchmark::ConsoleReporter {
 public:
  // Runs are kept by function name. Iteration runs add a time, and a median aggregate sets the
  // median. Counters come from either kind, with a later run overwriting an earlier one.
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& r : runs) {
      if (r.error_occurred) continue;
      // The adjusted CPU time is in the run's own unit, so it is scaled to nanoseconds to make
      // cases with different units comparable.
      const double ns = r.GetAdjustedCPUTime() * Nanosecondes(r.time_unit);
      Mesure& m = mesures_[r.run_name.function_name];
      const bool mediane = r.run_type == Run::RT_Aggregate && r.aggregate_name == "median";
      if (mediane) m.mediane = ns;
      if (r.run_type == Run::RT_Iteration) m.temps.push_back(ns);
      if (mediane || r.run_type == Run::RT_Iteration)
        for (const auto& [nom, compteur] : r.counters) m.compteurs[nom] = compteur.value;
    }
  }

  // The median in nanoseconds, or 0 when the case did not run.
  double Mediane(const std::string& nom) const {
    const auto it = mesures_.find(nom);
    if (it == mesures_.end()) return 0.0;
    // The median aggregate from repetitions is used when present. Otherwise the median is computed
    // from the iteration times: for example 3, 1, 2, 4 sorts to 1, 2, 3, 4 and gives (2 + 3) / 2 =
    // 2.5.
    if (it->second.mediane > 0.0) return it->second.mediane;
    if (it->second.temps.empty()) return 0.0;
    std::vector<double> t = it->second.temps;
    std::sort(t.begin(), t.end());
    return t.size() % 2 ? t[t.size() / 2] : (t[t.size() / 2 - 1] + t[t.size() / 2]) / 2;
  }
  double Compteur(const std::string& nom, const std::string& compteur) const {
    const auto it = mesures_.find(nom);
    if (it == mesures_.end()) return 0.0;
    const auto c = it->second.compteurs.find(compteur);
    return c == it->second.compteurs.end() ? 0.0 : c->second;
  }

 private:
  static double Nanosecondes(benchmark::TimeUnit unite) {
    switch (unite) {
      case benchmark::kNanosecond: return 1.0;
      case benchmark::kMicrosecond: return 1e3;
      case benchmark::kMillisecond: return 1e6;
      case benchmark::kSecond: return 1e9;
    }
    // Any other unit is treated as nanoseconds.
    return 1.0;
  }
  struct Mesure {
    std::vector<double> temps;
    double mediane = 0.0;
    std::map<std::string, double> compteurs;
  };
  std::map<std::string, Mesure> mesures_;
};

void Ratio(const Releve& r, const char* quoi, const std::string& a, const std::string& b, const char* but) {
  const double ta = r.Mediane(a), tb = r.Mediane(b);
  // A case left out by a filter has median 0, and its ratio line is skipped.
  if (ta <= 0.0 || tb <= 0.0) return;
  std::printf("%-62s %9.2f   %s\n", quoi, ta / tb, but);
}

void Tableau(const Releve& r) {
  std::printf("\nRatios of medians (CPU time):\n");
  Ratio(r, "one-shot Braquage / POSIX read of Braquage.Fuz", "Nebbix/Interroge/Braquage",
        "Lecture/Posix/Braquage", "target <= 1.5");
  Ratio(r, "one-shot Braquage / ifstream read of Braquage.Fuz", "Nebbix/Interroge/Braquage",
        "Lecture/Ifstream/Braquage", "(reference)");
  Ratio(r, "fuzzylite load+process Braquage / one-shot Braquage", "Fuzzylite/ChargeEtCalcule/Braquage",
        "Nebbix/Interroge/Braquage", "target >= 20");
  Ratio(r, "GetResultat Braquage / POSIX read of Braquage.Fuz", "Nebbix/GetResultat/Braquage",
        "Lecture/Posix/Braquage", "target <= 1.3");
  Ratio(r, "one-shot Echelle / fuzzylite process Echelle (loaded)", "Nebbix/Interroge/Echelle",
        "Fuzzylite/Calcule/Echelle", "target <= 0.25");
  Ratio(r, "one-shot Echelle / POSIX read of Echelle.Fuz", "Nebbix/Interroge/Echelle",
        "Lecture/Posix/Echelle", "(reference)");
  const double surface = r.Mediane("Nebbix/Surface/Braquage");
  // The median is in nanoseconds and is printed in seconds.
  if (surface > 0.0) std::printf("%-62s %9.3f s target < 0.2 s\n", "surface 101 x 101 one-shot Braquage", surface / 1e9);
  for (const char* cas : {"Nebbix/Memoire/Braquage", "Nebbix/Memoire/Echelle"}) {
    const double pic = r.Compteur(cas, "pic_octets"), fichier = r.Compteur(cas, "fichier_octets");
    if (pic > 0.0 && fichier > 0.0)
      std::printf("%-62s %9.2f   (%.0f bytes for a file of %.0f; a thread also keeps one file buffer)\n",
                  (std::string("heap peak / file size, ") + (cas + 15)).c_str(), pic / fichier, pic, fichier);
  }
}

}  // namespace

int main(int argc, char** argv) {
  // The directory must come first; a leading dash means it is missing.
  if (argc < 2 || argv[1][0] == '-') {
    std::fprintf(stderr, "usage: %s DIRECTORY [benchmark flags]\n  DIRECTORY holds Echelle.Fuz and Echelle.fll (bench/echelle.py)\n", argv[0]);
    return 2;
  }
  const std::string dossier = argv[1];
  echelleFuz = dossier + "/Echelle.Fuz";
  echelleFll = dossier + "/Echelle.fll";
  // Drops the directory from argv by copying the program name over it and moving argv forward one
  // place. For example prog dir --x becomes prog --x with argc 2, which benchmark::Initialize
  // expects.
  argv[1] = argv[0];
  --argc;
  ++argv;
  fl::fuzzylite::setLogging(false);

  using benchmark::RegisterBenchmark;
  const auto us = benchmark::kMicrosecond;
  // These names must match the strings that Tableau looks up, or their ratios are silently
  // skipped.
  RegisterBenchmark("Lecture/Posix/Braquage", Lecture_Posix, &braquageFuz)->Unit(us);
  RegisterBenchmark("Lecture/Ifstream/Braquage", Lecture_Ifstream, &braquageFuz)->Unit(us);
  RegisterBenchmark("Nebbix/Interroge/Braquage", Nebbix_Interroge_Braquage)->Unit(us);
  RegisterBenchmark("Nebbix/GetResultat/Braquage", Nebbix_GetResultat_Braquage)->Unit(us);
  RegisterBenchmark("Fuzzylite/ChargeEtCalcule/Braquage", Fuzzylite_ChargeEtCalcule_Braquage)->Unit(us);
  RegisterBenchmark("Fuzzylite/Calcule/Braquage", Fuzzylite_Calcule_Braquage)->Unit(us);
  RegisterBenchmark("Nebbix/Surface/Braquage", Nebbix_Surface_Braquage)->Unit(benchmark::kMillisecond);
  RegisterBenchmark("Lecture/Posix/Echelle", Lecture_Posix, &echelleFuz)->Unit(us);
  RegisterBenchmark("Nebbix/Interroge/Echelle", Nebbix_Interroge_Echelle)->Unit(us);
  RegisterBenchmark("Fuzzylite/Calcule/Echelle", Fuzzylite_Calcule_Echelle)->Unit(us);
  // A fixed 20 iterations, each measuring one query's heap peak.
  RegisterBenchmark("Nebbix/Memoire/Braquage", Nebbix_Memoire, &braquageFuz)->Unit(us)->Iterations(20);
  RegisterBenchmark("Nebbix/Memoire/Echelle", Nebbix_Memoire, &echelleFuz)->Unit(us)->Iterations(20);

  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  Releve releve;
  // Releve is passed as the display reporter, so it records every run while still printing to the
  // console.
  benchmark::RunSpecifiedBenchmarks(&releve);
  benchmark::Shutdown();
  // The table is printed after Shutdown, from the runs Releve recorded.
  Tableau(releve);
  return 0;
}
