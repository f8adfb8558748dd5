// Plan files on disk: the byte layout written and read back, the header test for files
// that are not whole records, the current plan name, deleting, and every way a load or
// a save can go wrong without costing the plan or the file that was there.
#include "files/plan_files.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>

#include "files/file_screen.h"
#include "session/graphics_screen.h"
#include "session/plan_view.h"
#include "tests/files/files_rig.h"

namespace rw {
namespace {

using test::Bytes;
using test::DirectoryNames;
using test::FilesRig;
using test::Join;
using test::ReadFile;
using test::Record;
using test::ScreenHas;
using test::WriteFile;

// Pitch of the tone that the save tests listen for. SaveBeeps also requires a length of 250 ms, so
// a change to either value in the save code turns the counts here to 0.
constexpr int kSaveBeepHz = 900;

// Counts the save tones among all the tones the backend recorded, matching pitch and length
// exactly. The tests expect two from a save that fails and none when Esc leaves the save screen,
// which tells an attempted save from one that was never begun.
int SaveBeeps(const HeadlessBackend& backend) {
  int n = 0;
  for (const Tone& t : backend.tones()) n += (t.hz == kSaveBeepHz && t.ms == 250) ? 1 : 0;
  return n;
}

// A round trip in two halves: the file is compared byte for byte with records built by the test
// helper, then the store is filled with other data and loaded from that file. The byte comparison
// is needed because a save and a load that shared the same layout mistake would still agree with
// each other.
TEST(PlanFiles, SaveWritesHeaderElementsAndEndMarkerAndLoadsThemBack) {
  FilesRig rig;
  Program& p = rig.p;
  AppendElement(p.plan, kKindLine, 10, 20, -30, 400, {}, 1);
  AppendElement(p.plan, kKindText, 100, 200, 150, 200, "KITCHEN", 2);
  // Slot 0 holds the header, so two elements fill slots 1 and 2 and the next free slot is 3.
  ASSERT_EQ(p.plan.next_slot, 3);
  p.current_plan_name = "HOUSE";
  ASSERT_TRUE(SavePlan(p));

  const Bytes expected = Join({Record(11), Record(kKindLine, 10, 20, -30, 400, {}, 1),
                               Record(kKindText, 100, 200, 150, 200, "KITCHEN", 2), Record(9)});
  // Four records of 83 bytes: header, line, text and end marker, 4 * 83 = 332.
  ASSERT_EQ(expected.size(), 332u);
  EXPECT_EQ(ReadFile("HOUSE.PLN"), expected);
  EXPECT_EQ(DirectoryNames(), std::vector<std::string>{"HOUSE.PLN"}) << "no file left beside it";

  // Copied out before the store is overwritten below, since the loaded records are compared with
  // these.
  const std::array<ElementRecord, 4> saved = {p.plan.records[0], p.plan.records[1],
                                              p.plan.records[2], p.plan.records[3]};
  // Make the store differ from the file in every respect checked below: another header, five
  // rectangles in slots 1 to 5, no plan flag and no name. Slot 4 then holds a rectangle that lies
  // beyond the four records of the file, so finding an end marker there shows that a load leaves
  // nothing of the earlier plan behind it.
  ClearPlan(p.plan, 7);
  for (int i = 0; i < 5; ++i) AppendElement(p.plan, kKindRectangle, i, i, 9, 9, {}, 0);
  p.plan.plan_present = false;
  p.current_plan_name.clear();
  // The tests that call LoadPlan without going through the file screen set the chosen name
  // themselves, to the same name they pass in, which is the state FileScreen leaves for its
  // caller.
  p.chosen_file_name = "HOUSE.PLN";
  LoadPlan(p, "HOUSE.PLN");
  for (int i = 0; i < 4; ++i) EXPECT_EQ(p.plan.records[i], saved[i]) << "record " << i;
  EXPECT_EQ(p.plan.records[4].kind, kKindEndMarker);
  EXPECT_TRUE(p.plan.plan_present);
  EXPECT_EQ(p.current_plan_name, "HOUSE");
  EXPECT_EQ(HeaderScaleCode(p.plan), 1);
}

TEST(PlanFiles, EmptyPlanIsHeaderAndEndMarker) {
  FilesRig rig;
  rig.p.current_plan_name = "EMPTY";
  ASSERT_TRUE(SavePlan(rig.p));
  EXPECT_EQ(ReadFile("EMPTY.PLN"), Join({Record(11), Record(9)}));
}

// 300 bytes: three whole records and 51 bytes of a fourth.
Bytes ThreeHundredBytes(uint8_t first) {
  // Four records make 332 bytes; the cut to 300 leaves 3 * 83 = 249 bytes of whole records and the
  // first 51 bytes of the oval.
  Bytes b = Join({Record(first), Record(kKindLine, 5, 6, 7, 8), Record(kKindRectangle, 1, 2, 3, 4),
                  Record(kKindOval, 50, 60, 10, 20)});
  b[0] = first;
  b.resize(300);
  return b;
}

// The header test accepts first byte 12 here and refuses 60 in the next test, with otherwise equal
// bytes. A file that passes keeps its whole records, and the broken last one is dropped.
TEST(PlanFiles, FileOfPartRecordsPassingTheHeaderTestIsTakenAsThePlan) {
  FilesRig rig;  // no keys: the file selection screen must not come back
  Program& p = rig.p;
  WriteFile("ODD.PLN", ThreeHundredBytes(12));
  p.chosen_file_name = "ODD.PLN";
  LoadPlan(p, "ODD.PLN");

  EXPECT_EQ(p.plan.records[0].kind, 12);
  EXPECT_EQ(p.plan.records[1], DecodeRecord(Record(kKindLine, 5, 6, 7, 8).data()));
  EXPECT_EQ(p.plan.records[2], DecodeRecord(Record(kKindRectangle, 1, 2, 3, 4).data()));
  // The file does have the first 51 bytes of an oval for this slot, its kind among them, yet the
  // slot must read as the end of the plan and not as a half-filled element.
  EXPECT_EQ(p.plan.records[3].kind, kKindEndMarker) << "where the two blocks end";
  // The scale code is the header's kind less 10, so 12 gives 2.
  EXPECT_EQ(HeaderScaleCode(p.plan), 2);
  EXPECT_TRUE(p.plan.plan_present);
  EXPECT_EQ(p.current_plan_name, "ODD");
  EXPECT_TRUE(rig.screens.empty());
}

// Unlike a file that cannot be opened, one that fails the header test costs the plan in the store:
// the four lines added first are gone afterwards and next_slot is back at 1. The header kind is 11
// again, not the 60 from the file.
TEST(PlanFiles, FileFailingTheHeaderTestShowsTheBoxLeavesAnEmptyPlanAndListsAgain) {
  // The first Esc answers the message box, the second leaves the file screen that follows it. With
  // one key fewer the second screen would have nothing to answer it.
  FilesRig rig({key::Esc, key::Esc});
  Program& p = rig.p;
  for (int i = 0; i < 4; ++i) AppendElement(p.plan, kKindLine, i, i, 9, 9, {}, 0);
  WriteFile("ODD.PLN", ThreeHundredBytes(60));
  p.chosen_file_name = "ODD.PLN";
  LoadPlan(p, "ODD.PLN");

  ASSERT_EQ(rig.screens.size(), 2u);
  EXPECT_EQ(test::ScreenText(rig.screens[0], 16, 16, 39),
            " Unable to read ODD.PLN ...Hit any Key ");
  EXPECT_TRUE(ScreenHas(rig.screens[1], " Loading File..")) << "the screen comes back";
  EXPECT_EQ(p.plan.next_slot, 1);
  EXPECT_EQ(p.plan.records[1].kind, kKindEndMarker);
  EXPECT_EQ(p.plan.records[0].kind, 11);
  EXPECT_EQ(p.current_plan_name, "") << "Esc on the screen chose nothing";
}

// A file that cannot be read is told over the backdrop, as a damaged one is; nothing
// was read, so the plan, its flag and its name stay as they were.
TEST(PlanFiles, UnreadableFileIsToldAndChangesNothing) {
  // Three ways for a read to fail: no such file, a directory under the name, and a file without
  // read permission. All three are set up in each pass, apart from GONE.PLN, which must not exist.
  const struct {
    const char* name;
    bool needs_permissions;  // root reads every file, whatever its mode
  } cases[] = {{"GONE.PLN", false}, {"DIR.PLN", false}, {"LOCKED.PLN", true}};
  for (const auto& c : cases) {
    if (c.needs_permissions && geteuid() == 0) continue;
    FilesRig rig({key::Esc});
    Program& p = rig.p;
    AppendElement(p.plan, kKindLine, 1, 2, 3, 4, {}, 0);
    // Set to false so that a load which wrongly marks a plan as present can be seen; a flag that
    // was already true would hide it.
    p.plan.plan_present = false;
    const PlanStore before = p.plan;
    std::filesystem::create_directory("DIR.PLN");
    // A well-formed plan with a different line, so that only its permissions can make the load
    // fail, and a load that did get through would show in the records.
    WriteFile("LOCKED.PLN", Join({Record(11), Record(kKindLine, 9, 9, 9, 9), Record(9)}));
    std::filesystem::permissions("LOCKED.PLN", std::filesystem::perms::none);
    p.current_plan_name = "KEEP";
    p.chosen_file_name = c.name;
    LoadPlan(p, c.name);
    // One screen against two for a damaged file: here the load ends after the box and does not go
    // back to the listing, so a single Esc is enough.
    ASSERT_EQ(rig.screens.size(), 1u) << c.name << ": the box, and no file screen after it";
    const std::string box = " Unable to read " + std::string(c.name) + " ...Hit any Key ";
    EXPECT_EQ(test::ScreenText(rig.screens[0], 16, 16, static_cast<int>(box.size())), box)
        << c.name;
    EXPECT_EQ(p.plan.records, before.records) << c.name;
    EXPECT_FALSE(p.plan.plan_present) << c.name;
    EXPECT_EQ(p.current_plan_name, "KEEP") << c.name;
    EXPECT_EQ(OpenWindowCount(p.windows), 0) << c.name;
  }
}

// The boundary case of the store: 700 elements in slots 1 to 700, with the end marker in slot 701.
// Each element gets coordinates from its own slot number, so a record that is shifted, lost or
// overwritten shows up at its index.
TEST(PlanFiles, FullStoreKeepsItsLastElementThroughSaveAndLoad) {
  FilesRig rig;
  Program& p = rig.p;
  for (int i = 1; i <= kMaxElements; ++i) {
    AppendElement(p.plan, static_cast<uint8_t>(i % 2 ? kKindLine : kKindRectangle), i, i + 1, i + 2,
                  i + 3, {}, i % 3);
  }
  // At the limit next_slot stays at 700 instead of moving on to 701, so it names a slot that is in
  // use. A save that put the end marker at next_slot, which is right for a shorter plan, would
  // wipe out the last element.
  ASSERT_EQ(p.plan.next_slot, kMaxElements);
  const PlanStore full = p.plan;
  p.current_plan_name = "FULL";
  ASSERT_TRUE(SavePlan(p));

  const Bytes file = ReadFile("FULL.PLN");
  // Header, 700 elements and end marker: 702 records, 702 * 83 = 58266 bytes.
  ASSERT_EQ(file.size(), 702u * kRecordBytes);
  // Slot 700 as the loop filled it: 700 is even, hence a rectangle, with coordinates 700 to 703
  // and a last value of 700 % 3 = 1.
  const Bytes last_element = Record(kKindRectangle, 700, 701, 702, 703, {}, 700 % 3);
  EXPECT_TRUE(std::equal(last_element.begin(), last_element.end(), file.begin() + 700 * 83))
      << "slot 700 is written as the element it holds";
  EXPECT_EQ(file[701 * 83], kKindEndMarker);

  ClearPlan(p.plan, 1);
  p.chosen_file_name = "FULL.PLN";
  LoadPlan(p, "FULL.PLN");
  for (int i = 0; i <= kMaxElements; ++i) {
    ASSERT_EQ(p.plan.records[i], full.records[i]) << "record " << i;
  }
  EXPECT_EQ(p.plan.records[701].kind, kKindEndMarker);
}

// A header and `elements` lines, with no end marker anywhere.
Bytes LinesWithoutEndMarker(int elements) {
  // The header takes slot 0, so line i lands in slot i + 1 with x1 = i, and the file has elements
  // + 1 records. Slot 700 therefore holds x1 = 699 in the tests below.
  Bytes b = Record(11);
  for (int i = 0; i < elements; ++i) {
    const Bytes r = Record(kKindLine, i, 0, i, 10);
    b.insert(b.end(), r.begin(), r.end());
  }
  return b;
}

// Loads files at and just past the size of the store, none with an end marker to stop at. The
// limit has to come from the store itself: slot 701 is the last one and must end as an end marker,
// whatever the file has there.
TEST(PlanFiles, LoadingStaysInsideTheStore) {
  {
    SCOPED_TRACE("702 records, none an end marker: the last slot becomes one");
    FilesRig rig;
    WriteFile("LONG.PLN", LinesWithoutEndMarker(701));
    rig.p.chosen_file_name = "LONG.PLN";
    LoadPlan(rig.p, "LONG.PLN");
    EXPECT_EQ(rig.p.plan.records[700].x1, 699);
    // The file has a line with x1 = 700 for this slot. It gives way to the end marker, because a
    // plan without one would have no end inside the store.
    EXPECT_EQ(rig.p.plan.records[701].kind, kKindEndMarker);
    EXPECT_TRUE(rig.screens.empty());
  }
  {
    SCOPED_TRACE("703 records: refused as unreadable");
    // One record more than the store can hold is handled like a failed header test, not cut short:
    // a box, the listing again, and an empty plan. Hence two keys.
    FilesRig rig({key::Esc, key::Esc});
    WriteFile("HUGE.PLN", LinesWithoutEndMarker(702));
    rig.p.chosen_file_name = "HUGE.PLN";
    LoadPlan(rig.p, "HUGE.PLN");
    ASSERT_FALSE(rig.screens.empty());
    EXPECT_TRUE(ScreenHas(rig.screens[0], " Unable to read HUGE.PLN ...Hit any Key "));
    EXPECT_EQ(rig.p.plan.next_slot, 1);
    EXPECT_EQ(rig.p.plan.records[1].kind, kKindEndMarker);
  }
  {
    SCOPED_TRACE("701 records and part of one more: header test, end marker at the last slot");
    FilesRig rig;
    Bytes b = LinesWithoutEndMarker(700);
    // Adds 67 zero bytes, less than the 83 of a record, so the file is no longer whole records and
    // has to pass the header test, which its first byte of 11 does.
    b.resize(b.size() + 67, 0);
    WriteFile("PART.PLN", b);
    rig.p.chosen_file_name = "PART.PLN";
    LoadPlan(rig.p, "PART.PLN");
    EXPECT_EQ(rig.p.plan.records[700].x1, 699);
    EXPECT_EQ(rig.p.plan.records[701].kind, kKindEndMarker);
    EXPECT_TRUE(rig.screens.empty());
  }
}

// These files are whole records, so a strange header is repaired and not refused. Kinds 11 to 49
// stand for scale codes 1 to 39, as 30 gives 20 and 49 gives 39; the kinds outside that range,
// such as 10, 50 and 255, fall back to code 1, and the stored kind is rewritten to 11 to match.
TEST(PlanFiles, LoadedHeaderKindAndTextLengthAreMadeSafe) {
  struct Case {
    int header_kind;
    int scale_code;
  } cases[] = {{0, 1}, {10, 1}, {11, 1}, {30, 20}, {49, 39}, {50, 1}, {255, 1}};
  for (const Case& c : cases) {
    FilesRig rig;
    Bytes text = Record(kKindText, 10, 10, 90, 10, std::string(71, 'A'));
    // Byte 9 of a record is the text length. A claimed 200 characters would run past the record's
    // 83 bytes, and the load must bring it down to the 71 that the text has.
    text[9] = 200;
    Bytes header = Record(0);
    header[0] = static_cast<uint8_t>(c.header_kind);
    WriteFile("T.PLN", Join({header, text, Record(9)}));
    rig.p.chosen_file_name = "T.PLN";
    LoadPlan(rig.p, "T.PLN");
    EXPECT_EQ(rig.p.plan.records[0].kind, c.scale_code + 10) << "header kind " << c.header_kind;
    EXPECT_EQ(HeaderScaleCode(rig.p.plan), c.scale_code) << "header kind " << c.header_kind;
    EXPECT_EQ(rig.p.plan.records[1].text_length, 71) << "header kind " << c.header_kind;
  }
}

// Runs one save against four obstacles and demands the same result each time: false is returned,
// two beeps and one box are given, the drawing comes back, and plan, name and old file are
// unchanged. Each case brings its own setup and its own check of the directory.
TEST(PlanFiles, FailedSaveKeepsPlanAndOldFile) {
  const Bytes old_file = Join({Record(11), Record(kKindLine, 1, 1, 2, 2), Record(9)});
  struct Case {
    const char* what;
    std::function<void(FilesRig&)> arrange;
    std::function<void()> check_disk;
  } cases[] = {
      {"a directory in the file's place",
       [](FilesRig&) { std::filesystem::create_directory("HOUSE.PLN"); },
       [] {
         EXPECT_TRUE(std::filesystem::is_directory("HOUSE.PLN"));
         // The lone name also shows that no partly written file stays behind after the refusal.
         EXPECT_EQ(DirectoryNames(), std::vector<std::string>{"HOUSE.PLN"});
       }},
      {"a current directory that no longer exists",
       [](FilesRig& rig) { std::filesystem::remove(rig.dir.path()); }, [] {}},
      {"a read-only file",
       [&](FilesRig&) {
         WriteFile("HOUSE.PLN", old_file);
         // The refusal has to be deliberate if a save works by writing a second file and renaming
         // it, because a rename over a file depends on the permissions of the directory and not on
         // those of the file replaced.
         std::filesystem::permissions("HOUSE.PLN", std::filesystem::perms(0444));
       },
       [&] {
         EXPECT_EQ(ReadFile("HOUSE.PLN"), old_file);
         EXPECT_EQ(DirectoryNames(), std::vector<std::string>{"HOUSE.PLN"});
       }},
      {"a full disk",
       [&](FilesRig& rig) {
         WriteFile("HOUSE.PLN", old_file);
         // The plan below needs 32 records, 2656 bytes, so room for 100 runs out in the second
         // record: some bytes can be written before the failure, which is when the old file is
         // most easily lost.
         rig.p.dos.write_budget_bytes = 100;
       },
       [&] {
         EXPECT_EQ(ReadFile("HOUSE.PLN"), old_file);
         EXPECT_EQ(DirectoryNames(), std::vector<std::string>{"HOUSE.PLN"});
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    FilesRig rig({key::Esc});
    Program& p = rig.p;
    // All thirty lines run from (i, i) to (50, 50) and so lie on one diagonal, which is why the
    // pixel at row 40, column 40 can be used below to tell that the plan was drawn again.
    for (int i = 0; i < 30; ++i) AppendElement(p.plan, kKindLine, i, i, 50, 50, {}, 0);
    const PlanStore before = p.plan;
    p.current_plan_name = "HOUSE";
    c.arrange(rig);

    EXPECT_FALSE(SavePlan(p));
    EXPECT_EQ(SaveBeeps(rig.backend), 2);
    ASSERT_EQ(rig.screens.size(), 1u);
    // A full disk is named as such; every other failure is the plain refusal.
    const std::string told = std::string(c.what) == "a full disk"
                                 ? " Disk full: HOUSE.PLN is intact ...Hit any Key "
                                 : " Unable to save HOUSE.PLN ...Hit any Key ";
    EXPECT_TRUE(ScreenHas(rig.screens[0], told));
    EXPECT_EQ(p.plan.records, before.records);
    EXPECT_EQ(p.plan.next_slot, before.next_slot);
    EXPECT_EQ(p.current_plan_name, "HOUSE");
    EXPECT_EQ(p.pc.display_mode, DisplayMode::Graphics) << "back on the drawing";
    EXPECT_EQ(p.pc.framebuffer[40 * kScreenWidth + 40], kDrawingColour) << "drawn again";
    c.check_disk();
  }
}

TEST(PlanFiles, SavePlanAsThroughTheScreen) {
  {
    SCOPED_TRACE("a typed name is written and becomes the plan's name");
    // The name is typed in small letters and without an ending; the file and the plan's name come
    // out as HOUSE.PLN and HOUSE.
    FilesRig rig({"house", key::Enter});
    AppendElement(rig.p.plan, kKindLine, 1, 2, 3, 4, {}, 0);
    EXPECT_TRUE(SavePlanAs(rig.p));
    EXPECT_EQ(ReadFile("HOUSE.PLN"), Join({Record(11), Record(kKindLine, 1, 2, 3, 4), Record(9)}));
    EXPECT_EQ(rig.p.current_plan_name, "HOUSE");
    EXPECT_EQ(rig.p.pc.display_mode, DisplayMode::Graphics);
  }
  {
    SCOPED_TRACE("Esc writes nothing, empties the name and is no save");
    FilesRig rig({key::Esc});
    rig.p.current_plan_name = "OLD";
    EXPECT_FALSE(SavePlanAs(rig.p));
    // Silence shows that Esc ended the matter before a save was tried, as a save that fails beeps
    // twice.
    EXPECT_EQ(SaveBeeps(rig.backend), 0);
    EXPECT_TRUE(DirectoryNames().empty());
    EXPECT_EQ(rig.p.current_plan_name, "");
  }
  {
    SCOPED_TRACE("a full disk: the old file and the old name stay");
    // The keys in order: the name, Enter, y to the question about replacing the existing
    // HOUSE.PLN, and Esc for the box about the full disk.
    FilesRig rig({"house", key::Enter, "y", key::Esc});
    const Bytes old_file = Join({Record(11), Record(9)});
    WriteFile("HOUSE.PLN", old_file);
    for (int i = 0; i < 10; ++i) AppendElement(rig.p.plan, kKindLine, i, i, 5, 5, {}, 0);
    rig.p.current_plan_name = "OLD";
    // Ten lines make 12 records, 996 bytes, so 200 bytes are too few and the save stops partway.
    rig.p.dos.write_budget_bytes = 200;
    EXPECT_FALSE(SavePlanAs(rig.p));
    EXPECT_EQ(ReadFile("HOUSE.PLN"), old_file);
    EXPECT_EQ(DirectoryNames(), std::vector<std::string>{"HOUSE.PLN"});
    // The typed name HOUSE is not kept, since a plan named after a file it was never written to
    // would lead the next save to replace that file.
    EXPECT_EQ(rig.p.current_plan_name, "OLD");
    EXPECT_EQ(rig.p.plan.next_slot, 11);
    EXPECT_EQ(SaveBeeps(rig.backend), 2);
  }
}

// On a file system that tells case apart, writing HOUSE.PLN would leave two files. The listing
// must still show only house.pln, and its growth from two records to three shows that it was this
// file that took the new plan.
TEST(PlanFiles, SavingOverAFileInAnotherCaseReplacesThatFile) {
  FilesRig rig;
  WriteFile("house.pln", Join({Record(11), Record(9)}));
  AppendElement(rig.p.plan, kKindLine, 1, 2, 3, 4, {}, 0);
  rig.p.current_plan_name = "HOUSE";
  ASSERT_TRUE(SavePlan(rig.p));
  EXPECT_EQ(DirectoryNames(), std::vector<std::string>{"house.pln"});
  EXPECT_EQ(ReadFile("house.pln").size(), 3u * kRecordBytes);
}

// The file on disk is in small letters while the name asked for is in capitals, so each case also
// checks that deleting finds a file in another case. The question shows the name as it was passed
// in.
TEST(PlanFiles, DeleteAsksAndErasesOnlyOnYes) {
  struct Case {
    const char* answer;
    bool erased;
  } cases[] = {{"N", false}, {"n", false}, {"Y", true}, {"y", true}};
  for (const Case& c : cases) {
    FilesRig rig({"x", key::Enter, c.answer});  // keys that are not Y or N are passed over
    WriteFile("house.pln", Join({Record(11), Record(9)}));
    DeletePlan(rig.p, "HOUSE.PLN");
    EXPECT_EQ(std::filesystem::exists("house.pln"), !c.erased) << "answer " << c.answer;
    ASSERT_FALSE(rig.screens.empty());
    EXPECT_EQ(test::ScreenText(rig.screens[0], 16, 20, 28), " Delete HOUSE.PLN ?   Y or N")
        << "answer " << c.answer;
  }
  {
    SCOPED_TRACE("a name without .PLN asks nothing");
    // No keys are scripted, because DeletePlan must return without putting up the question.
    FilesRig rig;
    WriteFile("HOUSE", {});
    DeletePlan(rig.p, "HOUSE");
    EXPECT_TRUE(std::filesystem::exists("HOUSE"));
    EXPECT_TRUE(rig.screens.empty());
  }
  {
    SCOPED_TRACE("a file that has gone is reported, not fatal");
    // Y answers the question and Esc the box. The question comes even for a file that is not
    // there; its absence is told only after the answer.
    FilesRig rig({"Y", key::Esc});
    DeletePlan(rig.p, "GONE.PLN");
    ASSERT_EQ(rig.screens.size(), 2u);
    EXPECT_TRUE(ScreenHas(rig.screens[1], " Unable to delete GONE.PLN ...Hit any Key "));
  }
}

// Follows names longer than eight characters, or with more than one dot, from the grid through
// load, save and delete. The grid shows a shortened form, so the file must be reached by the full
// name kept in chosen_file_name and never by the text on the screen.
TEST(PlanFiles, LongNamesFromTheListingReachTheirFiles) {
  // The first Enter picks the first entry for the load; Right and Enter pick the second for the
  // delete, and Y confirms it.
  FilesRig rig({key::Enter, key::Right, key::Enter, "Y"});
  Program& p = rig.p;
  const Bytes kitchen = Join({Record(11), Record(kKindLine, 7, 7, 8, 8), Record(9)});
  WriteFile("KITCHEN-EXTENSION.PLN", kitchen);
  WriteFile("my.house.PLN", Join({Record(11), Record(9)}));

  FileScreen(p, FileScreenMode::Load);
  EXPECT_EQ(test::ScreenText(rig.screens[0], 2, 2, 10), "KITCHEN-\xAF ") << "cut in the grid";
  ASSERT_EQ(p.chosen_file_name, "KITCHEN-EXTENSION.PLN");
  LoadPlan(p, p.chosen_file_name);
  EXPECT_EQ(p.plan.records[1].x1, 7);
  EXPECT_EQ(p.current_plan_name, "KITCHEN-EXTENSION");
  StartGraphics(p);  // as every load's caller does; the redraw sets the next slot
  RedrawPlan(p);
  ASSERT_TRUE(SavePlan(p));
  EXPECT_EQ(ReadFile("KITCHEN-EXTENSION.PLN"), kitchen) << "saved back to the same file";

  p.current_plan_name.clear();
  CloseGraph(p.gfx);
  FileScreen(p, FileScreenMode::Delete);
  ASSERT_EQ(p.chosen_file_name, "my.house.PLN");
  DeletePlan(p, p.chosen_file_name);
  EXPECT_EQ(DirectoryNames(), std::vector<std::string>{"KITCHEN-EXTENSION.PLN"});
}

// A plan whose one line starts at x = tag, to tell files apart; -1 for no file.
Bytes TaggedPlan(int tag) { return Join({Record(11), Record(kKindLine, tag, 1, 1, 1), Record(9)}); }
// Reads the byte after the first element's kind, the low byte of its x1, at offset 83 + 1 = 84.
// One byte is enough because the tags used, 1, 2, 98 and 99, are all below 256; anything too short
// to hold that byte gives -1.
int TagOf(const std::string& name) {
  const Bytes b = ReadFile(name);
  return b.size() > kRecordBytes + 1 ? b[kRecordBytes + 1] : -1;
}

// Names that differ only in case, and names with more dots: an entry picked in the
// grid is its own file, a typed name the file of exactly that name or else the one
// file of it in another case, and the plan's name leads back to the same file.
TEST(PlanFiles, ChosenNamesReachTheirOwnFiles) {
  enum Op { kLoad, kSave, kDelete };
  struct Case {
    const char* what;
    std::vector<std::string> files;  // file i holds the plan tagged i + 1
    Op op;
    // The whole dialogue of the case, answers to questions included. The test checks that no key
    // is left, so a question that is not asked fails the case as well.
    std::vector<ScriptItem> keys;
    int loaded;  // the tag of the plan in the store after a load (0: the plan kept)
    // A tag of -1 says the file must not exist, 99 that it holds the plan saved from the store. An
    // empty list skips the tag checks, but the names in the directory are still compared.
    std::vector<std::pair<std::string, int>> after;  // each file's tag afterwards
  };
  // clang-format off
  const Case cases[] = {
      {"grid: house is house.pln", {"HOUSE.PLN", "house.pln"}, kLoad, {key::Right, key::Enter},
       2, {{"HOUSE.PLN", 1}, {"house.pln", 2}}},
      {"grid: HOUSE is HOUSE.PLN", {"HOUSE.PLN", "house.pln"}, kLoad, {key::Enter},
       1, {{"HOUSE.PLN", 1}, {"house.pln", 2}}},
      {"grid: X.PLN is X.PLN.PLN", {"X.PLN", "X.PLN.PLN"}, kLoad, {key::Right, key::Enter},
       2, {}},
      {"typed: the exact name", {"HOUSE.PLN", "house.pln"}, kLoad, {"house", key::Enter},
       1, {}},
      {"typed: the one file in another case", {"house.pln"}, kLoad, {"house", key::Enter},
       1, {}},
      {"typed: two in other cases are neither", {"house.pln", "House.pln"}, kLoad,
       {"house", key::Enter, key::Esc, key::Esc}, 0, {}},
      {"grid: delete house", {"HOUSE.PLN", "house.pln"}, kDelete, {key::Right, key::Enter, "Y"},
       0, {{"HOUSE.PLN", 1}, {"house.pln", -1}}},
      {"grid: save onto house", {"HOUSE.PLN", "house.pln"}, kSave, {key::Right, key::Enter, "Y"},
       0, {{"HOUSE.PLN", 1}, {"house.pln", 99}}},
      {"grid: save onto X.PLN", {"X.PLN.PLN"}, kSave, {key::Enter, "Y"},
       0, {{"X.PLN.PLN", 99}, {"X.PLN", -1}}},
      {"grid: save onto HOUSE.V2", {"HOUSE.PLN", "HOUSE.V2.PLN"}, kSave,
       {key::Right, key::Enter, "Y"}, 0, {{"HOUSE.PLN", 1}, {"HOUSE.V2.PLN", 99}}},
      {"typed: save beside two in other cases, no question", {"house.pln", "House.pln"}, kSave,
       {"house", key::Enter}, 0, {{"HOUSE.PLN", 99}, {"house.pln", 1}, {"House.pln", 2}}},
      {"typed: save onto the one file in another case", {"house.pln"}, kSave,
       {"house", key::Enter, "Y"}, 0, {{"house.pln", 99}, {"HOUSE.PLN", -1}}},
  };
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    FilesRig rig;
    for (const ScriptItem& k : c.keys) rig.backend.append({k});
    Program& p = rig.p;
    for (size_t i = 0; i < c.files.size(); ++i) {
      WriteFile(c.files[i], TaggedPlan(static_cast<int>(i) + 1));
    }
    // The plan in the store carries tag 99, which no file has at the start. After a load, 99 means
    // the plan was kept; after a save, it marks the file that was written.
    AppendElement(p.plan, kKindLine, 99, 1, 1, 1, {}, 0);
    switch (c.op) {
      case kLoad:
        FileScreen(p, FileScreenMode::Load);
        // Loads only when the chosen name leads to a file. In the case of two files in other cases
        // the typed name matches neither, so the plan tagged 99 must still be there.
        if (PlanFileExists(p, p.chosen_file_name)) LoadPlan(p, p.chosen_file_name);
        EXPECT_EQ(p.plan.records[1].x1, c.loaded == 0 ? 99 : c.loaded);
        break;
      case kDelete:
        FileScreen(p, FileScreenMode::Delete);
        DeletePlan(p, p.chosen_file_name);
        break;
      case kSave:
        ASSERT_TRUE(SavePlanAs(p));
        break;
    }
    EXPECT_EQ(rig.backend.keys_left(), 0u);
    for (const auto& [name, tag] : c.after) EXPECT_EQ(TagOf(name), tag) << name;
    if (c.op == kSave) {
      // The plan's name leads the next save back to the same file.
      p.plan.records[1].x1 = 98;
      // The line was just moved to x = 98, so this second write can be told from the first. It
      // goes by the plan's name alone, without the screen, and must turn 99 into 98 in the same
      // file while the others keep their tags.
      ASSERT_TRUE(SavePlan(p));
      for (const auto& [name, tag] : c.after) {
        EXPECT_EQ(TagOf(name), tag == 99 ? 98 : tag) << name << " after SavePlan";
      }
    }
    // Works out the directory expected from the starting files: names tagged -1 are taken out,
    // names that are new are added. Saving HOUSE beside house.pln and House.pln, for example,
    // gives three names. Sorting is needed since the lists are compared in order.
    std::vector<std::string> expected_names;
    for (const std::string& f : c.files) expected_names.push_back(f);
    for (const auto& [name, tag] : c.after) {
      const auto at = std::find(expected_names.begin(), expected_names.end(), name);
      if (tag < 0 && at != expected_names.end()) expected_names.erase(at);
      if (tag >= 0 && at == expected_names.end()) expected_names.push_back(name);
    }
    std::sort(expected_names.begin(), expected_names.end());
    EXPECT_EQ(DirectoryNames(), expected_names) << "no other file made or lost";
  }
}

// The plan's name is what stands before the last dot, whatever follows it, so A.B gives A and
// X.PLN.PLN gives X.PLN. Without a dot, or with nothing before it, the name is empty. Case is kept
// and long names are not cut, as a save has to find the same file again from this name.
TEST(PlanFiles, PlanNameFromFileName) {
  struct Case {
    const char* file;
    const char* plan;
  } cases[] = {{"HOUSE.PLN", "HOUSE"},
               {"HOUSE", ""},
               {".PLN", ""},
               {"A.B.PLN", "A.B"},
               {"A.B", "A"},
               {"house.pln", "house"},
               {"my.house.pln", "my.house"},
               {"X.PLN.PLN", "X.PLN"},
               {"", ""},
               {"LONGFILENAME1.PLN", "LONGFILENAME1"}};
  for (const Case& c : cases) EXPECT_EQ(PlanNameFromFileName(c.file), c.plan) << c.file;
}

// An empty file counts as existing, since only the name is tested and not the contents. The ending
// has to be given: HOUSE alone is not completed to HOUSE.PLN.
TEST(PlanFiles, ExistenceTestIgnoresCaseAndDirectories) {
  FilesRig rig;
  WriteFile("house.pln", {});
  // Its name would pass for a plan file, so only the test for a directory can rule it out.
  std::filesystem::create_directory("ROOM.PLN");
  EXPECT_TRUE(PlanFileExists(rig.p, "HOUSE.PLN"));
  EXPECT_TRUE(PlanFileExists(rig.p, "house.pln"));
  EXPECT_FALSE(PlanFileExists(rig.p, "ROOM.PLN"));
  EXPECT_FALSE(PlanFileExists(rig.p, "*.PLN")) << "a pattern is not a name";
  EXPECT_FALSE(PlanFileExists(rig.p, "HOUSE"));
}

}  // namespace
}  // namespace rw
