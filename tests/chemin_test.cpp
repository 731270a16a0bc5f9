/*
 * Checks the two path helpers: CheminComplet folds ".", ".." and repeated slashes on the text and
 * puts the current directory before a relative path, while EstFichierRegulier accepts a path only
 * when it leads, through links too, to a regular file.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "support/chemin.h"

namespace nebbix {
namespace {

struct CasChemin {
  std::string chemin, complet;
};

TEST(CheminComplet, ResolvesDotsAndSlashesOnTheTextAlone) {
  // Input then expected text: ".." at the root stays there, a trailing slash stays but a trailing
  // "." goes with its slash, and "..." is an ordinary name.
  const std::vector<CasChemin> cas = {
      {"/a/b/c.fuz", "/a/b/c.fuz"},   {"/a//b/./c.fuz", "/a/b/c.fuz"}, {"/a/b/../c.fuz", "/a/c.fuz"},
      {"/../../c.fuz", "/c.fuz"},     {"/a/b/", "/a/b/"},              {"/", "/"},
      {"/a/..", "/"},                 {"", ""},                        {"/a/b/.", "/a/b"},
      {"//", "/"},                    {"/a/.../b", "/a/.../b"},
  };
  for (const auto& c : cas) EXPECT_EQ(CheminComplet(c.chemin), c.complet) << c.chemin;
}

TEST(CheminComplet, TakesARelativePathFromTheCurrentDirectory) {
  const std::string courant = std::filesystem::current_path().string();
  const std::string parent = std::filesystem::current_path().parent_path().string();
  EXPECT_EQ(CheminComplet("c.fuz"), courant + "/c.fuz");
  EXPECT_EQ(CheminComplet("./x/../c.fuz"), courant + "/c.fuz");
  // When the current directory sits right under the root its parent is "/", so the expected text
  // starts from nothing to avoid "//".
  EXPECT_EQ(CheminComplet("../c.fuz"), (parent == "/" ? "" : parent) + "/c.fuz");
  const std::string long_(5000, 'a');
  EXPECT_EQ(CheminComplet(long_), courant + "/" + long_);
}

TEST(EstFichierRegulier, FollowsLinksAndAcceptsOnlyFiles) {
  const std::string lien = std::filesystem::temp_directory_path() / ("nebbix-lien-" + std::to_string(::getpid()));
  ASSERT_EQ(::symlink("/etc/passwd", lien.c_str()), 0);
  EXPECT_TRUE(EstFichierRegulier(lien));
  ::unlink(lien.c_str());
  EXPECT_TRUE(EstFichierRegulier("/etc/passwd"));
  EXPECT_FALSE(EstFichierRegulier("/tmp"));
  // It exists but is a device, so it is refused like the directory.
  EXPECT_FALSE(EstFichierRegulier("/dev/null"));
  EXPECT_FALSE(EstFichierRegulier("/nonexistent/c.fuz"));
  EXPECT_FALSE(EstFichierRegulier(""));
}

}  // namespace
}  // namespace nebbix
