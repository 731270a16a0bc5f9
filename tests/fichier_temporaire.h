// A scratch directory for tests that write description files.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace nebbix::test {

class RepertoireTemporaire {
 public:
  RepertoireTemporaire() {
    std::string modele = (std::filesystem::temp_directory_path() / "nebbix-XXXXXX").string();
    chemin_ = ::mkdtemp(modele.data());
  }
  ~RepertoireTemporaire() {
    std::error_code ignore;
    std::filesystem::remove_all(chemin_, ignore);
  }
  RepertoireTemporaire(const RepertoireTemporaire&) = delete;
  RepertoireTemporaire& operator=(const RepertoireTemporaire&) = delete;

  const std::filesystem::path& Chemin() const { return chemin_; }

  // Writes contenu as the file nom and returns its full path.
  std::string Ecrit(const std::string& nom, const std::string& contenu) const {
    const auto p = chemin_ / nom;
    std::ofstream(p, std::ios::binary) << contenu;
    return p.string();
  }

 private:
  std::filesystem::path chemin_;
};

inline std::string Contenu(const std::string& chemin) {
  std::ifstream in(chemin, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace nebbix::test
