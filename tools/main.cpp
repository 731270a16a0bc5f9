// The nebbix command: one subcommand per job, named by the first argument.
#include <cstdio>
#include <span>
#include <string_view>
#include <vector>

#include "tools/sous_commandes.h"

namespace {

// Runs the subcommand named by the first argument, found by exact name in kSousCommandes, with the
// remaining arguments, and returns its exit code. The same table produces the usage listing, so
// each entry both registers a command and documents it.
struct SousCommande {
  std::string_view nom;
  std::string_view resume;
  int (*lance)(std::span<const std::string_view>);
};

constexpr SousCommande kSousCommandes[] = {
    {"query", "the controller's answer to inputs, or to each line of standard input",
     nebbix::outils::Query},
    {"describe", "title, settings and every axis as the library loads them", nebbix::outils::Describe},
    {"explain", "degrees, fired rules, region and centroid behind an answer", nebbix::outils::Explain},
    {"check", "lint a controller file: lines read otherwise than they look, rules missing",
     nebbix::outils::Check},
    {"plot", "draw the axes' shapes, and an answer's region (SVG or PNG)", nebbix::outils::Plot},
    {"surface", "the answer over every pair of inputs 0..100 (PNG or CSV)", nebbix::outils::Surface},
    {"export-fll", "the controller in fuzzylite's FLL format", nebbix::outils::ExportFll},
    {"simulate", "run the Virelo autopilot without a window", nebbix::outils::Simulate},
};

void Usage(std::FILE* flux) {
  std::fprintf(flux, "usage: nebbix <command> [options]\n\ncommands:\n");
  for (const auto& c : kSousCommandes)
    std::fprintf(flux, "  %-11.*s %.*s\n", static_cast<int>(c.nom.size()), c.nom.data(),
                 static_cast<int>(c.resume.size()), c.resume.data());
  std::fprintf(flux, "\n'nebbix <command> --help' describes a command.\n");
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string_view> arguments(argv + 1, argv + argc);
  // No arguments at all prints usage to standard error with status 2; an explicit --help or -h
  // prints it to standard output with status 0.
  if (arguments.empty() || arguments[0] == "--help" || arguments[0] == "-h") {
    Usage(arguments.empty() ? stderr : stdout);
    return arguments.empty() ? 2 : 0;
  }
  for (const auto& c : kSousCommandes) {
    // Matching is exact and case-sensitive; subspan(1) drops the command name, so each subcommand
    // sees its own arguments from index 0.
    if (c.nom == arguments[0]) return c.lance(std::span(arguments).subspan(1));
  }
  // An unknown command prints the usage and exits 2, the status the subcommands' help gives for
  // bad arguments.
  std::fprintf(stderr, "nebbix: unknown command '%.*s'\n\n", static_cast<int>(arguments[0].size()),
               arguments[0].data());
  Usage(stderr);
  return 2;
}
