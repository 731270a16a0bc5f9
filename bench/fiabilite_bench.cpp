// Reliability figures: the resident size over a million one-shot queries,
// and the time of opening and querying hostile description files.
//   nebbix_fiabilite_bench [--benchmark_filter=...]
#include <sys/resource.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include <benchmark/benchmark.h>

#include "nebbix.h"

namespace {

// Resident size in KiB, from /proc/self/statm.
long RssKio() {
  // The second field of statm is the resident page count. A failed read reports 0.
  long pages = 0, residentes = 0;
  if (std::FILE* f = std::fopen("/proc/self/statm", "r")) {
    if (std::fscanf(f, "%ld %ld", &pages, &residentes) != 2) residentes = 0;
    std::fclose(f);
  }
  // Pages are converted to KiB; with 4096-byte pages each page counts 4.
  return residentes * (::sysconf(_SC_PAGESIZE) / 1024);
}

long PicKio() {
  rusage u{};
  ::getrusage(RUSAGE_SELF, &u);
  // On Linux ru_maxrss is the process's peak resident size in kilobytes, over its whole life so
  // far.
  return u.ru_maxrss;
}

std::string Ecrit(const std::string& nom, const std::string& contenu) {
  // The pid in the name keeps concurrent runs from sharing a file.
  const auto chemin = std::filesystem::temp_directory_path() / ("nebbix-bench-" + std::to_string(::getpid()) + "-" + nom);
  // The temporary stream is flushed and closed at the end of this statement, so the file is
  // complete before any query.
  std::ofstream(chemin, std::ios::binary) << contenu;
  return chemin.string();
}

std::string Exemple() {
  std::ifstream in(NEBBIX_EXEMPLES "/Exemple.fuz", std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A million one-shot queries in one process: the resident size after the
// first ten thousand and at the end.
void MillionRequetes(benchmark::State& state) {
  const std::string f = Ecrit("exemple.fuz", Exemple());
  for (auto _ : state) {
    long apresDixMille = 0;
    for (int i = 0; i < 1000000; ++i) {
      // The inputs i % 101 and (i / 101) % 101 sweep the 101 × 101 grid, about 98 times over the
      // million queries.
      benchmark::DoNotOptimize(InterrogeUnControleurFLou(f.c_str(), i % 101, (i / 101) % 101, 0));
      // Sampling after 10000 queries leaves out start-up growth, so growth_KiB measures what
      // accumulates afterwards.
      if (i == 10000) apresDixMille = RssKio();
    }
    state.counters["rss_after_10k_KiB"] = static_cast<double>(apresDixMille);
    state.counters["rss_end_KiB"] = static_cast<double>(RssKio());
    state.counters["growth_KiB"] = static_cast<double>(RssKio() - apresDixMille);
  }
  std::filesystem::remove(f);
}
// One iteration, which is the single pass of a million queries.
BENCHMARK(MillionRequetes)->Iterations(1)->Unit(benchmark::kSecond);

// An output axis S with one value, shared by the hostile cases.
const std::string Sortie = "[S]\nNb=1\n1=1;3;0;0;50;1;100;0\n";
// An expert model holding one rule R, shared by the hostile cases.
const std::string Regle = "[Modele Expert]\n1=R\n[R]\n1_1=1\n";

std::string ManySections() {
  // The two input axes name A4999 and A2, so the reader has to go through up to five thousand
  // sections to resolve them.
  std::string s = "[Param]\nAxeOUT=S\nModeleActif=1\n[AxesIN]\nNb=2\n1=A4999\n2=A2\n";
  for (int i = 0; i < 5000; ++i) s += "[A" + std::to_string(i) + "]\nNb=1\n1=1;3;0;0;50;1;100;0\n";
  return s + Sortie + Regle;
}

// Three axes of a hundred values each, all active at 50: a million rules fire.
std::string ManyActiveValues() {
  // All hundred values share one shape, so every value is active at 50 and 100³ = a million
  // combinations reach rule 1_1_1.
  std::string s = "[Param]\nAxeOUT=S\nModeleActif=1\n[AxesIN]\nNb=3\n1=A\n2=A\n3=A\n[A]\nNb=100\n";
  for (int i = 1; i <= 100; ++i) s += std::to_string(i) + "=1;3;0;0;50;1;100;0\n";
  return s + Sortie + "[Modele Expert]\n1=R\n[R]\n1_1_1=1\n";
}

// Opens, queries once and closes a hostile file.
void Hostile(benchmark::State& state, const std::string& contenu) {
  const std::string f = Ecrit("hostile.fuz", contenu);
  int32_t r = 0;
  // r keeps the answer of the last iteration for the label.
  for (auto _ : state) benchmark::DoNotOptimize(r = InterrogeUnControleurFLou(f.c_str(), 50, 50, 50));
  char message[256];
  GetDerniereErreurCF(message);
  // The label shows the answer, followed by the library's error text when the buffer starts with a
  // character.
  state.SetLabel("answer " + std::to_string(r) + (message[0] ? std::string(", ") + message : ""));
  state.counters["peak_rss_KiB"] = static_cast<double>(PicKio());
  std::filesystem::remove(f);
}

const std::string Tete = "[Param]\nAxeOUT=S\nModeleActif=1\n";
// Each case builds a file that states an extreme count, a line of 1023 digits, a 400-digit number,
// huge shape values, or many sections or active values. It records the time and the peak resident
// size.
BENCHMARK_CAPTURE(Hostile, axes_in_nb_2e9, Tete + "[AxesIN]\nNb=2000000000\n1=A\n2=A\n[A]\nNb=1\n1=1;3;0;0;50;1;100;0\n" + Sortie + Regle);
BENCHMARK_CAPTURE(Hostile, axis_nb_2e9, Tete + "[AxesIN]\nNb=2\n1=A\n2=A\n[A]\nNb=2000000000\n1=1;3;0;0;50;1;100;0\n" + Sortie + Regle);
BENCHMARK_CAPTURE(Hostile, value_line_1023_digits, Tete + "[AxesIN]\nNb=2\n1=A\n2=A\n[A]\nNb=1\n1=" + std::string(1023, '7') + "\n" + Sortie + Regle);
BENCHMARK_CAPTURE(Hostile, number_400_digits, Tete + "[AxesIN]\nNb=" + std::string(400, '9') + "\n" + Sortie);
BENCHMARK_CAPTURE(Hostile, shape_1e8_rows_high, Tete + "[AxesIN]\nNb=2\n1=A\n2=A\n[A]\nNb=1\n1=1;3;0;0;50;1000000;100;0\n[S]\nNb=1\n1=1;3;0;0;30;1000000;100;0\n" + Regle);
BENCHMARK_CAPTURE(Hostile, sections_5000, ManySections());
BENCHMARK_CAPTURE(Hostile, active_values_100_cubed, ManyActiveValues());

}  // namespace

BENCHMARK_MAIN();
