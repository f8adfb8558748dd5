// The help screen over the drawing and the demonstration screen, through the whole
// program: the help's frame and panes, the drawing put back exactly whatever key leaves
// it; the demonstration's two pages, its lines that are never stored, its moves, Esc
// that cancels without leaving, and Enter that leaves.
#include "app/help.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "tests/support/scenario.h"
#include "tests/support/wait_recorder.h"

namespace rw {
namespace {

using test::BoundsOf;
using test::Box;
using test::CountColour;
using test::PixelOf;
using test::SameInside;
using test::WaitRecorder;

const std::string kEditorCloseKeys("\0\x2d", 2);

// A thin line across the middle, then (thick) down through the bottom of the help frame
// and further, ending with the thick type current: 10 keys before F1.
std::initializer_list<ScriptItem> DrawingBeforeHelp() {
  static const std::initializer_list<ScriptItem> keys = {
      "++", "L", "666", "L", key::Space, "L", "22222222222222", "L"};
  return keys;
}
constexpr size_t kKeysBeforeHelp = 2 + 1 + 3 + 1 + 1 + 1 + 14 + 1;

TEST(HelpScreen, FrameAndPanesOverTheDrawing) {
  Scenario s(DrawingBeforeHelp());
  s.backend().append({key::F1});
  WaitRecorder waits(s.backend());
  s.RunEditor();
  ASSERT_TRUE(s.script_ended);
  const test::Frame& before = waits.after(kKeysBeforeHelp).frame;
  const test::Frame& help = waits.after(kKeysBeforeHelp + 1).frame;
  ASSERT_FALSE(help.empty());

  // The frame in light red, thick, where the panes do not cover it.
  struct Point {
    const char* what;
    int x, y;
  };
  const Point frame[] = {{"outer left", 0, 180},     {"outer left, thick", 1, 180},
                         {"inner left", 4, 180},     {"divider", 310, 180},
                         {"outer top", 320, 0},      {"outer bottom", 320, 360},
                         {"inner bottom", 320, 365}, {"outer right", 639, 180}};
  for (const Point& pt : frame) EXPECT_EQ(PixelOf(help, pt.x, pt.y), 12) << pt.what;

  // Each pane cleared and written in red from 15 pixels in and 10 down.
  const Box left{5, 5, 308, 359}, right{312, 5, 634, 359};
  for (const Box& pane : {left, right}) {
    const auto text = BoundsOf(help, pane, 4);
    ASSERT_TRUE(text.has_value());
    EXPECT_GE(text->x1, pane.x1 + 15);
    EXPECT_GE(text->y1, pane.y1 + 10);
    EXPECT_LE(text->y1, pane.y1 + 14);
    EXPECT_EQ(CountColour(help, pane, 1), 0) << "the drawing under a pane is cleared";
  }
  // The left pane's cursor speeds stand at 320, and below them, at 340, the line that
  // says the main row's digits are the number pad's.
  EXPECT_GT(CountColour(help, {20, 325, 308, 340}, 4), 0);
  EXPECT_GT(CountColour(help, {20, 345, 308, 355}, 4), 0);
  EXPECT_EQ(CountColour(help, {20, 356, 308, 359}, 4), 0);
  // The right pane's last line, "Esc = Back to program", stands at 285 from x 75.
  EXPECT_GT(CountColour(help, {387, 290, 634, 305}, 4), 0);
  EXPECT_EQ(CountColour(help, {317, 290, 386, 305}, 4), 0);

  // Below the frame the drawing is untouched (the cursor mark, at (355, 407), is hidden
  // while the help is up).
  EXPECT_TRUE(SameInside(before, help, {0, 367, 639, 395}));
  EXPECT_TRUE(SameInside(before, help, {0, 410, 639, 479}));
  EXPECT_GT(CountColour(help, {350, 367, 360, 400}, 1), 0) << "the thick line goes on below";
}

TEST(HelpScreen, AnyKeyPutsTheDrawingBackExactly) {
  for (ScriptItem leave : {ScriptItem("x"), ScriptItem(key::Esc), ScriptItem(key::Enter),
                           ScriptItem(key::Down), ScriptItem(key::Close)}) {
    Scenario s(DrawingBeforeHelp());
    s.backend().append({key::F1});
    s.backend().append({leave});
    WaitRecorder waits(s.backend());
    s.RunEditor();
    ASSERT_TRUE(s.script_ended);
    const Program& p = s.program();
    const size_t key_count = s.backend().keys_delivered();
    ASSERT_EQ(key_count, kKeysBeforeHelp + 2);
    EXPECT_TRUE(waits.after(key_count).frame == waits.after(kKeysBeforeHelp).frame)
        << "key " << key_count << ": the screen differs from before F1";
    EXPECT_EQ(p.plan.next_slot, 3);
    EXPECT_EQ(p.current_line_type, 1);
    EXPECT_EQ(p.gfx.line_thickness, kThickWidth);
    EXPECT_EQ(p.gfx.colour, 1);
    EXPECT_EQ(GetViewSettings(p.gfx), (ViewPort{0, 0, 639, 469, true}));
    EXPECT_EQ(p.con.close_keys, kEditorCloseKeys);
  }
}

constexpr Box kPageText{6, 6, 633, 172};  // inside the inner rectangle
constexpr Box kEnterLine{0, 195, 639, 230};

TEST(DemoScreen, PageOne) {
  Scenario s({"3"});
  s.Run();
  ASSERT_TRUE(s.script_ended);
  const Program& p = s.program();
  const test::Frame f(p.pc.framebuffer.begin(), p.pc.framebuffer.end());
  EXPECT_EQ(p.cursor.speed, 11);
  EXPECT_EQ(p.cursor.x, 319);
  EXPECT_EQ(p.cursor.y, 239);
  // Two rectangles, 2s (32 pixels) below the last line at 146.
  for (int y : {60, 100, 150}) {
    EXPECT_EQ(PixelOf(f, 1, y), 1) << y;
    EXPECT_EQ(PixelOf(f, 5, y), 1) << y;
    EXPECT_EQ(PixelOf(f, 3, y), 0) << y;
    EXPECT_EQ(PixelOf(f, 634, y), 1) << y;
    EXPECT_EQ(PixelOf(f, 638, y), 1) << y;
  }
  EXPECT_EQ(PixelOf(f, 320, 173), 1);
  EXPECT_EQ(PixelOf(f, 320, 177), 1);
  EXPECT_EQ(PixelOf(f, 320, 178), 0);
  // The title at 10, three times the size, centred.
  const auto title = BoundsOf(f, {6, 6, 633, 40}, 1);
  ASSERT_TRUE(title.has_value());
  EXPECT_GE(title->y1, 10);
  EXPECT_LE(title->y2, 33);
  EXPECT_GT(title->y2 - title->y1, 12) << "size 3";
  EXPECT_NEAR(title->x1 + title->x2, 638, 8);
  // Lines at 50, 82, 114 and 146, each one text row high; nothing between them.
  for (int y : {50, 82, 114, 146}) {
    EXPECT_GT(CountColour(f, {6, y, 633, y + 7}, 1), 0) << y;
    EXPECT_EQ(CountColour(f, {6, y + 8, 633, std::min(y + 31, 172)}, 1), 0) << y;
  }
  // The Enter line at 210, centred.
  const auto enter = BoundsOf(f, kEnterLine, 1);
  ASSERT_TRUE(enter.has_value());
  EXPECT_GE(enter->y1, 210);
  EXPECT_LE(enter->y2, 217);
  EXPECT_NEAR(enter->x1 + enter->x2, 638, 8);
  EXPECT_TRUE(p.demo_page2_pending);
}

TEST(DemoScreen, FirstLShowsPageTwoAndStartsALine) {
  // Item 3 of the menu, then the demonstration's keys.
  Scenario s({"3", "L"});
  WaitRecorder waits(s.backend());
  s.Run();
  ASSERT_TRUE(s.script_ended);
  const Program& p = s.program();
  const test::Frame& page1 = waits.after(1).frame;
  const test::Frame& page2 = waits.after(2).frame;
  EXPECT_FALSE(p.demo_page2_pending);
  EXPECT_TRUE(p.editor.line_anchor_set);
  EXPECT_EQ(p.editor.anchor_x, 319);
  EXPECT_EQ(p.editor.anchor_y, 239);
  // Page 2 has lines at 50, 66, 98, 114 and 146: the row at 66 is new, the one at 82 gone.
  EXPECT_EQ(CountColour(page1, {6, 66, 633, 73}, 1), 0);
  EXPECT_GT(CountColour(page2, {6, 66, 633, 73}, 1), 0);
  EXPECT_EQ(CountColour(page2, {6, 82, 633, 89}, 1), 0);
  for (int y : {50, 98, 114, 146}) EXPECT_GT(CountColour(page2, {6, y, 633, y + 7}, 1), 0) << y;
  EXPECT_EQ(PixelOf(page2, 5, 100), 1);
  EXPECT_EQ(PixelOf(page2, 320, 177), 1);
  EXPECT_TRUE(SameInside(page1, page2, kEnterLine)) << "the Enter line stays";
  EXPECT_EQ(s.program().plan.next_slot, 1);
}

// The second L draws the line and keeps page 2: a line drawn among the page's own rows
// survives. Lines are never stored.
TEST(DemoScreen, LinesAreDrawnNotStored) {
  struct Case {
    const char* name;
    std::initializer_list<ScriptItem> keys;
    int y;       // of the line from x 319 to 355
    int colour;  // of its pixels afterwards
    bool page2_pending;
  };
  const Case cases[] = {
      {"L, move, L", {"L", "666", "L"}, 239, 1, false},
      {"L, move, L above the Enter line", {"8888", "L", "666", "L"}, 191, 1, false},
      {"E, move, E rubs out in colour 15", {"E", "666", "E"}, 239, 15, true},
      {"L then E rubs out", {"L", "666", "L", "444", "E", "666", "E"}, 239, 15, false},
      {"a click, then another: L twice",
       {key::Click(319, 239), key::Click(355, 239)},
       239,
       1,
       false},
      {"E, then a click ends as E", {"E", key::Click(355, 239)}, 239, 15, true},
  };
  for (const Case& c : cases) {
    Scenario s({"3"});
    s.backend().append(c.keys);
    s.Run();
    ASSERT_TRUE(s.script_ended) << c.name;
    const Program& p = s.program();
    for (int x = 321; x <= 350; x += 3)
      EXPECT_EQ(s.Pixel(x, c.y), c.colour) << c.name << " x=" << x;
    EXPECT_FALSE(p.editor.line_anchor_set) << c.name;
    EXPECT_EQ(p.demo_page2_pending, c.page2_pending) << c.name;
    EXPECT_EQ(p.gfx.colour, 1) << c.name;
    EXPECT_EQ(p.plan.next_slot, 1) << c.name;
    EXPECT_EQ(p.plan.records[1].kind, kKindEndMarker) << c.name;
  }
}

// Digits move as in the editor, the arrows (through their second codes) the same, and
// the letters H, K, M and P too; 5 goes back to the starting point.
TEST(DemoScreen, MovesAndSpeed) {
  struct Case {
    const char* name;
    std::initializer_list<ScriptItem> keys;
    int x, y, speed;
  };
  const Case cases[] = {
      {"6", {"6"}, 331, 239, 11},
      {"Right", {key::Right}, 331, 239, 11},
      {"M", {"M"}, 331, 239, 11},
      {"4", {"4"}, 307, 239, 11},
      {"Left", {key::Left}, 307, 239, 11},
      {"k", {"k"}, 307, 239, 11},
      {"8", {"8"}, 319, 227, 11},
      {"Up", {key::Up}, 319, 227, 11},
      {"2", {"2"}, 319, 251, 11},
      {"Down", {key::Down}, 319, 251, 11},
      {"p", {"p"}, 319, 251, 11},
      {"1", {"1"}, 307, 251, 11},
      {"3", {"3"}, 331, 251, 11},
      {"7", {"7"}, 307, 227, 11},
      {"9", {"9"}, 331, 227, 11},
      {"5 is the starting point", {"66", "22", "5"}, 319, 239, 11},
      {"+ then 6", {"+", "6"}, 337, 239, 17},
      {"- then 6", {"-", "6"}, 325, 239, 5},
      {"Home and other keys do nothing", {key::Home, key::PgDn, "Q", key::F1}, 319, 239, 11},
      {"pad keys with Num Lock knocked off", {key::NumLock, key::Pad6, key::Pad6}, 343, 239, 11},
      {"Shift and Right", {key::ShiftRight}, 331, 239, 11},
      {"Shift and Home", {key::ShiftHome}, 307, 227, 11},
      {"the pointer, to whole steps", {key::MoveTo(345, 300)}, 343, 299, 11},
      {"the wheel, then 6", {key::WheelUp, "6"}, 337, 239, 17},
  };
  for (const Case& c : cases) {
    Scenario s({"3"});
    s.backend().append(c.keys);
    s.Run();
    ASSERT_TRUE(s.script_ended) << c.name;
    const Program& p = s.program();
    EXPECT_EQ(p.cursor.x, c.x) << c.name;
    EXPECT_EQ(p.cursor.y, c.y) << c.name;
    EXPECT_EQ(p.cursor.speed, c.speed) << c.name;
    EXPECT_NE(p.pc.keyboard_flags & kNumLockBit, 0) << c.name << ": Num Lock kept on";
    // The mark at the cursor, its strokes toward the middle of the screen.
    const int dx = c.x <= 319 ? 6 : -6, dy = c.y <= 239 ? 6 : -6;
    EXPECT_EQ(s.Pixel(c.x + dx, c.y), 1) << c.name;
    EXPECT_EQ(s.Pixel(c.x, c.y + dy), 1) << c.name;
  }
}

TEST(DemoScreen, EscCancelsTheLineAndStays) {
  Scenario s({"3", "L", "666", key::Esc, "666", "L"});
  s.Run();
  ASSERT_TRUE(s.script_ended);
  const Program& p = s.program();
  EXPECT_TRUE(p.editor.line_anchor_set) << "the L after Esc starts a new line";
  EXPECT_EQ(p.editor.anchor_x, 391);
  EXPECT_EQ(p.pc.display_mode, DisplayMode::Graphics);
  EXPECT_GT(
      CountColour(test::Frame(p.pc.framebuffer.begin(), p.pc.framebuffer.end()), kEnterLine, 1), 0)
      << "still on the demonstration";
  EXPECT_EQ(s.Pixel(340, 239), 0) << "no line drawn";
}

// Enter leaves with the drawing area cleared; a line left started does not reach the
// editor, and nothing drawn in the demonstration is in the plan.
TEST(DemoScreen, EnterLeavesForTheSizeScreen) {
  for (ScriptItem leave : {ScriptItem(key::Enter), ScriptItem(key::Close)}) {
    Scenario s({"3", "L", "666", "L", "L"});
    s.backend().append({leave, key::Esc});
    s.Run();
    ASSERT_TRUE(s.script_ended);
    EXPECT_EQ(s.backend().keys_left(), 0u);
    const Program& p = s.program();
    EXPECT_FALSE(p.editor.line_anchor_set);
    EXPECT_EQ(p.plan.next_slot, 1);
    EXPECT_EQ(p.cursor.speed, 11);
    const test::Frame f(p.pc.framebuffer.begin(), p.pc.framebuffer.end());
    EXPECT_EQ(CountColour(f, {0, 0, 639, 230}, 1), 0) << "pages gone";
    EXPECT_EQ(s.Pixel(340, 239), 0) << "demonstration line gone";
    EXPECT_EQ(p.con.close_keys, kEditorCloseKeys);
  }
}

}  // namespace
}  // namespace rw
