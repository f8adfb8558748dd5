// Disk trouble at each step of each file operation, planned through the disk services:
// what the user is shown and what must survive. A save that fails leaves the old file
// and the plan in memory as they were and says so; a load that fails takes no part of a
// file; an erase that fails leaves the file; a settings save that fails leaves the
// program file as it was, says so, and keeps the new values in effect.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "files/plan_files.h"
#include "platform/disk/dos.h"
#include "tests/support/program_copy.h"
#include "tests/support/records.h"
#include "tests/support/scenario.h"
#include "tests/support/screen_text.h"
#include "tests/support/wait_recorder.h"
#include "tests/support/wait_text.h"
#include "textui/windows.h"

namespace rw {
namespace {

using test::EverShown;

std::vector<std::string> Names(const std::filesystem::path& dir) {
  std::vector<std::string> names;
  for (const auto& e : std::filesystem::directory_iterator(dir)) {
    names.push_back(e.path().filename().string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

// The file on disk before the save: one short line, unlike the line the editor draws.
const std::string kOldFile = test::PlanFileBytes(1, {test::MakeRecord(kKindLine, 1, 1, 2, 2)});

TEST(FileTrouble, AFailedSaveKeepsTheOldFileAndThePlanAndSaysSo) {
  struct Case {
    const char* name;
    DiskFault fault;
    // After the line is drawn; x answers the box.
    std::initializer_list<ScriptItem> keys;
  };
  const std::initializer_list<ScriptItem> save_as = {key::AltS, "HOUSE", key::Enter, "Y", "x"};
  const std::initializer_list<ScriptItem> save_by_name = {key::CtrlF10, key::Enter, "x"};
  const Case cases[] = {
      // A directory that takes no new file (no write permission, no inode left): the
      // old file is never written over, since a write cut off there would leave a
      // smaller plan that loads without a word.
      {"making the new copy", {DiskStep::Create, 1, kIoAccessDenied}, save_as},
      {"making the new copy, saved by name", {DiskStep::Create, 1, kIoAccessDenied}, save_by_name},
      {"opening the new copy", {DiskStep::Create, 2, kIoTooManyFiles}, save_as},
      // The records go out in one write; a disk that fills part-way through it is the
      // write budget's case (file_names_test).
      {"writing the records", {DiskStep::Write, 1, kIoDeviceWriteFault}, save_as},
      {"committing", {DiskStep::Commit, 1, kIoDeviceWriteFault}, save_as},
      // The first close is of the old file, opened to see whether it may be replaced.
      {"closing the new copy", {DiskStep::Close, 2, kIoDeviceWriteFault}, save_as},
      {"renaming over the old file", {DiskStep::Rename, 1, kIoAccessDenied}, save_as},
      {"writing, saved by name", {DiskStep::Write, 1, kIoDeviceWriteFault}, save_by_name},
      {"renaming, saved by name", {DiskStep::Rename, 1, kIoAccessDenied}, save_by_name},
  };
  for (const Case& c : cases) {
    Scenario s({"++", "2222222222", "L", "666", "L"});
    s.backend().append(c.keys);
    s.dir().write("HOUSE.PLN", kOldFile);
    test::WaitRecorder waits(s.backend());
    Program& p = s.program();
    p.current_plan_name = "HOUSE";
    PlanDiskFault(p.dos, c.fault);
    s.RunEditor();

    EXPECT_TRUE(s.script_ended) << c.name << ": no end of the program";
    EXPECT_EQ(s.backend().keys_left(), 0u) << c.name;
    EXPECT_TRUE(EverShown(waits, " Unable to save HOUSE.PLN ...Hit any Key ")) << c.name;
    EXPECT_GE(s.backend().tones().size(), 2u) << c.name << ": two beeps";
    EXPECT_EQ(s.dir().read("HOUSE.PLN"), kOldFile) << c.name << ": the old file is intact";
    EXPECT_EQ(Names(s.dir().path()), std::vector<std::string>{"HOUSE.PLN"})
        << c.name << ": no copy left beside it";
    EXPECT_EQ(p.plan.next_slot, 2) << c.name << ": the plan in memory is intact";
    EXPECT_EQ(p.plan.records[1], test::MakeRecord(kKindLine, 319, 359, 355, 359)) << c.name;
    EXPECT_EQ(p.current_plan_name, "HOUSE") << c.name;
    EXPECT_EQ(p.pc.display_mode, DisplayMode::Graphics) << c.name << ": back on the drawing";
  }
}

// A plan in memory of two lines and HOUSE.PLN chosen on the file screen; the keys
// answer the boxes.
struct LoadRun {
  explicit LoadRun(const std::string& file, std::initializer_list<ScriptItem> keys = {"x", "x"})
      : s(keys), waits(s.backend()) {
    Program& p = s.program();
    InitWindows(p.windows, p.con);
    ClearPlan(p.plan, 1);
    AppendElement(p.plan, kKindLine, 5, 5, 50, 5, {}, 0);
    AppendElement(p.plan, kKindLine, 5, 5, 5, 50, {}, 0);
    p.current_plan_name = "OLD";
    p.chosen_file_name = "HOUSE.PLN";
    s.dir().write("HOUSE.PLN", file);
    before = std::make_unique<PlanStore>(p.plan);
  }
  void Load() {
    try {
      LoadPlan(s.program(), "HOUSE.PLN");
    } catch (const ScriptEnded&) {
      script_ended = true;
    }
  }
  bool PlanUnchanged() {
    const PlanStore& now = s.program().plan;
    return now.records == before->records && now.next_slot == before->next_slot;
  }
  Scenario s;
  test::WaitRecorder waits;
  std::unique_ptr<PlanStore> before;
  bool script_ended = false;
};

// A plan of one element: three records, 249 bytes, so the 128-byte blocks of the header
// test reach only into the element.
const std::string kOneElementFile =
    test::PlanFileBytes(1, {test::MakeRecord(kKindRectangle, 10, 20, 30, 40)});

TEST(FileTrouble, AFailedLoadTakesNoPartOfTheFile) {
  struct Case {
    const char* name;
    DiskFault fault;
    bool box;  // " Unable to read HOUSE.PLN " shown
  };
  const Case cases[] = {
      // Between the existence check and the open: told, as any file that cannot be read.
      {"the file cannot be opened", {DiskStep::Open, 1, kIoFileNotFound}, true},
      // The file is asked for in one read.
      {"the read fails", {DiskStep::Read, 1, kIoDeviceReadFault, true}, true},
      {"closing after the read", {DiskStep::Close, 1, kIoDiskWriteError}, true},
  };
  for (const Case& c : cases) {
    LoadRun run(kOneElementFile);
    PlanDiskFault(run.s.program().dos, c.fault);
    run.Load();
    EXPECT_TRUE(run.PlanUnchanged()) << c.name;
    EXPECT_EQ(EverShown(run.waits, " Unable to read HOUSE.PLN ...Hit any Key "), c.box) << c.name;
    EXPECT_EQ(run.s.dir().read("HOUSE.PLN"), kOneElementFile) << c.name;
  }
}

// The file goes between the listing and the load: the main menu's load starts the
// editor on an empty plan, as for a file that is not there.
TEST(FileTrouble, AFileThatVanishesAfterTheListingLeavesAnEmptyPlan) {
  Scenario s({"2", key::Enter});
  s.dir().write("HOUSE.PLN", kOneElementFile);
  s.backend().on_wait([&](const Pc&, size_t delivered) {
    if (delivered == 1) std::filesystem::remove(s.dir() / "HOUSE.PLN");
  });
  s.Run();
  const Program& p = s.program();
  EXPECT_TRUE(s.script_ended);
  EXPECT_TRUE(p.editor.awaiting_command) << "the editor waits for a command";
  EXPECT_EQ(p.plan.next_slot, 1);
  EXPECT_EQ(p.plan.records[1].kind, kKindEndMarker);
  EXPECT_EQ(OpenWindowCount(p.windows), 0);
}

TEST(FileTrouble, AFailedEraseLeavesTheFileAndSaysSo) {
  for (const int code : {kIoAccessDenied, kIoDeviceWriteFault}) {
    LoadRun run(kOneElementFile, {"Y", "x"});
    Program& p = run.s.program();
    PlanDiskFault(p.dos, {DiskStep::Erase, 1, code});
    try {
      DeletePlan(p, "HOUSE.PLN");
    } catch (const ScriptEnded&) {
    }
    EXPECT_EQ(run.s.dir().read("HOUSE.PLN"), kOneElementFile) << "code " << code;
    EXPECT_TRUE(EverShown(run.waits, " Unable to delete HOUSE.PLN ...Hit any Key "))
        << "code " << code;
  }
}

// Printer setup from the main menu, saved with Y, the save failing at each step of the
// copy that replaces the program file.
TEST(FileTrouble, AFailedSettingsSaveKeepsTheProgramFileAndTheNewValues) {
  struct Case {
    const char* name;
    DiskFault fault;
  };
  const Case cases[] = {
      {"creating the copy", {DiskStep::Create, 1, kIoAccessDenied}},
      {"opening the copy", {DiskStep::Create, 2, kIoTooManyFiles}},
      {"writing the copy", {DiskStep::Write, 1, kIoDiskWriteError}},
      {"committing the copy", {DiskStep::Commit, 1, kIoDeviceWriteFault}},
      {"closing the copy", {DiskStep::Close, 1, kIoDiskWriteError}},
      {"renaming it over the program file", {DiskStep::Rename, 1, kIoAccessDenied}},
  };
  for (const Case& c : cases) {
    const test::ProgramCopy copy;
    Scenario s({"4", "1", "2", "Y", "x"});
    test::WaitRecorder waits(s.backend());
    Program& p = s.program();
    p.settings.program_path = copy.path();
    PlanDiskFault(p.dos, c.fault);
    s.Run();
    EXPECT_TRUE(s.script_ended) << c.name;
    EXPECT_TRUE(EverShown(waits, "Error writing to executable file")) << c.name;
    EXPECT_EQ(copy.bytes(), copy.original()) << c.name << ": the program file is intact";
    EXPECT_EQ(Names(copy.dir().path()), std::vector<std::string>{"roomwise"})
        << c.name << ": no copy left beside it";
    EXPECT_EQ(p.settings.printer, (PrinterSettings{1, 2, 2})) << c.name << ": still in effect";
  }
}

}  // namespace
}  // namespace rw
