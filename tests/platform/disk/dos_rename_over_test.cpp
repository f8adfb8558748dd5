// What a save's last step may replace: a regular file, or a name with nothing behind it;
// never a directory, a pipe, a device or a link to one.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <functional>

#include "platform/disk/dos.h"
#include "tests/support/temp_dir.h"

namespace rw {
namespace {

TEST(RenameOver, ReplacesOnlyARegularFile) {
  namespace fs = std::filesystem;
  struct Case {
    const char* name;
    std::function<void(const test::TempDir&)> arrange;  // puts something at T.PLN
    bool replaced;
  };
  const Case cases[] = {
      {"nothing", [](const test::TempDir&) {}, true},
      {"a regular file", [](const test::TempDir& d) { d.write("T.PLN", "old"); }, true},
      {"a regular file in lower case", [](const test::TempDir& d) { d.write("t.pln", "old"); },
       true},
      {"a link to a regular file",
       [](const test::TempDir& d) {
         d.write("OTHER", "old");
         fs::create_symlink("OTHER", d / "T.PLN");
       },
       true},
      {"a dangling link", [](const test::TempDir& d) { fs::create_symlink("GONE", d / "T.PLN"); },
       true},
      {"a directory", [](const test::TempDir& d) { d.make_dir("T.PLN"); }, false},
      {"a named pipe", [](const test::TempDir& d) { mkfifo((d / "T.PLN").c_str(), 0644); }, false},
      {"a link to /dev/zero",
       [](const test::TempDir& d) { fs::create_symlink("/dev/zero", d / "T.PLN"); }, false},
  };
  for (const Case& c : cases) {
    test::TempCurrentDir dir;
    c.arrange(dir);
    dir.write("NEW", "new");
    Dos d;
    RenameOver(d, "NEW", "T.PLN");
    EXPECT_EQ(IOResult(d), c.replaced ? kIoOk : kIoAccessDenied) << c.name;
    EXPECT_EQ(dir.exists("NEW"), !c.replaced) << c.name;
  }
}

}  // namespace
}  // namespace rw
