// The run every entry shares: the entry's touches come before start-up, with the settings
// file named; the program runs to its exit code, the entry sees it as it ended, and the
// farewell reaches standard output.
#include "app/run_program.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/backends/headless_backend.h"
#include "platform/console/keys.h"
#include "session/exit_screen.h"
#include "tests/support/temp_dir.h"

namespace rw {
namespace {

TEST(RunOnBackend, TheEntrySeesTheProgramFirstAndLastAndTheFarewellGoesToStandardOutput) {
  test::TempCurrentDir dir;
  HeadlessBackend backend({"1", key::Esc, "L", key::Right, "L", key::AltX, "X"});
  std::string path_seen;
  size_t keys_before_prepare = 99;
  testing::internal::CaptureStdout();
  std::string farewell_seen;
  const int code = RunOnBackend(backend, {"settings.bin", "",
                                          [&](Program& p) {
                                            path_seen = p.settings.program_path;
                                            keys_before_prepare = backend.keys_delivered();
                                          },
                                          [&](Program& p) { farewell_seen = p.con.farewell; }});
  const std::string out = testing::internal::GetCapturedStdout();
  EXPECT_EQ(code, 0);
  EXPECT_EQ(backend.keys_left(), 0u);
  EXPECT_EQ(path_seen, "settings.bin");
  EXPECT_EQ(keys_before_prepare, 0u);
  EXPECT_EQ(out, std::string(kFarewell) + "\n");
  EXPECT_EQ(farewell_seen, kFarewell) << "the entry sees the program as it ended";
}

}  // namespace
}  // namespace rw
