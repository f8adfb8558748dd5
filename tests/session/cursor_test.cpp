// The cursor's move rules at the drawing area's edges, the keys of the cursor-key
// handler, the speed steps and the speed pane, and the exclusive-or mark.
#include "session/cursor.h"

#include <gtest/gtest.h>

#include "drawing/line_types.h"
#include "drawing/screen_layout.h"
#include "session/plan_view.h"
#include "tests/support/drawing_screen.h"

namespace rw {
namespace {

struct MoveCase {
  const char* name;
  int x, y, speed;
  CursorMove move;
  int want_x, want_y;
};

TEST(CursorMoves, EdgeRules) {
  const MoveCase cases[] = {
      {"right mid", 600, 100, 11, CursorMove::Right, 612, 100},
      {"right near edge takes one pixel", 627, 100, 11, CursorMove::Right, 628, 100},
      {"right at edge stays", 639, 100, 11, CursorMove::Right, 639, 100},
      {"right beyond edge pulled back", 700, 100, 11, CursorMove::Right, 639, 100},
      {"left at 13", 13, 100, 11, CursorMove::Left, 12, 100},
      {"left at 14", 14, 100, 11, CursorMove::Left, 2, 100},
      {"left at 0 stays", 0, 100, 11, CursorMove::Left, 0, 100},
      {"down at bottom stays", 100, 469, 11, CursorMove::Down, 100, 469},
      {"down-right near bottom", 100, 465, 11, CursorMove::DownRight, 112, 466},
      {"up-right beyond right edge not pulled back", 700, 100, 11, CursorMove::UpRight, 700, 88},
      {"up-left at origin stays", 0, 0, 11, CursorMove::UpLeft, 0, 0},
      {"centre", 5, 5, 11, CursorMove::Centre, 319, 234},
      {"speed 0 moves one pixel", 100, 100, 0, CursorMove::Up, 100, 99},
      {"right at 638 reaches the edge", 638, 100, 11, CursorMove::Right, 639, 100},
      {"up at 1 reaches the edge", 100, 1, 11, CursorMove::Up, 100, 0},
      {"up-left both near the edge", 13, 13, 11, CursorMove::UpLeft, 12, 12},
      {"down-left at the bottom moves only across", 600, 469, 11, CursorMove::DownLeft, 588, 469},
      {"down beyond bottom pulled back", 100, 500, 11, CursorMove::Down, 100, 469},
      {"down-right beyond bottom not pulled back", 100, 500, 11, CursorMove::DownRight, 112, 500},
  };
  for (const MoveCase& c : cases) {
    CursorState s{static_cast<int16_t>(c.x), static_cast<int16_t>(c.y),
                  static_cast<int16_t>(c.speed)};
    MoveCursor(s, c.move);
    EXPECT_EQ(s.x, c.want_x) << c.name;
    EXPECT_EQ(s.y, c.want_y) << c.name;
  }
}

TEST(CursorKeys, DigitsStepAndArrowsMoveOnePixelAtAnySpeed) {
  struct Case {
    const char* name;
    Key key;
    int want_x, want_y;
  };
  const Case cases[] = {
      {"8 up", CharKey('8'), 300, 188},      {"2 down", CharKey('2'), 300, 212},
      {"4 left", CharKey('4'), 288, 200},    {"6 right", CharKey('6'), 312, 200},
      {"7 up-left", CharKey('7'), 288, 188}, {"3 down-right", CharKey('3'), 312, 212},
      {"5 centre", CharKey('5'), 319, 234},  {"Up", ScanKey(72), 300, 199},
      {"Down", ScanKey(80), 300, 201},       {"Left", ScanKey(75), 299, 200},
      {"Right", ScanKey(77), 301, 200},      {"Home", ScanKey(71), 299, 199},
      {"PgUp", ScanKey(73), 301, 199},       {"End", ScanKey(79), 299, 201},
      {"PgDn", ScanKey(81), 301, 201},       {"0 does nothing", CharKey('0'), 300, 200},
  };
  for (const Case& c : cases) {
    DrawingScreen s;
    s.p.cursor = {300, 200, 11};
    ShowSpeedPane(s.p);
    const auto pane = s.Region(kSpeedPane);
    CursorKeyHandler(s.p, c.key);
    EXPECT_EQ(s.p.cursor.x, c.want_x) << c.name;
    EXPECT_EQ(s.p.cursor.y, c.want_y) << c.name;
    EXPECT_EQ(s.p.cursor.speed, 11) << c.name;
    EXPECT_EQ(s.Region(kSpeedPane), pane) << c.name;
  }
}

TEST(CursorSpeed, StepsUpAndDownWithinTheirBounds) {
  DrawingScreen s;
  const int ups[] = {5, 11, 17, 23, 29, 35, 41, 47, 53, 59, 59};
  for (int want : ups) {
    CursorKeyHandler(s.p, CharKey('+'));
    EXPECT_EQ(s.p.cursor.speed, want);
  }
  const int downs[] = {53, 47, 41, 35, 29, 23, 17, 11, 5, 0, 0};
  for (int want : downs) {
    CursorKeyHandler(s.p, CharKey('-'));
    EXPECT_EQ(s.p.cursor.speed, want);
  }
}

TEST(CursorSpeed, PaneText) {
  struct Case {
    int scale_code, speed;
    const char* want;
  };
  const Case cases[] = {
      {1, 0, "Speed 1 in"},       {1, 5, "Speed  0.5 ft"}, {1, 11, "Speed  1.0 ft"},
      {1, 59, "Speed  5.0 ft"},   {3, 0, "Speed 3 in"},    {3, 5, "Speed  1.5 ft"},
      {39, 59, "Speed 195.0 ft"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(SpeedPaneText(c.scale_code, c.speed), c.want)
        << "scale=" << c.scale_code << " speed=" << c.speed;
  }
}

// The mark's strokes point toward the middle of the screen: right and down from the
// top-left quarter, left and up from the bottom-right one.
TEST(CursorMark, PointsTowardTheMiddle) {
  struct Case {
    int x, y, dx, dy;
  };
  for (const Case& c : {Case{100, 100, 6, 6}, Case{600, 400, -6, -6}, Case{319, 300, 6, -6}}) {
    DrawingScreen s;
    DrawCursor(s.p, c.x, c.y);
    EXPECT_EQ(s.Pixel(c.x, c.y + c.dy), kDrawingColour) << c.x << "," << c.y;
    EXPECT_EQ(s.Pixel(c.x + c.dx, c.y), kDrawingColour) << c.x << "," << c.y;
    EXPECT_EQ(s.Pixel(c.x + c.dx, c.y + c.dy), kDrawingColour) << c.x << "," << c.y;
    EXPECT_EQ(s.Pixel(c.x - c.dx, c.y), 0) << c.x << "," << c.y;
    EXPECT_EQ(s.Pixel(c.x, c.y - c.dy), 0) << c.x << "," << c.y;
  }
}

TEST(CursorMark, DrawnTwiceLeavesTheScreenAsItWas) {
  DrawingScreen s;
  Line(s.p.gfx, 90, 103, 120, 103);
  Line(s.p.gfx, 103, 90, 103, 120);
  const auto before = s.Region(kDrawingArea);
  for (int line_type = 0; line_type < 3; ++line_type) {
    LineTypeSetter(s.p.gfx, line_type);
    DrawCursor(s.p, 100, 100);
    EXPECT_NE(s.Region(kDrawingArea), before) << "type " << line_type;
    DrawCursor(s.p, 100, 100);
    EXPECT_EQ(s.Region(kDrawingArea), before) << "type " << line_type;
  }
}

}  // namespace
}  // namespace rw
