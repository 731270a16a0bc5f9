// nebbix query: the answer of InterrogeUnControleurFLou, for one query or for
// one query per line of standard input.
#include <array>
#include <charconv>
#include <cstdio>
#include <string>
#include <vector>

#include "nebbix.h"
#include "tools/commun.h"
#include "tools/sous_commandes.h"

namespace nebbix::outils {

namespace {

// Answers queries through the library's C interface. Inputs on the command line get a single call
// of InterrogeUnControleurFLou. With '-', one handle from OuvrirCF serves GetResultat for each
// line of standard input and is closed by FermerCF. After each call, Issue reads
// GetDerniereErreurCF and turns a library error into status 1 and a missing file into status 2. In
// stream mode, answers are buffered and written before any error is returned, so every answer
// before a bad line is still printed.
void Aide(std::FILE* flux) {
  std::fprintf(flux,
               "usage: nebbix query FILE IN1 [IN2 [IN3]]\n"
               "       nebbix query FILE -\n"
               "\n"
               "Prints the controller's answer to the inputs (whole numbers, missing ones are 0),\n"
               "as InterrogeUnControleurFLou gives it: the file is opened, queried and closed.\n"
               "With '-', reads one query per line of standard input (1 to 3 whole numbers\n"
               "separated by blanks or commas) and prints one answer per line: the controller\n"
               "is opened once and answers as GetResultat does, reading its settings and\n"
               "rules from the file at each query.\n"
               "\n"
               "exit status: 0 answered; 1 the library raised an error (message on standard\n"
               "error); 2 bad arguments, a malformed input line, or no controller file.\n");
}

// The exit code after a call of the library: 1 with its message when it
// failed, 2 when it found no controller file (sansFichier), else 0.
int Issue(const std::string& chemin, bool sansFichier) {
  // GetDerniereErreurCF writes its message into this zeroed buffer; a non-zero return is taken as
  // an error.
  std::array<char, 256> message{};
  if (GetDerniereErreurCF(message.data()) != 0) {
    std::fprintf(stderr, "nebbix query: %s\n", message.data());
    return kSortieEchec;
  }
  // The library error is checked first, so a failed call that also gave a negative answer reports
  // the message, not a missing file.
  if (sansFichier) {
    std::fprintf(stderr, "nebbix query: no controller file at %s\n", chemin.c_str());
    return kSortieUsage;
  }
  return kSortieOk;
}

// The answer, or the exit code when the library could not give one. With a
// handle the controller stays open (its axes loaded once), and each answer
// still reads the file's settings and rules afresh, as GetResultat does.
int Interroge(const std::string& chemin, const std::array<std::int32_t, 3>& e, std::int32_t& reponse,
              intptr_t handle = 0) {
  // A negative answer is read as a missing controller file only when no library error is pending.
  reponse = handle != 0 ? GetResultat(handle, e[0], e[1], e[2])
                        : InterrogeUnControleurFLou(chemin.c_str(), e[0], e[1], e[2]);
  return Issue(chemin, reponse < 0);
}

// Reads the whole numbers of one line; false when the line holds anything
// else, none, or more than three.
bool LitLigne(std::string_view ligne, std::array<std::int32_t, 3>& e) {
  // Inputs that are not written stay 0, so the line '7' queries 7, 0, 0.
  e = {0, 0, 0};
  std::size_t n = 0;
  const char* p = ligne.data();
  const char* fin = p + ligne.size();
  while (true) {
    while (p < fin && (*p == ' ' || *p == '\t' || *p == '\r' || *p == ',')) ++p;
    if (p == fin) break;
    if (n == 3) return false;
    // from_chars rejects a leading '+', so it is skipped here; a '-' is left for from_chars.
    if (*p == '+') ++p;
    const auto r = std::from_chars(p, fin, e[n]);
    // A number must end at a separator or at the end of the line, so '12abc' and '1.5' are
    // refused; a value too large for int32 fails inside from_chars.
    if (r.ec != std::errc() || (r.ptr < fin && *r.ptr != ' ' && *r.ptr != '\t' && *r.ptr != '\r' && *r.ptr != ','))
      return false;
    p = r.ptr;
    ++n;
  }
  // A line of separators only, including an empty line, is refused.
  return n > 0;
}

int Flux(const std::string& chemin) {
  const intptr_t handle = OuvrirCF(chemin.c_str());
  // A zero handle with no library error means no controller file, so the stream ends with status 2
  // before reading any input.
  if (const int code = Issue(chemin, handle == 0); code != kSortieOk) return code;
  // Closes the handle on every return path below.
  struct Ferme {
    intptr_t h;
    ~Ferme() { FermerCF(h); }
  } ferme{handle};
  std::string reste;
  std::vector<char> bloc(1 << 16);
  std::string sortie;
  long numero = 0;
  // Handles one line and returns its status. On any failure it first writes the answers buffered
  // so far, so the output holds exactly the answers for the lines before the failing one.
  const auto traite = [&](std::string_view ligne) {
    ++numero;
    std::array<std::int32_t, 3> e{};
    if (!LitLigne(ligne, e)) {
      std::fwrite(sortie.data(), 1, sortie.size(), stdout);
      std::fprintf(stderr, "nebbix query: line %ld: expected 1 to 3 whole numbers, got '%.*s'\n", numero,
                   static_cast<int>(ligne.size()), ligne.data());
      return kSortieUsage;
    }
    std::int32_t r = 0;
    if (const int code = Interroge(chemin, e, r, handle); code != kSortieOk) {
      std::fwrite(sortie.data(), 1, sortie.size(), stdout);
      return code;
    }
    std::array<char, 16> t{};
    const auto fin = std::to_chars(t.data(), t.data() + t.size(), r).ptr;
    sortie.append(t.data(), fin);
    sortie.push_back('\n');
    // Answers are written in blocks of about 64 KiB rather than one line at a time.
    if (sortie.size() > (1 << 16)) {
      std::fwrite(sortie.data(), 1, sortie.size(), stdout);
      sortie.clear();
    }
    return kSortieOk;
  };
  while (true) {
    const std::size_t lus = std::fread(bloc.data(), 1, bloc.size(), stdin);
    if (lus == 0) break;
    reste.append(bloc.data(), lus);
    std::size_t debut = 0;
    // Processes each complete line in reste; the partial last line is kept for the next block.
    for (std::size_t fin; (fin = reste.find('\n', debut)) != std::string::npos; debut = fin + 1) {
      if (const int code = traite(std::string_view(reste).substr(debut, fin - debut)); code != kSortieOk)
        return code;
    }
    reste.erase(0, debut);
  }
  // A final line without a newline is still answered.
  if (!reste.empty()) {
    if (const int code = traite(reste); code != kSortieOk) return code;
  }
  std::fwrite(sortie.data(), 1, sortie.size(), stdout);
  return std::fflush(stdout) == 0 ? kSortieOk : kSortieEchec;
}

}  // namespace

// Takes two to four arguments: FILE with 1 to 3 inputs, or FILE and '-'.
int Query(std::span<const std::string_view> arguments) {
  if (DemandeAide(arguments)) {
    Aide(stdout);
    return kSortieOk;
  }
  if (arguments.size() < 2 || arguments.size() > 4)
    return ErreurUsage("query", "expected FILE and 1 to 3 inputs, or FILE -");
  const std::string chemin(arguments[0]);
  if (arguments.size() == 2 && arguments[1] == "-") return Flux(chemin);
  std::vector<std::int32_t> entrees;
  if (!LitEntrees("query", arguments.subspan(1), entrees)) return kSortieUsage;
  std::array<std::int32_t, 3> e{};
  // Inputs not given stay 0 from e's initialisation.
  std::copy(entrees.begin(), entrees.end(), e.begin());
  std::int32_t r = 0;
  if (const int code = Interroge(chemin, e, r); code != kSortieOk) return code;
  std::printf("%d\n", r);
  return kSortieOk;
}

}  // namespace nebbix::outils
