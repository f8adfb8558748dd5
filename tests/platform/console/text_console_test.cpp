// Text console: window-relative addressing and clearing, wrapping and scrolling inside
// a window, control characters, the attribute byte, number formatting, text modes, and
// writes that stay inside the cell memory whatever the console fields say.
#include "platform/console/text_console.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "platform/backends/headless_backend.h"
#include "tests/support/screen_text.h"

namespace rw {
namespace {

using test::ScreenAttr;
using test::ScreenRow;
using test::ScreenText;

// These tests run the console's free functions on a Pc with a HeadlessBackend behind it and judge
// the outcome from the cell bytes, the cursor fields and the backend's record of tones, sleeps and
// presents. Both fixtures hold the same three linked objects: the first clears the screen before
// each test, the second gets its keys from a script passed to Start. Console calls take positions
// counted from the window's corner, while the Pc's cursor and the ScreenText helpers count from
// the screen's corner, both starting at 1.
class TextConsoleTest : public ::testing::Test {
 protected:
  // The links come before ClrScr because it reaches the cells through con.pc.
  TextConsoleTest() {
    pc.backend = &backend;
    con.pc = &pc;
    ClrScr(con);
  }

  // Fills the whole screen with '.' in attribute 7, so untouched cells show.
  void FillScreen() {
    // A cell is two bytes, the character and then its attribute, hence the step of 2.
    for (int i = 0; i < kCellBytes; i += 2) {
      pc.cells[i] = '.';
      pc.cells[i + 1] = 7;
    }
  }

  // The backend is declared first, so it is destroyed last and outlives the Pc and console that
  // point to it.
  HeadlessBackend backend;
  Pc pc;
  TextConsole con;
};

TEST_F(TextConsoleTest, PositionsAreRelativeToTheWindow) {
  // Both corners belong to the window: columns 10 to 40 and rows 5 to 9 make 31 x 5. Setting a
  // window also homes the cursor.
  Window(con, 10, 5, 40, 9);
  EXPECT_EQ(WhereX(con), 1);
  EXPECT_EQ(WhereY(con), 1);
  EXPECT_EQ(pc.cursor_column, 10);
  EXPECT_EQ(pc.cursor_row, 5);

  // Column 10 + 3 - 1 = 12 and row 5 + 2 - 1 = 6.
  GotoXY(con, 3, 2);
  EXPECT_EQ(pc.cursor_column, 12);
  EXPECT_EQ(pc.cursor_row, 6);
  Write(con, "Hi");
  EXPECT_EQ(ScreenText(pc, 12, 6, 2), "Hi");
  EXPECT_EQ(WhereX(con), 5);

  // Positions outside the 31 x 5 window leave the cursor where it is.
  const struct { int x, y; } outside[] = {{0, 1}, {1, 0}, {32, 1}, {1, 6}, {-5, -5}, {1000, 3}};
  for (const auto& p : outside) {
    GotoXY(con, p.x, p.y);
    EXPECT_EQ(WhereX(con), 5) << "x=" << p.x << " y=" << p.y;
    EXPECT_EQ(WhereY(con), 2) << "x=" << p.x << " y=" << p.y;
  }
  // The window's last cell is still inside: 10 + 31 - 1 = 40 and 5 + 5 - 1 = 9.
  GotoXY(con, 31, 5);
  EXPECT_EQ(pc.cursor_column, 40);
  EXPECT_EQ(pc.cursor_row, 9);
}

TEST_F(TextConsoleTest, InvalidWindowCornersAreIgnored) {
  Window(con, 5, 5, 20, 10);
  // In turn: a zero column, a zero row, right before left, bottom above top, past column 80, past
  // row 25, and negative corners. After each one the window must still be 5,5 to 20,10.
  const struct {
    int x1, y1, x2, y2;
  } invalid[] = {{0, 1, 10, 10}, {1, 0, 10, 10}, {8, 5, 7, 10}, {5, 9, 10, 8},
                 {1, 1, 81, 25}, {1, 1, 80, 26}, {-3, -3, 4, 4}};
  for (const auto& w : invalid) {
    Window(con, w.x1, w.y1, w.x2, w.y2);
    EXPECT_EQ(con.win_x1, 5) << w.x1 << "," << w.y1 << "-" << w.x2 << "," << w.y2;
    EXPECT_EQ(con.win_y1, 5) << w.x1 << "," << w.y1 << "-" << w.x2 << "," << w.y2;
    EXPECT_EQ(con.win_x2, 20) << w.x1 << "," << w.y1 << "-" << w.x2 << "," << w.y2;
    EXPECT_EQ(con.win_y2, 10) << w.x1 << "," << w.y1 << "-" << w.x2 << "," << w.y2;
  }
  Window(con, 80, 25, 80, 25);  // a single cell is a window
  EXPECT_EQ(con.win_x1, 80);
  // Home in a window of one cell is that cell, so the cursor lands on row 25.
  EXPECT_EQ(pc.cursor_row, 25);
}

TEST_F(TextConsoleTest, ClrScrBlanksOnlyTheWindowInTheAttributeAndHomes) {
  FillScreen();
  Window(con, 3, 2, 6, 3);
  con.text_attr = 0x4E;
  // Window has already homed the cursor, so it is moved away first; otherwise the homing by ClrScr
  // could not be seen.
  GotoXY(con, 2, 2);
  ClrScr(con);

  EXPECT_EQ(ScreenText(pc, 1, 2, 8), "..    ..");
  EXPECT_EQ(ScreenText(pc, 1, 3, 8), "..    ..");
  EXPECT_EQ(ScreenRow(pc, 1), std::string(80, '.'));
  EXPECT_EQ(ScreenRow(pc, 4), std::string(80, '.'));
  for (int x = 3; x <= 6; ++x) EXPECT_EQ(ScreenAttr(pc, x, 3), 0x4E) << "column " << x;
  // Column 7 is the first one right of the window and keeps the attribute from FillScreen.
  EXPECT_EQ(ScreenAttr(pc, 7, 3), 7);
  EXPECT_EQ(pc.cursor_column, 3);
  EXPECT_EQ(pc.cursor_row, 2);
}

TEST_F(TextConsoleTest, ClrEolClearsToTheWindowEdgeAndKeepsTheCursor) {
  FillScreen();
  Window(con, 3, 2, 10, 4);
  con.text_attr = 0x17;
  // This is screen column 6 on row 3, so columns 6 to 10 are cleared: five blanks after five dots.
  GotoXY(con, 4, 2);
  ClrEol(con);
  EXPECT_EQ(ScreenText(pc, 1, 3, 12), ".....     ..");
  EXPECT_EQ(ScreenAttr(pc, 10, 3), 0x17);
  EXPECT_EQ(ScreenAttr(pc, 5, 3), 7);
  EXPECT_EQ(ScreenRow(pc, 2), std::string(80, '.'));
  EXPECT_EQ(WhereX(con), 4);
  EXPECT_EQ(WhereY(con), 2);
}

TEST_F(TextConsoleTest, WritingWrapsAtTheRightEdgeAndScrollsAtTheBottom) {
  FillScreen();
  Window(con, 5, 2, 9, 4);  // 5 wide, 3 high
  con.text_attr = 0x1F;
  Write(con, "ABCDEFGHIJKLMNOPQ");

  // Three rows filled, the wrap after O scrolled the window once, then P and Q.
  EXPECT_EQ(ScreenText(pc, 4, 2, 7), ".FGHIJ.");
  EXPECT_EQ(ScreenText(pc, 4, 3, 7), ".KLMNO.");
  EXPECT_EQ(ScreenText(pc, 4, 4, 7), ".PQ   .");
  EXPECT_EQ(ScreenAttr(pc, 9, 4), 0x1F) << "the scrolled-in row is in the text attribute";
  // Rows 1 and 5 touch the window above and below, so a scroll that reached too far would show
  // here.
  EXPECT_EQ(ScreenRow(pc, 1), std::string(80, '.'));
  EXPECT_EQ(ScreenRow(pc, 5), std::string(80, '.'));
  // Q went into column 2 of the last row. The scroll moved the text up and left the cursor on row
  // 3.
  EXPECT_EQ(WhereX(con), 3);
  EXPECT_EQ(WhereY(con), 3);
}

TEST_F(TextConsoleTest, TheScreensLastCellScrollsTheWholeScreen) {
  Write(con, "top");
  GotoXY(con, 80, 25);
  // The cursor moves on as soon as the last cell is written, so the scroll happens at once and Z
  // ends up on row 24.
  Write(con, 'Z');
  EXPECT_EQ(ScreenText(pc, 80, 24, 1), "Z");
  EXPECT_EQ(ScreenRow(pc, 25), std::string(80, ' '));
  EXPECT_EQ(ScreenText(pc, 1, 1, 3), "   ") << "row 1 scrolled off";
  EXPECT_EQ(pc.cursor_column, 1);
  EXPECT_EQ(pc.cursor_row, 25);
}

TEST_F(TextConsoleTest, ControlCharactersActAsOnTheConsole) {
  Window(con, 11, 3, 30, 6);
  Write(con, "AB\rC");
  EXPECT_EQ(ScreenText(pc, 11, 3, 2), "CB") << "carriage return goes to column 1";
  // C left the cursor in window column 2, so D lands in screen column 12, one row down.
  Write(con, "\nD");
  EXPECT_EQ(ScreenText(pc, 12, 4, 1), "D") << "line feed keeps the column";
  // Two steps back from column 3 reach column 1, where E goes in front of the D still standing
  // there.
  Write(con, "\b\bE");
  EXPECT_EQ(ScreenText(pc, 11, 4, 2), "ED") << "backspace moves left without erasing";
  // Only one step left is possible from column 2; the other two backspaces do nothing, and F
  // replaces E.
  Write(con, "\b\b\bF");
  EXPECT_EQ(ScreenText(pc, 11, 4, 2), "FD") << "backspace stops at the window's edge";
  // G overwrites D, then the line end takes the cursor to column 1 of window row 3, which is
  // screen row 5.
  WriteLn(con, "G");
  EXPECT_EQ(WhereX(con), 1);
  EXPECT_EQ(WhereY(con), 3);

  Write(con, "\a");
  EXPECT_EQ(ScreenText(pc, 11, 5, 1), " ") << "the bell writes nothing";
  EXPECT_EQ(backend.tones(), (std::vector<Tone>{{kBellHz, kBellMs}}));

  // Glyphs the screen kit draws are written as they are.
  Write(con, "\xB0\xC9\x18\x19");
  EXPECT_EQ(ScreenText(pc, 11, 5, 4), "\xB0\xC9\x18\x19");
}

TEST_F(TextConsoleTest, AttributeByteFromColoursOrSetDirectly) {
  // The low four bits are the foreground, the next three the background and the top bit is blink.
  // TextColor replaces foreground and blink together: 4 + 128 on 0x17 gives 0x94, and 20 counts as
  // 4. TextBackground keeps blink and takes only three bits: 12 counts as 4, so 0x94 becomes 0xC4.
  const struct {
    uint8_t before;
    bool foreground;
    int colour;
    uint8_t after;
  } cases[] = {
      {0x17, true, 4, 0x14},   {0x17, true, 4 + 128, 0x94}, {0x97, true, 14, 0x1E},
      {0x17, true, 20, 0x14},  {0x14, false, 3, 0x34},      {0x94, false, 7, 0xF4},
      {0x94, false, 12, 0xC4}, {0x7F, false, 0, 0x0F},
  };
  for (const auto& c : cases) {
    con.text_attr = c.before;
    if (c.foreground) {
      TextColor(con, c.colour);
    } else {
      TextBackground(con, c.colour);
    }
    EXPECT_EQ(con.text_attr, c.after) << (c.foreground ? "TextColor(" : "TextBackground(")
                                      << c.colour << ") on " << int(c.before);
  }

  con.text_attr = 5 + 16 * 7;
  Write(con, 'x');
  EXPECT_EQ(ScreenAttr(pc, 1, 1), 0x75);
}

TEST(NumberFormat, RealsAndIntegersAsTheProgramWritesThem) {
  // Halves round away from zero, so 0.25 gives 0.3 and -0.25 gives -0.3. 2.675 gives 2.67 because
  // the nearest double lies just below it. A value that rounds to zero loses its minus sign, a
  // width too small never cuts digits, and negative decimals count as none.
  const struct {
    double value;
    int width, decimals;
    const char* text;
  } reals[] = {
      {1.0, 4, 1, " 1.0"},
      {0.5, 4, 1, " 0.5"},
      {1.5, 4, 1, " 1.5"},
      {5.0, 8, 2, "    5.00"},
      {0.25, 0, 1, "0.3"},
      {-0.25, 0, 1, "-0.3"},
      {0.125, 0, 2, "0.13"},
      {2.675, 0, 2, "2.67"},
      {9.96, 0, 1, "10.0"},
      {-0.04, 5, 1, "  0.0"},
      {123.456, 3, 1, "123.5"},
      {0.0, 0, 0, "0"},
      {2.5, 0, 0, "3"},
      {1234.5678, 10, 3, "  1234.568"},
      {1e20, 0, 0, "100000000000000000000"},
      {7.0, 3, -2, "  7"},
  };
  for (const auto& r : reals) {
    EXPECT_EQ(FormatReal(r.value, r.width, r.decimals), r.text)
        << r.value << ":" << r.width << ":" << r.decimals;
  }
  EXPECT_EQ(FormatReal(std::numeric_limits<double>::quiet_NaN(), 5, 1), "  NAN");
  EXPECT_EQ(FormatReal(-std::numeric_limits<double>::infinity(), 0, 1), "-INF");
  // The largest double has 309 digits before the point; the point and two decimals make 312.
  EXPECT_EQ(FormatReal(std::numeric_limits<double>::max(), 0, 2).size(), 312u);

  // The width is only a minimum, so -12 fits its two columns by overflowing them, and a negative
  // width pads nothing.
  const struct {
    long value;
    int width;
    const char* text;
  } integers[] = {{5, 3, "  5"}, {-12, 2, "-12"}, {0, 0, "0"}, {700, -4, "700"}};
  for (const auto& i : integers) {
    EXPECT_EQ(FormatInteger(i.value, i.width), i.text) << i.value << ":" << i.width;
  }
  EXPECT_EQ(FormatInteger(1, 100000).size(), 255u) << "widths are capped";
}

TEST_F(TextConsoleTest, FieldWritesAreRightAligned) {
  Write(con, "Dog", 6);
  Write(con, "|");
  Write(con, "Elephant", 4);
  Write(con, 42, 4);
  // A number written without a width takes just its own characters, so -7 follows 42 directly.
  Write(con, -7L);
  WriteReal(con, 1.5, 5, 1);
  Write(con, '*', 3);
  // A uint8_t is written as a number, giving the digit 9, whereas the char before it is written as
  // a glyph.
  Write(con, static_cast<uint8_t>(9));
  EXPECT_EQ(ScreenText(pc, 1, 1, 30), "   Dog|Elephant  42-7  1.5  *9");
}

// Only the farewell goes on to the terminal when the window closes, never whatever row
// the cursor happens to be on (a menu's frame of code page 437 shades, for one).
TEST_F(TextConsoleTest, OnlyTheFarewellIsKeptForTheTerminal) {
  // The 78 glyphs fill columns 2 to 79, so the next line starts in column 80, wraps onto row 25
  // and scrolls the screen at its end.
  GotoXY(con, 2, 24);
  Write(con, std::string(78, '\xF7'));
  WriteLn(con, "Any other line");
  EXPECT_EQ(con.farewell, "");

  GotoXY(con, 22, 14);
  WriteFarewell(con, "So long");
  EXPECT_EQ(con.farewell, "So long");
  EXPECT_EQ(ScreenText(pc, 22, 14, 7), "So long");
  EXPECT_EQ(WhereX(con), 29) << "the cursor stays after the farewell";
}

TEST_F(TextConsoleTest, TextModeResetsTheScreenAndPicksTheSegment) {
  // Cells, window, attribute, cursor shape and display mode are all changed first, so that each
  // reset by TextMode can be seen.
  FillScreen();
  Window(con, 5, 5, 10, 10);
  con.text_attr = 0x4F;
  SetCursorType(con, 32, 0);
  pc.display_mode = DisplayMode::Graphics;

  TextMode(con, kMonoTextMode);
  EXPECT_EQ(con.last_mode, 7);
  EXPECT_EQ(pc.video_mode, 7);
  EXPECT_EQ(ScreenSegment(con), kMonoTextSegment);
  EXPECT_EQ(pc.display_mode, DisplayMode::Text);
  EXPECT_EQ(con.text_attr, 7);
  EXPECT_EQ(con.win_x1, 1);
  EXPECT_EQ(con.win_y2, 25);
  EXPECT_EQ(ScreenRow(pc, 1), std::string(80, ' '));
  EXPECT_EQ(ScreenAttr(pc, 80, 25), 7);
  EXPECT_EQ(pc.cursor_start, 6);
  EXPECT_EQ(pc.cursor_end, 7);
  EXPECT_EQ(WhereX(con), 1);

  TextMode(con, kColourTextMode);
  EXPECT_EQ(ScreenSegment(con), kColourTextSegment);
  // ScreenCells hands out the Pc's own array, not a copy.
  EXPECT_EQ(ScreenCells(con), pc.cells.data());
}

TEST_F(TextConsoleTest, WritesStayInsideTheCellsWhateverTheFieldsSay) {
  // Fields set by hand to nonsense: the console falls back to the whole screen and
  // clamps the cursor into it (the sanitizer build checks every access).
  con.win_x1 = 0;
  con.win_x2 = 500;
  pc.cursor_column = 200;
  pc.cursor_row = 0;
  // From row 1, 300 characters end by row 5 at the latest, so nothing scrolls and the end of row 1
  // keeps its mark.
  Write(con, std::string(300, '#'));
  ClrEol(con);
  EXPECT_EQ(ScreenText(pc, 80, 1, 1), "#");
  EXPECT_GE(WhereY(con), 1);
  EXPECT_LE(WhereY(con), 25);

  TextConsole detached;  // no Pc at all
  Write(detached, "nothing");
  ClrScr(detached);
  EXPECT_EQ(ScreenCells(detached), nullptr);
  // With no Pc there is no key to wait for, so ReadKey answers at once with Esc.
  EXPECT_EQ(ReadKey(detached), 27);
  EXPECT_FALSE(KeyPressed(detached));
}

// Keyboard and speaker: the console over a scripted back-end.
class KeyboardTest : public ::testing::Test {
 protected:
  // A test may call this again to add keys behind those already scripted; setting the links twice
  // changes nothing.
  void Start(std::initializer_list<ScriptItem> script) {
    backend.append(script);
    pc.backend = &backend;
    con.pc = &pc;
  }

  HeadlessBackend backend;
  Pc pc;
  TextConsole con;
};

TEST_F(KeyboardTest, SpecialKeysReadAsZeroThenTheirScanCode) {
  Start({"a", key::F1, key::AltS, key::CtrlF10, key::Enter, key::CtrlD});
  // Six keys make nine codes: F1, Alt-S and Ctrl-F10 each give 0 and then a scan code, the others
  // a single code.
  const int expected[] = {'a', 0, 59, 0, 31, 0, 103, 13, 4};
  for (size_t i = 0; i < std::size(expected); ++i) {
    EXPECT_EQ(ReadKey(con), expected[i]) << "read " << i;
  }
  EXPECT_EQ(backend.presents(), 6) << "one present before each wait, none for a pending scan";
  // Reading past the script's end throws instead of waiting for ever.
  EXPECT_THROW(ReadKey(con), ScriptEnded);
}

TEST_F(KeyboardTest, CloseRequestTypesTheCloseKeys) {
  Start({key::Close, key::Close, key::Close, "q"});
  EXPECT_EQ(ReadKey(con), 27) << "Esc by default";
  // The length is given because the leading 0 would end a plain C string. The second character,
  // '-', is code 45, read below.
  con.close_keys = std::string("\0-", 2);  // Alt-X
  EXPECT_EQ(ReadKey(con), 0);
  EXPECT_TRUE(KeyPressed(con));
  EXPECT_EQ(ReadKey(con), 45);
  con.close_keys.clear();
  EXPECT_EQ(ReadKey(con), 'q') << "with no close keys the request is passed over";
}

TEST_F(KeyboardTest, KeyPressedSeesPendingCodesAndWaitingKeysWithoutTakingThem) {
  Start({key::Up});
  EXPECT_TRUE(KeyPressed(con));
  EXPECT_TRUE(KeyPressed(con));
  EXPECT_EQ(ReadKey(con), 0);
  EXPECT_TRUE(KeyPressed(con)) << "the scan code is still to come";
  EXPECT_EQ(ReadKey(con), 72);
  EXPECT_FALSE(KeyPressed(con));
  // The two ReadKey calls account for one present, as the second took a pending code; the others
  // come from KeyPressed.
  EXPECT_GE(backend.presents(), 3);
}

// Only the screens that ask for the pointer see it; ReadKey, and KeyPressed looking for a
// key, pass over it, and the console keeps where it went last.
TEST_F(KeyboardTest, ThePointerIsReadOnlyWhereItIsAskedFor) {
  // A click is two events, a move to the place and then the press, so it takes two of the reads
  // below.
  Start({key::MoveTo(5, 6), "a", key::Click(7, 8), key::Up, key::MoveTo(9, 10), key::MoveTo(1, 2)});
  EXPECT_EQ(ReadKey(con), 'a');
  EXPECT_EQ(con.pointer, key::Pointer(PointerAction::Move, 5, 6));
  EXPECT_EQ(ReadKeyOrPointer(con), std::nullopt);
  EXPECT_EQ(con.pointer, key::Pointer(PointerAction::Move, 7, 8));
  EXPECT_EQ(ReadKeyOrPointer(con), std::nullopt);
  EXPECT_EQ(con.pointer, key::Pointer(PointerAction::LeftPress, 7, 8, 1));
  EXPECT_EQ(ReadKeyOrPointer(con), std::optional<uint8_t>(0));
  EXPECT_EQ(ReadKeyOrPointer(con), std::optional<uint8_t>(72)) << "a scan code comes whole";
  EXPECT_FALSE(KeyPressed(con)) << "moves are no keys";
  EXPECT_EQ(con.pointer, key::Pointer(PointerAction::Move, 1, 2));
  // KeyPressed has already taken both moves while looking for a key, so the script is empty.
  EXPECT_THROW(ReadKey(con), ScriptEnded);

  Start({key::MoveTo(3, 4), "b"});
  EXPECT_TRUE(KeyPressed(con)) << "a key behind a move";
  EXPECT_TRUE(KeyPressed(con));
  EXPECT_EQ(ReadKey(con), 'b');
  EXPECT_EQ(con.pointer, key::Pointer(PointerAction::Move, 3, 4));
}

TEST_F(KeyboardTest, NumLockBitDecidesWhatTheNumberPadGives) {
  // The second Num Lock turns the bit back on, so the same pad key 5 gives nothing before it and
  // '5' after it.
  Start({key::Pad8, key::NumLock, key::Pad8, key::Pad5, key::PadPlus, key::NumLock, key::Pad5});
  EXPECT_EQ(KeyboardFlags(con) & kNumLockBit, kNumLockBit) << "the PC starts with Num Lock on";
  EXPECT_EQ(ReadKey(con), '8');
  EXPECT_EQ(ReadKey(con), 0);
  EXPECT_EQ(ReadKey(con), 72) << "Num Lock off: 8 is Up";
  EXPECT_EQ(KeyboardFlags(con) & kNumLockBit, 0);
  EXPECT_EQ(ReadKey(con), '+') << "5 without Num Lock gives nothing";
  EXPECT_EQ(ReadKey(con), '5');

  // KeyboardFlags returns a reference, so clearing the bit here writes to the Pc itself.
  KeyboardFlags(con) &= static_cast<uint8_t>(~kNumLockBit);
  EXPECT_EQ(pc.keyboard_flags & kNumLockBit, 0) << "the flags byte is the Pc's";
}

TEST_F(KeyboardTest, SpeakerTonesLastAsLongAsTheDelays) {
  Start({});
  Sound(con, 900);
  Delay(con, 250);
  NoSound(con);
  Delay(con, 40);
  Sound(con, 440);
  Delay(con, 10);
  Delay(con, 15);
  Sound(con, 880);
  NoSound(con);
  // A tone's length is the sum of the delays while it sounds: 10 + 15 = 25 for the second, and 0
  // for the third, which is stopped at once. The silent 40 ms count only in the total of 315.
  EXPECT_EQ(backend.tones(), (std::vector<Tone>{{900, 250}, {440, 25}, {880, 0}}));
  EXPECT_EQ(backend.total_sleep_ms(), 315);
  EXPECT_EQ(backend.presents(), 4) << "Delay shows the screen before it waits";
}

}  // namespace
}  // namespace rw
