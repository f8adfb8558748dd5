// Current directories no plan program expects: thousands of plan files, names with
// blanks, bytes outside ASCII, more than eight characters or a lower-case ending, and
// entries under plan names that are not plan files at all (a directory, a named pipe, a
// link to an endless device, a sparse file of 1 GB, a file nobody may read). Loading
// from the main menu and saving from the editor each give a defined result: no crash, no
// hang, no unbounded read, and nothing but a regular file ever taken or replaced.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "files/plan_files.h"
#include "platform/disk/dos.h"
#include "tests/support/records.h"
#include "tests/support/scenario.h"
#include "tests/support/wait_recorder.h"
#include "tests/support/wait_text.h"
#include "textui/windows.h"

namespace rw {
namespace {

using test::EverShown;

// A plan of one line that starts at x, so a test can tell which file was loaded.
std::string PlanWithLineAt(int x) {
  return test::PlanFileBytes(1, {test::MakeRecord(kKindLine, x, 100, x + 50, 100)});
}

// Bytes this process has read with read() and its kin so far.
long long BytesReadSoFar() {
  std::ifstream io("/proc/self/io");
  std::string field;
  long long value = 0;
  while (io >> field >> value) {
    if (field == "rchar:") return value;
  }
  return 0;
}

constexpr long long kReadBound = 8 << 20;

void MakeSparseFile(const std::filesystem::path& path, off_t size) {
  const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  ASSERT_GE(fd, 0);
  ASSERT_EQ(ftruncate(fd, size), 0);
  close(fd);
}

// The file nobody may read: its mode says so, and for root, who reads it anyway, the
// disk refuses the open.
void MakeUnreadable(Scenario& s, const std::string& name) {
  s.dir().write(name, PlanWithLineAt(200));
  std::filesystem::permissions(s.dir() / name, std::filesystem::perms::none);
  if (geteuid() == 0) PlanDiskFault(s.program().dos, {DiskStep::Open, 1, kIoAccessDenied, true});
}

TEST(HostileDirectory, LoadingFromTheMainMenu) {
  struct Case {
    const char* name;
    std::function<void(Scenario&)> arrange;
    std::initializer_list<ScriptItem> keys;
    int loaded_x;                 // where the loaded plan's line starts; -1 for an empty plan
    const char* shown = nullptr;  // a text shown on the way, if any
  };
  const Case cases[] = {
      {"thousands of plan files",
       [](Scenario& s) {
         for (int i = 0; i < 3000; ++i) {
           char name[16];
           std::snprintf(name, sizeof name, "P%04d.PLN", i);
           s.dir().write(name, PlanWithLineAt(i == 0 ? 7 : 300));
         }
       },
       {"2", key::Esc, key::Enter},
       7,
       " Too Many Files! "},
      {"a name with blanks",
       [](Scenario& s) { s.dir().write("MY HOUSE.PLN", PlanWithLineAt(11)); },
       {"2", key::Enter},
       11},
      {"a byte outside ASCII",
       [](Scenario& s) { s.dir().write("CAF\xC9.PLN", PlanWithLineAt(12)); },
       {"2", key::Enter},
       12},
      {"a name in UTF-8",
       [](Scenario& s) { s.dir().write("CAF\xC3\x89.PLN", PlanWithLineAt(13)); },
       {"2", key::Enter},
       13},
      {"more than eight characters",
       [](Scenario& s) { s.dir().write("KITCHENEXTENSION.PLN", PlanWithLineAt(14)); },
       {"2", key::Enter},
       14},
      {"a lower-case ending",
       [](Scenario& s) { s.dir().write("garage.pln", PlanWithLineAt(15)); },
       {"2", key::Enter},
       15},
      // Not listed: Enter on the empty list is refused with a beep, and Esc leaves.
      {"a directory named X.PLN",
       [](Scenario& s) { s.dir().make_dir("X.PLN"); },
       {"2", key::Enter, key::Esc},
       -1},
      {"a directory named X.PLN, typed",
       [](Scenario& s) { s.dir().make_dir("X.PLN"); },
       {"2", "X", key::Enter, "x", key::Esc},
       -1,
       " X.PLN not here ..Hit any key"},
      {"a named pipe A.PLN, typed",
       [](Scenario& s) { ASSERT_EQ(mkfifo((s.dir() / "A.PLN").c_str(), 0644), 0); },
       {"2", "A", key::Enter, "x", key::Esc},
       -1,
       " A.PLN not here ..Hit any key"},
      {"a link to /dev/zero named Z.PLN, typed",
       [](Scenario& s) { std::filesystem::create_symlink("/dev/zero", s.dir() / "Z.PLN"); },
       {"2", "Z", key::Enter, "x", key::Esc},
       -1,
       " Z.PLN not here ..Hit any key"},
      {"a sparse file of 1 GB",
       [](Scenario& s) { MakeSparseFile(s.dir() / "BIG.PLN", 1 << 30); },
       {"2", key::Enter, "x", key::Esc},
       -1,
       " Unable to read BIG.PLN ...Hit any Key "},
      {"an unreadable file",
       [](Scenario& s) { MakeUnreadable(s, "LOCKED.PLN"); },
       {"2", key::Enter, "x"},
       -1,
       " Unable to read LOCKED.PLN ...Hit any Key "},
  };
  for (const Case& c : cases) {
    Scenario s(c.keys);
    test::WaitRecorder waits(s.backend());
    c.arrange(s);
    const long long read_before = BytesReadSoFar();
    s.Run();
    const long long read = BytesReadSoFar() - read_before;
    const Program& p = s.program();
    EXPECT_TRUE(s.script_ended) << c.name;
    EXPECT_TRUE(p.editor.awaiting_command) << c.name << ": the editor waits for a command";
    EXPECT_EQ(OpenWindowCount(p.windows), 0) << c.name;
    EXPECT_LT(read, kReadBound) << c.name << ": a bounded read";
    if (c.loaded_x < 0) {
      EXPECT_EQ(p.plan.records[1].kind, kKindEndMarker) << c.name << ": an empty plan";
    } else {
      EXPECT_EQ(p.plan.records[1].kind, kKindLine) << c.name;
      EXPECT_EQ(p.plan.records[1].x1, c.loaded_x) << c.name << ": the file chosen was loaded";
    }
    if (c.shown) {
      EXPECT_TRUE(EverShown(waits, c.shown)) << c.name << ": " << c.shown;
    }
  }
}

// A plan file read straight by name reads a bounded amount whatever the entry is; only a
// regular file is ever opened, so a pipe with no writer does not hold the program.
TEST(HostileDirectory, LoadingByNameReadsABoundedAmount) {
  struct Case {
    const char* name;
    std::function<void(Scenario&)> arrange;
  };
  const Case cases[] = {
      {"a link to /dev/zero",
       [](Scenario& s) { std::filesystem::create_symlink("/dev/zero", s.dir() / "HOUSE.PLN"); }},
      {"a named pipe", [](Scenario& s) { mkfifo((s.dir() / "HOUSE.PLN").c_str(), 0644); }},
      {"a sparse file of 1 GB",
       [](Scenario& s) { MakeSparseFile(s.dir() / "HOUSE.PLN", 1 << 30); }},
      {"a file of a thousand plans",
       [](Scenario& s) {
         std::string bytes;
         for (int i = 0; i < 1000; ++i) bytes += PlanWithLineAt(i);
         s.dir().write("HOUSE.PLN", bytes);
       }},
  };
  for (const Case& c : cases) {
    Scenario s({"x", key::Esc});
    c.arrange(s);
    Program& p = s.program();
    InitWindows(p.windows, p.con);
    ClearPlan(p.plan, 1);
    p.chosen_file_name = "HOUSE.PLN";
    const long long read_before = BytesReadSoFar();
    try {
      LoadPlan(p, "HOUSE.PLN");
    } catch (const ScriptEnded&) {
    }
    EXPECT_LT(BytesReadSoFar() - read_before, kReadBound) << c.name;
    EXPECT_EQ(p.plan.records[1].kind, kKindEndMarker) << c.name << ": nothing taken";
  }
}

// Saving over an entry that is not a regular file is refused and told; the entry stays
// what it was and the plan stays in memory.
TEST(HostileDirectory, SavingOverWhatIsNotAPlanFile) {
  struct Case {
    const char* name;
    const char* typed;
    std::function<void(Scenario&)> arrange;
    std::function<bool(const std::filesystem::path&)> still_there;
  };
  const Case cases[] = {
      {"a named pipe", "A",
       [](Scenario& s) { ASSERT_EQ(mkfifo((s.dir() / "A.PLN").c_str(), 0644), 0); },
       [](const std::filesystem::path& dir) {
         return std::filesystem::is_fifo(std::filesystem::symlink_status(dir / "A.PLN"));
       }},
      {"a link to /dev/zero", "Z",
       [](Scenario& s) { std::filesystem::create_symlink("/dev/zero", s.dir() / "Z.PLN"); },
       [](const std::filesystem::path& dir) {
         return std::filesystem::is_symlink(std::filesystem::symlink_status(dir / "Z.PLN"));
       }},
      {"a directory", "X", [](Scenario& s) { s.dir().make_dir("X.PLN"); },
       [](const std::filesystem::path& dir) {
         return std::filesystem::is_directory(dir / "X.PLN");
       }},
  };
  for (const Case& c : cases) {
    Scenario s({"++", "2222222222", "L", "666", "L", key::AltS, c.typed, key::Enter, "x"});
    test::WaitRecorder waits(s.backend());
    c.arrange(s);
    s.RunEditor();
    const Program& p = s.program();
    const std::string name = std::string(c.typed) + ".PLN";
    EXPECT_TRUE(s.script_ended) << c.name;
    EXPECT_TRUE(EverShown(waits, " Unable to save " + name + " ...Hit any Key ")) << c.name;
    EXPECT_TRUE(c.still_there(s.dir().path())) << c.name << ": " << name << " is as it was";
    EXPECT_EQ(p.plan.next_slot, 2) << c.name << ": the plan stays in memory";
  }
}

}  // namespace
}  // namespace rw
