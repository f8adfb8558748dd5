// What the file screen and the save make of names and disks that are outside input:
// control characters in names, names too long for the overwrite question, a directory
// that can be written but not listed, a disk too full for the copy a save writes first.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/disk/dos.h"
#include "tests/support/records.h"
#include "tests/support/scenario.h"
#include "tests/support/screen_text.h"
#include "tests/support/wait_recorder.h"
#include "tests/support/wait_text.h"

namespace rw {
namespace {

using test::CellsAt;
using test::EverShown;

std::string PlanFileOfLines(int lines) {
  std::vector<ElementRecord> elements;
  for (int i = 0; i < lines; ++i) elements.push_back(test::MakeRecord(kKindLine, i, 1, i, 50));
  return test::PlanFileBytes(1, elements);
}

// Speed 11, down ten steps and a line: a plan of one element.
const std::initializer_list<ScriptItem> kDrawALine = {"++", "2222222222", "L", "666", "L"};

// A bell and a line feed in names stand in the grid as a stand-in glyph: written as
// they are, the bell would beep at every listing and the line feed move the grid.
TEST(FileScreenNames, ControlCharactersShowAsAStandInWithoutABeep) {
  Scenario s({"2"});
  s.dir().write("A\x07.PLN", PlanFileOfLines(1));
  s.dir().write("B\nC.PLN", PlanFileOfLines(1));
  s.dir().write("D.PLN", PlanFileOfLines(1));
  s.Run();
  ASSERT_TRUE(s.script_ended);
  EXPECT_TRUE(s.backend().tones().empty()) << "no beep while listing";
  // Entries 1 to 3 on row 1 of the grid: interior columns 1, 11 and 21.
  EXPECT_EQ(s.Text(2, 2, 1), "A");
  EXPECT_GE(s.Char(3, 2), 32) << "a stand-in glyph for the bell";
  EXPECT_EQ(s.Text(12, 2, 1), "B");
  EXPECT_GE(s.Char(13, 2), 32) << "a stand-in glyph for the line feed";
  EXPECT_EQ(s.Text(14, 2, 1), "C");
  EXPECT_EQ(s.Text(22, 2, 1), "D") << "the third entry in its place";
}

// A long name is cut so that the question keeps its " ?  Y or N" inside the box.
TEST(FileScreenNames, TheOverwriteQuestionKeepsItsYOrNForALongName) {
  const std::string name = "AVERYLONGKITCHENEXTENSIONNAMEFORTHEHOUSE";
  Scenario s(kDrawALine);
  s.backend().append({key::AltS, key::Enter});
  s.dir().write(name + ".PLN", PlanFileOfLines(1));
  test::WaitRecorder waits(s.backend());
  s.RunEditor();
  ASSERT_TRUE(s.script_ended);
  const test::Cells asked = CellsAt(waits.waits.back());
  EXPECT_TRUE(test::ScreenHas(asked, " Overwrite AVERYLONG")) << "the question is up";
  EXPECT_TRUE(test::ScreenHas(asked, " ?  Y or N")) << "and ends in its Y or N";
}

// With the directory's listing refused (a directory that may be written but not read;
// the disk's planned failure stands in for the mode, which root would pass), the name
// is looked up directly, so the save still asks before replacing HOUSE.PLN.
TEST(FileScreenNames, AnUnlistableDirectoryStillAsksBeforeOverwriting) {
  const std::string old_file = PlanFileOfLines(3);
  Scenario s(kDrawALine);
  s.backend().append({key::AltS, "HOUSE", key::Enter, "N", key::Esc});
  s.dir().write("HOUSE.PLN", old_file);
  PlanDiskFault(s.program().dos, {DiskStep::Search, 1, kIoPathNotFound, true});
  test::WaitRecorder waits(s.backend());
  s.RunEditor();
  EXPECT_TRUE(EverShown(waits, " Overwrite HOUSE.PLN ?  Y or N"));
  EXPECT_TRUE(s.dir().read("HOUSE.PLN") == old_file) << "N keeps the old file";
}

// A smaller plan over a larger file on a nearly full disk: the copy written first finds
// no room, and the box says that the disk is full and the old file intact.
TEST(FileScreenNames, ASaveOnAFullDiskSaysTheDiskIsFullAndTheOldFileIntact) {
  const std::string old_file = PlanFileOfLines(10);
  Scenario s(kDrawALine);
  s.backend().append({key::AltS, "HOUSE", key::Enter, "Y", "x"});
  s.dir().write("HOUSE.PLN", old_file);
  s.program().dos.write_budget_bytes = 200;  // less than the 249 bytes of the new plan
  test::WaitRecorder waits(s.backend());
  s.RunEditor();
  EXPECT_TRUE(s.dir().read("HOUSE.PLN") == old_file) << "the old file is intact";
  EXPECT_TRUE(EverShown(waits, "full")) << "the box says the disk is full";
  EXPECT_TRUE(EverShown(waits, "intact")) << "and that the old file is intact";
}

}  // namespace
}  // namespace rw
