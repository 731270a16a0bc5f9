// Replays inputs through a fuzz target without libFuzzer: each argument is a
// file, or a directory whose files (recursively) are replayed. Used to run
// the seed corpus and past crashes as ordinary tests.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

namespace {

void Rejoue(const std::filesystem::path& fichier) {
  std::ifstream in(fichier, std::ios::binary);
  const std::string octets{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  LLVMFuzzerTestOneInput(reinterpret_cast<const std::uint8_t*>(octets.data()), octets.size());
}

}  // namespace

int main(int argc, char** argv) {
  std::size_t nombre = 0;
  for (int i = 1; i < argc; ++i) {
    const std::filesystem::path chemin = argv[i];
    if (std::filesystem::is_directory(chemin)) {
      for (const auto& entree : std::filesystem::recursive_directory_iterator(chemin)) {
        if (!entree.is_regular_file()) continue;
        Rejoue(entree.path());
        ++nombre;
      }
    } else {
      Rejoue(chemin);
      ++nombre;
    }
  }
  std::printf("%zu inputs replayed\n", nombre);
  return nombre > 0 ? 0 : 1;
}
