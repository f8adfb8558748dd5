// Message boxes, key prompts, the numbered menu and the small text-screen utilities.
#include "textui/dialogs.h"

#include <gtest/gtest.h>

#include <ostream>
#include <vector>

#include "platform/backends/headless_backend.h"
#include "platform/console/keys.h"

namespace rw {

// GoogleTest finds this by argument-dependent lookup, so it must stay in rw beside ClickSpot,
// outside the unnamed namespace. The code is cast to int because a uint8_t would stream as a raw
// character.
void PrintTo(const ClickSpot& s, std::ostream* os) {
  *os << "row " << s.row << " columns " << s.first_column << "-" << s.last_column << " code "
      << static_cast<int>(s.code);
}

namespace {

// A console on the headless back-end with a key script.
struct Console {
  // The members point at one another, so a Console must stay where it was built: a copy's con
  // would still draw into the first one's pc.
  explicit Console(std::initializer_list<ScriptItem> keys) : backend(keys) {
    pc.backend = &backend;
    con.pc = &pc;
    InitWindows(ws, con);
  }
  // Columns and rows count from 1; a row is 80 cells of two bytes, character then attribute. Cell
  // (15, 18) is at 17 * 160 + 14 * 2 = 2748.
  uint8_t Char(int col, int row) const { return pc.cells[(row - 1) * 160 + (col - 1) * 2]; }
  uint8_t Attr(int col, int row) const { return pc.cells[(row - 1) * 160 + (col - 1) * 2 + 1]; }
  std::string Text(int col, int row, int n) const {
    std::string s;
    for (int i = 0; i < n; ++i) s += static_cast<char>(Char(col + i, row));
    return s;
  }

  HeadlessBackend backend;
  Pc pc;
  TextConsole con;
  WindowStack ws;
};

TEST(KeyPrompt, UpperCasesAndReadsScanCodesAsCharacters) {
  struct Case {
    const char* name;
    std::initializer_list<ScriptItem> keys;
    KeySet allowed;
    uint8_t want;
  };
  // Keys outside the set must be passed over: the q before y, and Enter and Esc before n. Special
  // keys count by scan code, so Up (72) passes as H and F1 (59) as a semicolon.
  const Case cases[] = {
      {"lower-case y reads Y", {"q", "y"}, Keys({'Y', 'N'}), 'Y'},
      {"Enter and Esc ignored by Y/N", {key::Enter, key::Esc, "n"}, Keys({'Y', 'N'}), 'N'},
      {"Up reads as H", {key::Up}, Keys({'H'}), 'H'},
      {"Down reads as P", {"x", key::Down}, Keys({'P'}), 'P'},
      {"F1 reads as ;", {key::F1}, Keys({';'}), ';'},
      {"any key accepts a special key's scan code", {key::AltS}, AnyKey(), 31},
  };
  for (const Case& c : cases) {
    Console t(c.keys);
    // 99 is no case's answer, so a prompt that left key alone would fail.
    uint8_t key = 99;
    KeyPrompt(t.con, key, c.allowed);
    EXPECT_EQ(key, c.want) << c.name;
  }
}

TEST(MessageBox, GeometryAndColours) {
  struct Case {
    int mode;
    uint8_t attr;
  };
  // An attribute is the foreground plus 16 times the background: 4 + 16 * 7 is red on light grey,
  // and 7 is light grey on black.
  for (const Case& c : {Case{kColourTextMode, 4 + 16 * 7}, Case{kMonoTextMode, 7}}) {
    // x is not in the set, so the box passes over it and then runs out of script, throwing with
    // its window still open to be looked at.
    Console t({"x"});
    t.con.last_mode = c.mode;
    const auto before = t.pc.cells;
    const std::string message(30, 'm');
    // Look at the box while it waits: the script ends inside it.
    uint8_t key = 0;
    EXPECT_THROW(MessageBox(t.ws, key, message, Keys({'Y'}), 15, 18), ScriptEnded);
    // With x = 15 and 30 characters the right edge is 15 + 30 + 2 = 47, so the interior, columns
    // 16 to 46, has one column to spare.
    EXPECT_EQ(t.Char(15, 18), 201) << "mode " << c.mode;
    EXPECT_EQ(t.Char(47, 18), 187);
    EXPECT_EQ(t.Char(15, 20), 200);
    EXPECT_EQ(t.Char(47, 20), 188);
    EXPECT_EQ(t.Text(16, 19, 30), message);
    EXPECT_EQ(t.Char(46, 19), ' ') << "one blank after the message";
    EXPECT_EQ(t.Attr(16, 19), c.attr) << "mode " << c.mode;
    EXPECT_EQ(t.Attr(15, 18), c.attr) << "frame in the box colours";
    EXPECT_EQ(t.Char(48, 19), before[(19 - 1) * 160 + 47 * 2]) << "nothing beyond column 47";
  }
}

// The words of a message that name a key of the box's set, and where they stand.
TEST(MessageBox, ClickSpotsAreTheKeysItNames) {
  struct Case {
    const char* message;
    KeySet allowed;
    std::vector<ClickSpot> want;  // written from column 16 of row 19
  };
  // Position i in a message is column 16 + i: in the first case Y is at 22 and N at 27, giving 38
  // and 43. The Y of Y.PLN is no spot because a dot follows it, and the a of "a fraction" is none
  // because only capitals name a letter key.
  const Case cases[] = {
      {" Overwrite F01.PLN ?  Y or N", Keys({'Y', 'N'}), {{19, 38, 38, 'Y'}, {19, 43, 43, 'N'}}},
      {" Use The Current Printer Selection?   <Y> or N",
       Keys({'Y', 'N', ch::Enter}),
       {{19, 55, 55, 'Y'}, {19, 61, 61, 'N'}}},
      {" Delete Y.PLN ?   Y or N", Keys({'Y', 'N'}), {{19, 34, 34, 'Y'}, {19, 39, 39, 'N'}}},
      {" Y or N", Keys({'N'}), {{19, 22, 22, 'N'}}},
      {" Hit Esc ", Keys({ch::Esc}), {{19, 21, 23, ch::Esc}}},
      {" Select a fraction Closest to what's needed...Esc Quits",
       Keys({ch::Esc, 'A', 'S'}),
       {{19, 62, 64, ch::Esc}}},
      {" HOUSE.PLN not here ..Hit any key", AnyKey(), {{19, 42, 48, ch::Enter}}},
      {" Printer not ready, fix it & press a key ", KeyRange(1, 128), {{19, 51, 55, ch::Enter}}},
      {" Save the Plan ... hit a key ", Keys({'Y'}), {}},
      {"", AnyKey(), {}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(MessageClickSpots(c.message, c.allowed, 16, 19), c.want) << c.message;
  }
}

// A click on a key's letter answers the box; a click anywhere else does nothing.
TEST(MessageBox, AClickOnAKeysLetterIsThatKey) {
  // The message starts in column 16 of row 19, so Y is at column 38 and N at 43. The first click
  // hits the word Overwrite; the others before the last one fall on the frame rows or are not left
  // clicks.
  Console t({key::ClickCell(17, 19), key::ClickCell(38, 18), key::RightClick(38, 19),
             key::ClickCell(43, 20), key::WheelUp, key::ClickCell(43, 19), "y"});
  uint8_t key = 0;
  MessageBox(t.ws, key, " Overwrite F01.PLN ?  Y or N", Keys({'Y', 'N'}), 15, 18);
  EXPECT_EQ(key, 'N');
  EXPECT_EQ(t.backend.keys_left(), 1u);
  EXPECT_EQ(OpenWindowCount(t.ws), 0);
}

TEST(MessageBox, ReturnsKeyAndVanishes) {
  Console t({"z", "y"});
  const auto before = t.pc.cells;
  uint8_t key = 0;
  MessageBox(t.ws, key, "", Keys({'Y', 'N'}), 10, 5);
  EXPECT_EQ(key, 'Y');
  EXPECT_EQ(t.pc.cells, before);
  EXPECT_EQ(OpenWindowCount(t.ws), 0);
}

MenuItems FourItems() {
  // Slot 0 stays unused: the menu reads items[1] to items[n].
  MenuItems items;
  items[1] = "New Plan";
  items[2] = "Load Plan";
  items[3] = "Demonstration";
  items[4] = "Printer Setup";
  return items;
}

TEST(NumberedMenu, Keys) {
  struct Case {
    const char* name;
    std::initializer_list<ScriptItem> keys;
    int want;
    int windows_left;
  };
  // p and P both read as Down (80) and h as Up (72), so that case goes 1, 2, 3, 2. In the last
  // case Down and Enter give 2, which shows that the clicks before them left the menu open with
  // item 1 selected.
  const Case cases[] = {
      {"Enter chooses item 1", {key::Enter}, 1, 0},
      {"Down four times wraps to 1",
       {key::Down, key::Down, key::Down, key::Down, key::Enter},
       1,
       0},
      {"Up from 1 selects 4", {key::Up, key::Enter}, 4, 0},
      {"P and h move like Down and Up", {"p", "P", "h", key::Enter}, 2, 0},
      {"7 does nothing, 3 chooses at once", {"7", "3"}, 3, 0},
      {"Esc", {key::Esc}, kMenuChoiceEsc, 0},
      {"F1 leaves both windows open", {key::F1}, kMenuChoiceHelp, 2},
      {"semicolon acts like F1", {";"}, kMenuChoiceHelp, 2},
      // Item k stands on screen row 11 + 2k for n = 4 at centre row 15.
      {"a click on item 3 chooses it", {key::ClickCell(40, 17)}, 3, 0},
      {"a click anywhere on the row inside the window", {key::ClickCell(13, 19)}, 4, 0},
      {"between the rows, on the frame, the title, outside, the right button: nothing",
       {key::ClickCell(40, 14), key::ClickCell(12, 13), key::ClickCell(70, 13),
        key::ClickCell(40, 10), key::ClickCell(5, 13), key::RightClick(40, 13), key::Down,
        key::Enter},
       2,
       0},
  };
  for (const Case& c : cases) {
    Console t(c.keys);
    EXPECT_EQ(NumberedMenu(t.ws, "Main Menu", FourItems(), 4, 15), c.want) << c.name;
    EXPECT_EQ(OpenWindowCount(t.ws), c.windows_left) << c.name;
  }
}

TEST(NumberedMenu, WindowRowsAndHighlight) {
  // With no keys the menu throws at its first wait, leaving both windows up and item 1
  // highlighted.
  Console t({});
  EXPECT_THROW(NumberedMenu(t.ws, "Main Menu", FourItems(), 4, 15), ScriptEnded);
  // Hint window (62,23)-(76,25), menu window (12,9)-(70,22) for n = 4 at centre row 15.
  EXPECT_EQ(t.Char(62, 23), 201);
  EXPECT_EQ(t.Char(76, 25), 188);
  EXPECT_EQ(t.Text(63, 24, 12), " Esc to Quit");
  EXPECT_EQ(t.Char(12, 9), 201);
  EXPECT_EQ(t.Char(70, 22), 188);
  // Interior starts at (13, 10): the title on row 1 at column (58 - 9) div 2 = 24.
  EXPECT_EQ(t.Text(13 + 23, 10, 9), "Main Menu");
  // Item k on interior row 2k + 2 from column 2: "k: " and the item right-aligned in 19.
  EXPECT_EQ(t.Text(14, 13, 22), "1: " + std::string(11, ' ') + "New Plan");
  EXPECT_EQ(t.Text(14, 19, 22), "4: " + std::string(6, ' ') + "Printer Setup");
  EXPECT_EQ(t.Attr(14, 13), 3 + 16 * 5) << "the selected row in cyan on magenta";
  EXPECT_EQ(t.Attr(14, 15), 1 + 16 * 7);
  // The hint row: interior row 2n + 4 = 12, in black.
  EXPECT_EQ(t.Char(14 + 5, 21), 24);
  // The hint starts in column 14 with five blanks, so the up arrow is in column 19, a slash in 20
  // and the down arrow in 21.
  EXPECT_EQ(t.Char(14 + 7, 21), 25);
  EXPECT_EQ(t.Attr(14 + 5, 21), 0 + 16 * 7);
}

TEST(TextUtilities, RepeatString) {
  // 400 characters are asked for here; the result stops at 255, in the middle of a pair.
  EXPECT_EQ(RepeatString("ab", 200).size(), 255u);
  EXPECT_EQ(RepeatString("ab", 3), "ababab");
  EXPECT_EQ(RepeatString("ab", 0), "");
  EXPECT_EQ(RepeatString("ab", -4), "");
  EXPECT_EQ(RepeatString("x", 1000).size(), 255u);
}

TEST(TextUtilities, BeepIsOne900HzToneOf250ms) {
  Console t({});
  Beep(t.con);
  ASSERT_EQ(t.backend.tones().size(), 1u);
  EXPECT_EQ(t.backend.tones()[0].hz, 900);
  EXPECT_EQ(t.backend.tones()[0].ms, 250);
}

TEST(TextUtilities, BackdropRows) {
  Console t({});
  PaintBackdrop(t.con);
  EXPECT_EQ(t.Char(1, 1), 176);
  EXPECT_EQ(t.Char(80, 24), 176);
  EXPECT_EQ(t.Attr(40, 12), 1 + 16 * 3);
  // Row 25 has blanks in columns 1 and 80 around 78 characters of code 247.
  EXPECT_EQ(t.Char(1, 25), ' ');
  EXPECT_EQ(t.Char(2, 25), 247);
  EXPECT_EQ(t.Char(79, 25), 247);
  EXPECT_EQ(t.Char(80, 25), ' ');
  EXPECT_EQ(t.Attr(40, 25), 6);
}

}  // namespace
}  // namespace rw
