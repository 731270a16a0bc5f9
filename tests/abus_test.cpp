// Misuse of the C interface that the controller tests leave out: null
// buffers with unusable handles, and memory running out while a file loads.
#include <sys/resource.h>

#include <cstdint>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "fichier_temporaire.h"
#include "nebbix.h"
#include "processus_enfant.h"

namespace {

using nebbix::test::RepertoireTemporaire;

int32_t Echec() { return GetDerniereErreurCF(nullptr); }

TEST(Misuse, NullBuffersAreLeftAloneWhateverTheHandle) {
  const intptr_t ferme = OuvrirCF(NEBBIX_SOURCE_DIR "/examples/Exemple.fuz");
  FermerCF(ferme);
  for (const intptr_t h : {intptr_t{0}, ferme, intptr_t{-1}, INTPTR_MAX}) {
    GetIntituleCF(h, nullptr);
    EXPECT_EQ(Echec(), h == 0 ? 0 : 1);
    GetIntituleAxeInCF(h, nullptr, INT32_MIN);
    EXPECT_EQ(Echec(), h == 0 ? 0 : 1);
    GetIntituleAxeOutCF(h, nullptr);
    EXPECT_EQ(Echec(), h == 0 ? 0 : 1);
    EXPECT_EQ(GetResultat(h, INT32_MIN, INT32_MAX, 0), -1);
  }
}

#if defined(__SANITIZE_ADDRESS__)
#define SANS_LIMITE_MEMOIRE 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer)
#define SANS_LIMITE_MEMOIRE 1
#endif
#endif

// A child whose address space is capped opens a file larger than the cap.
TEST(Misuse, ExhaustedMemoryFailsTheCallWithItsMessage) {
#ifdef SANS_LIMITE_MEMOIRE
  GTEST_SKIP() << "sanitizers reserve address space: no cap can be set";
#else
  RepertoireTemporaire dir;
  const std::string f = (dir.Chemin() / "gros.fuz").string();
  {
    std::ofstream out(f, std::ios::binary);
    out << "[Param]\nAxeOUT=S\n[S]\n";
    const std::string ligne(1000, 'x');
    for (int i = 0; i < 128 * 1024; ++i) out << ligne << '\n';  // 128 MiB
  }
  const std::string rapport = nebbix::test::DansUnEnfant([&] {
    rlimit limite{};
    ::getrlimit(RLIMIT_AS, &limite);
    limite.rlim_cur = 96u << 20;
    ::setrlimit(RLIMIT_AS, &limite);
    const intptr_t h = OuvrirCF(f.c_str());
    char message[256] = "";
    GetDerniereErreurCF(message);
    return (h == 0 ? std::string("0") : std::string("1")) + message;
  });
  EXPECT_EQ(rapport, "0Mémoire insuffisante");
#endif
}

}  // namespace
