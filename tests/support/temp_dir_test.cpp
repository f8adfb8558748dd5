// The temporary current directory that file and scenario tests rely on: it is current
// inside its scope, and afterwards the old directory is back and nothing is left over.
#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace rw::test {
namespace {

TEST(TempCurrentDir, IsCurrentInItsScopeAndGoneAfterIt) {
  const std::filesystem::path before = std::filesystem::current_path();
  std::filesystem::path made;
  {
    TempCurrentDir dir;
    made = dir.path();
    EXPECT_EQ(std::filesystem::current_path(), made);
    EXPECT_TRUE(std::filesystem::is_empty(made));
    dir.write("A.PLN", std::string("\0\1", 2));
    dir.make_dir("sub/deeper");
    EXPECT_EQ(dir.read("A.PLN"), std::string("\0\1", 2));
    EXPECT_TRUE(dir.exists("sub/deeper"));
    EXPECT_EQ(dir.read("missing"), "");
    std::filesystem::permissions(made, std::filesystem::perms::owner_read);
  }
  EXPECT_EQ(std::filesystem::current_path(), before);
  EXPECT_FALSE(std::filesystem::exists(made));
}

}  // namespace
}  // namespace rw::test
