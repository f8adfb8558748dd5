// The main menu through the whole program: its screen, the digits that act at once, the
// help and back, the items that lead into the editor, printer setup coming back, and
// every way out passing the exit screen.
#include "app/main_menu.h"

#include <gtest/gtest.h>

#include <string>

#include "plan/plan_store.h"
#include "session/exit_screen.h"
#include "tests/support/program_copy.h"
#include "tests/support/scenario.h"
#include "tests/support/screen_text.h"
#include "tests/support/wait_recorder.h"

namespace rw {
namespace {

constexpr uint8_t kSelectedAttr = 3 + 16 * 5;  // cyan on magenta
constexpr uint8_t kItemAttr = 1 + 16 * 7;      // blue on light grey
// Item k of the menu stands on screen row 11 + 2k; its highlight starts at column 13.
constexpr int ItemRow(int k) { return 11 + 2 * k; }
const std::string kEditorCloseKeys("\0\x2d", 2);

test::Cells CellsOf(const test::WaitRecord& w) {
  test::Cells cells{};
  std::copy(w.cells.begin(), w.cells.begin() + std::min(w.cells.size(), cells.size()),
            cells.begin());
  return cells;
}

// The menu as it is painted afresh: backdrop, help hint, quit hint, title, four items,
// item 1 selected.
void ExpectFreshMenu(Scenario& s, const std::string& name) {
  const Program& p = s.program();
  EXPECT_EQ(p.pc.display_mode, DisplayMode::Text) << name;
  EXPECT_EQ(s.Char(1, 1), 176) << name << ": backdrop";
  EXPECT_EQ(s.Text(6, 24, 11), " F-1 = Help") << name;
  EXPECT_EQ(s.Text(63, 24, 12), " Esc to Quit") << name;
  EXPECT_EQ(s.Char(12, 9), 201) << name << ": menu frame from row 9";
  EXPECT_EQ(s.Char(70, 22), 188) << name << ": menu frame to row 22";
  EXPECT_EQ(s.Text(33, 10, 15), "Do you want to:") << name;
  const char* items[] = {"Start a NEW Plan. ", "Load a Plan from DISK ",
                         "See the DEMONSTRATION Screen ", "Initial Printer Setup "};
  for (int k = 1; k <= 4; ++k) {
    const std::string item = items[k - 1];
    const std::string shown =
        std::to_string(k) + ": " + std::string(19 - std::min<size_t>(19, item.size()), ' ') + item;
    EXPECT_EQ(s.Text(14, ItemRow(k), static_cast<int>(shown.size())), shown)
        << name << " item " << k;
    EXPECT_EQ(s.Attr(13, ItemRow(k)), k == 1 ? kSelectedAttr : kItemAttr) << name << " item " << k;
  }
  EXPECT_EQ(OpenWindowCount(p.windows), 3) << name << ": help hint, quit hint, menu";
}

TEST(MainMenu, OpensOverTheBackdrop) {
  Scenario s({});
  s.Run();
  ASSERT_TRUE(s.script_ended);
  ExpectFreshMenu(s, "start");
}

TEST(MainMenu, DigitsAboveFourDoNothing) {
  for (const char* digit : {"5", "6", "7", "8", "9", "0"}) {
    Scenario s({digit});
    s.Run();
    ASSERT_TRUE(s.script_ended) << digit;
    ExpectFreshMenu(s, digit);
    EXPECT_EQ(s.program().pc.cursor_start & 0x20, 0x20) << digit << ": cursor still hidden";
  }
}

// Items 1 to 3 reach the editor without Enter, each with cursor speed 11 and the drawing
// screen open; item 2 left with Esc on the file screen gives the empty plan, flagged.
TEST(MainMenu, ItemsOneToThreeStartTheEditor) {
  struct Case {
    const char* name;
    std::initializer_list<ScriptItem> keys;  // the item, then what its screens need
    bool plan_present;
  };
  const Case cases[] = {
      {"1: new plan, default size", {"1", key::Esc}, false},
      {"2: load, Esc on the file screen", {"2", key::Esc}, true},
      {"3: demonstration, Enter, default size", {"3", key::Enter, key::Esc}, false},
      // A click on an item's row (item k on screen row 11 + 2k) is its number.
      {"a click on item 1", {key::ClickCell(40, 14), key::ClickCell(30, 13), key::Esc}, false},
      {"a click on item 2, at its right end", {key::ClickCell(69, 15), key::Esc}, true},
  };
  for (const Case& c : cases) {
    Scenario s(c.keys);
    s.Run();
    ASSERT_TRUE(s.script_ended) << c.name;
    EXPECT_EQ(s.backend().keys_left(), 0u) << c.name;
    const Program& p = s.program();
    EXPECT_EQ(p.pc.display_mode, DisplayMode::Graphics) << c.name;
    EXPECT_EQ(p.cursor.speed, 11) << c.name;
    EXPECT_EQ(p.cursor.x, 319) << c.name;
    EXPECT_EQ(p.cursor.y, 239) << c.name;
    EXPECT_EQ(OpenWindowCount(p.windows), 0) << c.name;
    EXPECT_EQ(p.plan.next_slot, 1) << c.name;
    EXPECT_EQ(p.plan.records[0].kind, 11) << c.name;
    EXPECT_EQ(p.plan.records[1].kind, kKindEndMarker) << c.name;
    EXPECT_EQ(p.plan.plan_present, c.plan_present) << c.name;
    EXPECT_EQ(p.current_plan_name, "") << c.name;
    EXPECT_FALSE(p.editor.line_anchor_set) << c.name;
    EXPECT_EQ(p.con.close_keys, kEditorCloseKeys) << c.name << ": close asks to leave";
  }
}

// Item 2 with a file chosen: the plan is loaded and drawn, with its own scale.
TEST(MainMenu, LoadFromDiskShowsThePlan) {
  Scenario s({"2", "house", key::Enter});
  ElementRecord header, line, end;
  header.kind = 12;
  line.kind = kKindLine;
  line.x1 = 10;
  line.y1 = 20;
  line.x2 = 100;
  line.y2 = 20;
  end.kind = kKindEndMarker;
  std::string file;
  for (const ElementRecord& r : {header, line, end}) {
    const EncodedRecord e = EncodeRecord(r);
    file.append(reinterpret_cast<const char*>(e.data()), e.size());
  }
  s.dir().write("HOUSE.PLN", file);
  s.Run();
  ASSERT_TRUE(s.script_ended);
  const Program& p = s.program();
  EXPECT_EQ(p.pc.display_mode, DisplayMode::Graphics);
  EXPECT_EQ(p.current_plan_name, "HOUSE");
  EXPECT_TRUE(p.plan.plan_present);
  EXPECT_EQ(p.plan.next_slot, 2);
  EXPECT_EQ(p.plan.records[1], line);
  EXPECT_EQ(HeaderScaleCode(p.plan), 2);
  EXPECT_EQ(p.cursor.speed, 11);
  for (int x = 10; x <= 100; x += 10) EXPECT_EQ(s.Pixel(x, 20), 1) << x;
}

// Printer setup comes back to a fresh menu. The offer to keep the choices comes only
// where the program may write into its file, takes only Y and N, and Y alone saves.
TEST(MainMenu, PrinterSetupAndTheSaveOffer) {
  struct Case {
    const char* name;
    std::initializer_list<ScriptItem> keys;
    int dos_major, dos_minor;
    bool offered;
    size_t offer_wait;  // keys before the offer
    std::string block_in_file;
  };
  const Case cases[] = {
      {"N keeps the choices for this run",
       {key::Down, "4", "1", "2", "N"},
       5,
       0,
       true,
       4,
       test::Bytes({3, 1, 2})},
      {"Y saves them; other keys wait",
       {"4", "1", "2", key::Enter, key::Esc, "x", "y"},
       3,
       10,
       true,
       3,
       test::Bytes({1, 2, 2})},
      {"no offer before version 3.10", {"4", "1", "2"}, 3, 0, false, 3, test::Bytes({3, 1, 2})},
  };
  for (const Case& c : cases) {
    const test::ProgramCopy copy;
    Scenario s(c.keys);
    test::WaitRecorder waits(s.backend());
    Program& p = s.program();
    p.settings.program_path = copy.path();
    p.dos.version_major = c.dos_major;
    p.dos.version_minor = c.dos_minor;
    s.Run();
    ASSERT_TRUE(s.script_ended) << c.name;
    ExpectFreshMenu(s, c.name);
    EXPECT_EQ(p.settings.printer, (PrinterSettings{1, 2, 2})) << c.name;
    EXPECT_EQ(p.printer_selection.mode_number, 17 + 32) << c.name;
    EXPECT_EQ(copy.ValueInFile(StoredValue::kPrinterBlock), c.block_in_file) << c.name;
    EXPECT_EQ(test::ScreenText(CellsOf(waits.after(c.offer_wait)), 11, 6, 54) ==
                  " Make the New Settings the Default Settings?    Y or N",
              c.offered)
        << c.name;
  }
}

// A failed save's message stays on the screen until a key brings the menu back.
TEST(MainMenu, AFailedSaveIsShownUntilAKey) {
  Scenario s({"4", "1", "2", "Y", "x"});
  test::WaitRecorder waits(s.backend());
  s.program().settings.program_path = "/nowhere/roomwise";
  s.Run();
  ASSERT_TRUE(s.script_ended);
  const test::Cells shown = CellsOf(waits.after(4));
  EXPECT_TRUE(test::ScreenHas(shown, "Error writing to executable file"));
  EXPECT_NE(shown[0], 176) << "the menu is not painted over it yet";
  ExpectFreshMenu(s, "after the failed save");
  EXPECT_EQ(s.program().settings.printer, (PrinterSettings{1, 2, 2}));
}

TEST(MainMenu, HelpOverTheMenuAndBack) {
  {
    Scenario s({key::F1});
    s.Run();
    ASSERT_TRUE(s.script_ended);
    EXPECT_EQ(s.Text(30, 2, 21), " Main Menu Selection ");
    EXPECT_EQ(s.Attr(3, 3), 4 + 16 * 7);
    EXPECT_EQ(s.Text(3, 3, 62), " Item 1. Allows you to select a scale & then start a new plan.");
    EXPECT_EQ(s.Text(3, 4, 74),
              " Item 2. Brings you to the File Selection Screen to load a Plan from Disk.");
    EXPECT_EQ(s.Text(3, 5, 70),
              " Item 3. The Demonstration walks you through the Line Drawing Process.");
    EXPECT_EQ(s.Text(3, 6, 72),
              " Item 4. Set your printer options. (this can also be done when printing)");
    EXPECT_EQ(s.Text(3, 7, 71), std::string(64, ' ') + "Hit Esc");
    EXPECT_EQ(s.Char(12, 22), 200) << "the menu is still open beneath";
    EXPECT_EQ(OpenWindowCount(s.program().windows), 4);
  }
  // Whatever was selected before, any key brings back a freshly painted menu.
  for (ScriptItem leave : {ScriptItem("x"), ScriptItem(key::Esc), ScriptItem(key::Close)}) {
    Scenario s({key::Down, key::F1});
    s.backend().append({leave});
    s.Run();
    ASSERT_TRUE(s.script_ended);
    ExpectFreshMenu(s, "after the help");
  }
}

// Every way out shows the farewell at column 22 of row 14 on a cleared screen in the
// start-up mode, with no window left open and exit code 0.
TEST(MainMenu, EveryWayOutPassesTheExitScreen) {
  struct Case {
    const char* name;
    std::initializer_list<ScriptItem> keys;
    int start_mode;
  };
  const Case cases[] = {
      {"Esc in the menu", {key::Esc}, kColourTextMode},
      {"close button in the menu", {key::Close}, kColourTextMode},
      {"Esc in the menu, monochrome start", {key::Esc}, kMonoTextMode},
      {"Alt-X, X in the editor", {"1", key::Esc, key::AltX, "X"}, kColourTextMode},
      {"close button, X in the editor", {"1", key::Esc, key::Close, "X"}, kColourTextMode},
  };
  for (const Case& c : cases) {
    Scenario s(c.keys);
    Program& p = s.program();
    p.con.last_mode = c.start_mode;
    p.pc.video_mode = static_cast<uint8_t>(c.start_mode);
    s.Run();
    ASSERT_EQ(s.exit_code, 0) << c.name;
    EXPECT_EQ(s.backend().keys_left(), 0u) << c.name;
    EXPECT_EQ(p.pc.display_mode, DisplayMode::Text) << c.name;
    EXPECT_EQ(p.con.last_mode, c.start_mode) << c.name;
    EXPECT_EQ(OpenWindowCount(p.windows), 0) << c.name;
    EXPECT_EQ(s.Text(22, 14, 28), kFarewell) << c.name;
    EXPECT_EQ(s.Attr(22, 14), p.startup.text_attr) << c.name;
    EXPECT_EQ(s.Text(1, 14, 21), std::string(21, ' ')) << c.name;
    EXPECT_EQ(s.Text(1, 13, 80), std::string(80, ' ')) << c.name << ": screen cleared";
    EXPECT_EQ(p.pc.cursor_column, 50) << c.name << ": cursor after the farewell";
    EXPECT_EQ(p.pc.cursor_row, 14) << c.name;
  }
}

}  // namespace
}  // namespace rw
