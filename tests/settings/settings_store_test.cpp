// The settings stored in the program file, on a copy of this test executable: a save
// changes exactly its own bytes and keeps the file's mode, saving again changes nothing,
// failures leave the file as it was with one message each, a save clears away what saves
// cut off left, needs the user's right to write the file and waits for another copy's
// save, a copy started again loads what was saved, and damaged blocks load as the
// defaults (an absent destination block, as in a program file from before it, as no
// destination).
#include "settings/settings_store.h"

#include <grp.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <iostream>
#include <limits>
#include <set>
#include <vector>

#include "settings/six_byte_real.h"
#include "tests/support/program_copy.h"
#include "tests/support/screen_text.h"

namespace rw {
namespace {

using test::Bytes;
using test::ProgramCopy;

constexpr const char* kFailure = "Error writing to executable file";

std::string SixBytes(double v) {
  const SixByteReal r = ToSixByteReal(v);
  return std::string(r.begin(), r.end());
}

// Offsets outside the stored values at which two files of one length differ.
std::set<long> DifferencesOutside(const std::string& a, const std::string& b,
                                  std::initializer_list<StoredValue> values) {
  std::vector<std::pair<long, long>> ranges;
  for (StoredValue v : values) {
    const long from = ProgramCopy::OffsetOf(v);
    ranges.emplace_back(from, from + static_cast<long>(StoredBytes(v).size()));
  }
  std::set<long> at;
  for (size_t i = 0; i < a.size() && i < b.size(); ++i) {
    if (a[i] == b[i]) continue;
    const long pos = static_cast<long>(i);
    const bool inside = std::any_of(ranges.begin(), ranges.end(), [&](const auto& r) {
      return pos >= r.first && pos < r.second;
    });
    if (!inside) at.insert(pos);
  }
  return at;
}

std::set<std::string> Names(const std::filesystem::path& dir) {
  std::set<std::string> names;
  for (const auto& e : std::filesystem::directory_iterator(dir)) {
    names.insert(e.path().filename().string());
  }
  return names;
}

// A console without a keyboard: enough to see the failure messages.
struct MessageConsole {
  MessageConsole() { con.pc = &pc; }
  int Messages() const {
    int n = 0;
    for (int row = 1; row <= kTextRows; ++row) n += test::RowHas(pc.cells, row, kFailure);
    return n;
  }
  Pc pc;
  TextConsole con;
};

class StoredSettingsTest : public ::testing::Test {
 public:
  StoredSettingsTest() { settings.program_path = copy.path(); }
  ProgramCopy copy;
  SettingsState settings;
  Dos dos;
  MessageConsole console;
};

TEST_F(StoredSettingsTest, AFreshCopyCarriesTheDefaults) {
  const SettingsState loaded = LoadSettings();
  EXPECT_EQ(loaded.printer, (PrinterSettings{3, 1, 2}));
  EXPECT_EQ(loaded.horizontal_print_scale, 1.0);
  EXPECT_EQ(loaded.vertical_print_scale, 1.0);
  EXPECT_EQ(loaded.program_path, "");
  EXPECT_EQ(loaded.print_destination, "");
  EXPECT_EQ(copy.ValueInFile(StoredValue::kPrinterBlock), Bytes({3, 1, 2}));
  EXPECT_EQ(copy.ValueInFile(StoredValue::kDestinationBlock), std::string(128, '\0'));
  EXPECT_EQ(copy.ValueInFile(StoredValue::kHorizontalPrintScale), Bytes({0x81, 0, 0, 0, 0, 0}));
  EXPECT_EQ(copy.ValueInFile(StoredValue::kVerticalPrintScale), Bytes({0x81, 0, 0, 0, 0, 0}));
  EXPECT_EQ(ProgramCopy::OffsetOf(StoredValue::kVerticalPrintScale),
            ProgramCopy::OffsetOf(StoredValue::kHorizontalPrintScale) + 6)
      << "the two scales are one block";
}

TEST_F(StoredSettingsTest, ASaveChangesOnlyItsOwnBytes) {
  // The printer save: the printer block and the destination block together.
  settings.printer = {4, 4, 1};
  settings.print_destination = "Office";
  ASSERT_TRUE(WritePrinterSettings(settings, dos, console.con));
  const std::string after_printer = copy.bytes();
  ASSERT_EQ(after_printer.size(), copy.original().size());
  EXPECT_EQ(DifferencesOutside(copy.original(), after_printer,
                               {StoredValue::kPrinterBlock, StoredValue::kDestinationBlock}),
            std::set<long>{});
  EXPECT_EQ(copy.ValueInFile(StoredValue::kPrinterBlock), Bytes({4, 4, 1}));
  EXPECT_EQ(copy.ValueInFile(StoredValue::kDestinationBlock),
            "\x06Office" + std::string(121, '\0'));

  settings.horizontal_print_scale = 1.25;
  settings.vertical_print_scale = 0.75;
  ASSERT_TRUE(WritePrintScales(settings, dos, console.con));
  const std::string after_scales = copy.bytes();
  ASSERT_EQ(after_scales.size(), copy.original().size());
  EXPECT_EQ(
      DifferencesOutside(after_printer, after_scales,
                         {StoredValue::kHorizontalPrintScale, StoredValue::kVerticalPrintScale}),
      std::set<long>{});
  EXPECT_EQ(copy.ValueInFile(StoredValue::kHorizontalPrintScale), SixBytes(1.25));
  EXPECT_EQ(copy.ValueInFile(StoredValue::kVerticalPrintScale), SixBytes(0.75));

  EXPECT_EQ(console.Messages(), 0);
  EXPECT_EQ(std::filesystem::status(copy.path()).permissions(), std::filesystem::perms(0750));
  EXPECT_EQ(Names(copy.dir().path()), std::set<std::string>{"roomwise"}) << "no copy left over";
  EXPECT_EQ(dos.io_result, kIoOk);
}

// A save cut off leaves its copy of the program file beside it; the next save takes it
// away once its writer has gone, and leaves the copy of a writer that still runs.
TEST_F(StoredSettingsTest, ASaveRemovesCopiesLeftByASaveCutOff) {
  namespace fs = std::filesystem;
  const std::string mark = ".roomwise" + std::string(kTempFileMark);
  const std::string cut_off = mark + "999999999-0";  // above any process id the system gives
  const std::string running = mark + std::to_string(getppid()) + "-0";
  for (const std::string& name : {cut_off, running}) {
    copy.dir().write(name, "part of a program");
    fs::last_write_time(copy.dir() / name,
                        fs::file_time_type::clock::now() - std::chrono::hours(1));
  }
  settings.printer = {1, 4, 1};
  ASSERT_TRUE(WritePrinterSettings(settings, dos, console.con));
  EXPECT_EQ(Names(copy.dir().path()), (std::set<std::string>{"roomwise", running}));
}

TEST_F(StoredSettingsTest, SavingTheSameValuesAgainChangesNothing) {
  settings.printer = {2, 3, 1};
  ASSERT_TRUE(WritePrinterSettings(settings, dos, console.con));
  const std::string after_first = copy.bytes();
  ASSERT_TRUE(WritePrinterSettings(settings, dos, console.con));
  EXPECT_EQ(copy.bytes(), after_first);

  // Back to the standard scales: the bytes of a fresh copy.
  settings.horizontal_print_scale = 1.3;
  settings.vertical_print_scale = 0.8;
  ASSERT_TRUE(WritePrintScales(settings, dos, console.con));
  settings.horizontal_print_scale = settings.vertical_print_scale = 1.0;
  ASSERT_TRUE(WritePrintScales(settings, dos, console.con));
  EXPECT_EQ(copy.ValueInFile(StoredValue::kHorizontalPrintScale), Bytes({0x81, 0, 0, 0, 0, 0}));
  EXPECT_EQ(copy.ValueInFile(StoredValue::kVerticalPrintScale), Bytes({0x81, 0, 0, 0, 0, 0}));
  EXPECT_EQ(copy.bytes(), after_first);
}

// One message per failed write: one for the printer block, two for the scales. The file
// is as it was and nothing is left beside it.
TEST_F(StoredSettingsTest, AFailedSaveLeavesTheFileAsItWas) {
  struct Case {
    const char* name;
    std::function<void(StoredSettingsTest&)> arrange;
    int code;
  };
  const Case cases[] = {
      {"program file marked read-only",
       [](StoredSettingsTest& t) {
         std::filesystem::permissions(t.copy.path(), std::filesystem::perms(0555));
       },
       kIoAccessDenied},
      {"disk full", [](StoredSettingsTest& t) { t.dos.write_budget_bytes = 4096; },
       kIoDiskWriteError},
      {"program file gone",
       [](StoredSettingsTest& t) { t.settings.program_path = (t.copy.dir() / "gone").string(); },
       kIoFileNotFound},
      {"no program path", [](StoredSettingsTest& t) { t.settings.program_path.clear(); },
       kIoFileNotFound},
      {"a file that is not this program",
       [](StoredSettingsTest& t) {
         t.copy.dir().write("roomwise", std::string(t.copy.original().size(), 'x'));
       },
       kIoDiskReadError},
  };
  for (const Case& c : cases) {
    StoredSettingsTest& t = *this;
    std::filesystem::permissions(t.copy.path(), std::filesystem::perms(0750));
    t.copy.dir().write("roomwise", t.copy.original());
    t.settings = SettingsState{{1, 2, 1}, 1.5, 0.5, t.copy.path(), "Office"};
    t.dos = Dos{};
    MessageConsole console;
    c.arrange(t);
    const std::string before = t.copy.bytes();
    const std::set<std::string> names = Names(t.copy.dir().path());

    const uint8_t block[] = {1, 2, 1};
    EXPECT_EQ(WriteSetting(t.dos, t.settings.program_path, StoredValue::kPrinterBlock, block),
              c.code)
        << c.name;
    EXPECT_FALSE(WritePrinterSettings(t.settings, t.dos, console.con)) << c.name;
    EXPECT_EQ(console.Messages(), 1) << c.name;
    EXPECT_FALSE(WritePrintScales(t.settings, t.dos, console.con)) << c.name;
    EXPECT_EQ(console.Messages(), 3) << c.name;
    EXPECT_EQ(console.pc.cursor_row, 4) << c.name << ": each message ends its line";
    EXPECT_EQ(t.copy.bytes(), before) << c.name;
    EXPECT_EQ(Names(t.copy.dir().path()), names) << c.name;
  }
}

TEST_F(StoredSettingsTest, AReadOnlyDirectoryRefusesTheSave) {
  std::filesystem::permissions(copy.dir().path(), std::filesystem::perms(0555));
  if (access(copy.dir().path().c_str(), W_OK) == 0) {
    GTEST_SKIP() << "the directory's permissions do not bind this user (root)";
  }
  settings.printer = {1, 1, 1};
  EXPECT_FALSE(WritePrinterSettings(settings, dos, console.con));
  EXPECT_FALSE(WritePrintScales(settings, dos, console.con));
  EXPECT_EQ(console.Messages(), 3);
  EXPECT_EQ(copy.bytes(), copy.original());
}

// The folder's permissions would let the save's copy replace a program file the user
// may not write; the save is refused exactly when the user may not write the file
// itself. Root may write any file, and its copy keeps the owner. Each case saves in a
// child process that runs as the case's user.
TEST_F(StoredSettingsTest, ASaveNeedsTheRightToWriteTheProgramFile) {
  if (geteuid() != 0) GTEST_SKIP() << "only root can run as another user and give files away";
  constexpr uid_t kRoot = 0, kNobody = 65534;
  const struct {
    const char* name;
    uid_t runs_as, owner;
    int code;
  } cases[] = {
      {"another user's program file in a folder anyone may write", kNobody, kRoot, kIoAccessDenied},
      {"the user's own program file", kNobody, kNobody, kIoOk},
      {"root, over another user's program file", kRoot, kNobody, kIoOk},
  };
  std::filesystem::permissions(copy.dir().path(), std::filesystem::perms::all);
  const uint8_t block[] = {1, 4, 1};
  for (const auto& c : cases) {
    copy.dir().write("roomwise", copy.original());
    ASSERT_EQ(chmod(copy.path().c_str(), 0755), 0);
    ASSERT_EQ(chown(copy.path().c_str(), c.owner, c.owner), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      if (c.runs_as != kRoot &&
          (setgroups(0, nullptr) != 0 || setgid(c.runs_as) != 0 || setuid(c.runs_as) != 0)) {
        _exit(99);
      }
      Dos d;
      _exit(WriteSetting(d, copy.path(), StoredValue::kPrinterBlock, block));
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status)) << c.name;
    EXPECT_EQ(WEXITSTATUS(status), c.code) << c.name;
    struct stat st {};
    ASSERT_EQ(stat(copy.path().c_str(), &st), 0);
    EXPECT_EQ(st.st_uid, c.owner) << c.name << ": the program file keeps its owner";
    EXPECT_EQ(copy.ValueInFile(StoredValue::kPrinterBlock) == Bytes({1, 4, 1}), c.code == kIoOk)
        << c.name;
    EXPECT_EQ(Names(copy.dir().path()), std::set<std::string>{"roomwise"}) << c.name;
  }
}

// Two copies of the program save different settings at the same moment, each in a
// process of its own: the one that comes second waits and writes on top of the first's
// result, so the file ends with both values, and only their bytes differ.
TEST_F(StoredSettingsTest, TwoCopiesSavingAtOnceKeepBothSaves) {
  const uint8_t printer[] = {1, 4, 1};
  const SixByteReal scale = ToSixByteReal(1.25);
  std::string both = copy.original();
  both.replace(ProgramCopy::OffsetOf(StoredValue::kPrinterBlock), 3, Bytes({1, 4, 1}));
  both.replace(ProgramCopy::OffsetOf(StoredValue::kHorizontalPrintScale), 6, SixBytes(1.25));
  for (int round = 1; round <= 3; ++round) {
    copy.dir().write("roomwise", copy.original());
    int start[2];
    ASSERT_EQ(pipe(start), 0);
    pid_t savers[2];
    for (int i = 0; i < 2; ++i) {
      savers[i] = fork();
      ASSERT_GE(savers[i], 0);
      if (savers[i] == 0) {
        close(start[1]);
        char c;
        while (read(start[0], &c, 1) < 0 && errno == EINTR) {
        }
        Dos d;
        _exit(i == 0 ? WriteSetting(d, copy.path(), StoredValue::kPrinterBlock, printer)
                     : WriteSetting(d, copy.path(), StoredValue::kHorizontalPrintScale, scale));
      }
    }
    // Closing the pipe starts both at once.
    close(start[0]);
    close(start[1]);
    for (const pid_t saver : savers) {
      int status = 0;
      ASSERT_EQ(waitpid(saver, &status, 0), saver);
      EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == kIoOk) << "round " << round;
    }
    EXPECT_EQ(copy.ValueInFile(StoredValue::kPrinterBlock), Bytes({1, 4, 1})) << "round " << round;
    EXPECT_EQ(copy.ValueInFile(StoredValue::kHorizontalPrintScale), SixBytes(1.25))
        << "round " << round;
    EXPECT_TRUE(copy.bytes() == both) << "round " << round << ": other bytes changed";
    EXPECT_EQ(Names(copy.dir().path()), std::set<std::string>{"roomwise"}) << "round " << round;
  }
}

// Run on its own by the test below, in a saved copy: what that copy loads at start.
TEST(StoredSettings, DISABLED_ShowWhatThisProgramLoaded) {
  const SettingsState s = LoadSettings();
  std::cout << "loaded: " << int{s.printer.driver} << ' ' << int{s.printer.port} << ' '
            << int{s.printer.resolution} << ' ' << s.horizontal_print_scale << ' '
            << s.vertical_print_scale << " [" << s.print_destination << ']' << std::endl;
}

TEST_F(StoredSettingsTest, ACopyStartedAgainLoadsWhatWasSaved) {
  settings.printer = {4, 4, 1};
  settings.print_destination = std::string(kDestinationNameMax, 'D');
  settings.horizontal_print_scale = 1.25;
  settings.vertical_print_scale = 0.75;
  ASSERT_TRUE(WritePrinterSettings(settings, dos, console.con));
  ASSERT_TRUE(WritePrintScales(settings, dos, console.con));

  const std::string command = "'" + copy.path() +
                              "' --gtest_also_run_disabled_tests"
                              " --gtest_filter=StoredSettings.DISABLED_ShowWhatThisProgramLoaded";
  FILE* out = popen(command.c_str(), "r");
  ASSERT_NE(out, nullptr);
  std::string output;
  char buffer[4096];
  while (size_t n = fread(buffer, 1, sizeof buffer, out)) output.append(buffer, n);
  EXPECT_EQ(pclose(out), 0) << output;
  EXPECT_NE(output.find("loaded: 4 4 1 1.25 0.75 [" + settings.print_destination + "]\n"),
            std::string::npos)
      << output;
}

TEST(StoredSettings, DamagedBlocksLoadAsTheDefaults) {
  struct Case {
    const char* name;
    std::array<uint8_t, kPrinterBlockSize> printer;
    std::array<uint8_t, kScaleBlockSize> scales;
    PrinterSettings want_printer;
    double want_horizontal, want_vertical;
  };
  const Case cases[] = {
      {"sound values",
       {2, 3, 1},
       {0x81, 0, 0, 0, 0, 0x20, 0x80, 0, 0, 0, 0, 0x40},
       {2, 3, 1},
       1.25,
       0.75},
      {"every printer setting outside its table",
       {0, 5, 3},
       {0x81, 0, 0, 0, 0, 0, 0x81, 0, 0, 0, 0, 0},
       {3, 1, 2},
       1.0,
       1.0},
      {"one printer setting outside its table", {1, 9, 1}, {}, {1, 1, 1}, 1.0, 1.0},
      {"scales zero (exponent 0, other bytes set) and negative",
       {3, 1, 2},
       {0, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x81, 0, 0, 0, 0, 0x80},
       {3, 1, 2},
       1.0,
       1.0},
  };
  for (const Case& c : cases) {
    const SettingsState s = SettingsFromBlocks(c.printer, c.scales);
    EXPECT_EQ(s.printer, c.want_printer) << c.name;
    EXPECT_EQ(s.horizontal_print_scale, c.want_horizontal) << c.name;
    EXPECT_EQ(s.vertical_print_scale, c.want_vertical) << c.name;
  }
  // The destination block: the name's length, the name, zeros.
  const auto block = [](std::initializer_list<int> head) {
    std::vector<uint8_t> b(kDestinationBlockSize, 0);
    std::copy(head.begin(), head.end(), b.begin());
    return b;
  };
  const std::array<uint8_t, kPrinterBlockSize> printer = {4, 1, 2};
  const std::array<uint8_t, kScaleBlockSize> scales = {0x81, 0, 0, 0, 0, 0, 0x81, 0, 0, 0, 0, 0};
  std::vector<uint8_t> longest = block({127});
  std::fill(longest.begin() + 1, longest.end(), 'D');
  const struct {
    const char* name;
    std::vector<uint8_t> destination;
    std::string want;
  } destinations[] = {
      {"absent: a program file from before the block", {}, ""},
      {"a name", block({6, 'O', 'f', 'f', 'i', 'c', 'e'}), "Office"},
      {"the longest name", longest, std::string(127, 'D')},
      {"no name", block({0, 'O'}), ""},
      {"a length beyond the block", block({128, 'O'}), ""},
      {"a length beyond the name", block({7, 'O', 'f', 'f', 'i', 'c', 'e'}), ""},
      {"a control character", block({3, 'a', '\n', 'b'}), ""},
      {"a block too short", {3, 'a', 'b', 'c'}, ""},
  };
  for (const auto& c : destinations) {
    const SettingsState s = SettingsFromBlocks(printer, scales, c.destination);
    EXPECT_EQ(s.print_destination, c.want) << c.name;
    EXPECT_EQ(s.printer, (PrinterSettings{4, 1, 2})) << c.name << ": the printer loads alone";
  }
  for (double bad : {std::numeric_limits<double>::infinity(),
                     std::numeric_limits<double>::quiet_NaN(), -0.5, 0.0}) {
    EXPECT_EQ(ValidPrintScale(bad), 1.0) << "scale=" << bad;
  }
}

}  // namespace
}  // namespace rw
