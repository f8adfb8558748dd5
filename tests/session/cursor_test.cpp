// The cursor's move rules at the drawing area's edges, the keys of the cursor-key
// handler, the speed steps and the speed pane, and the exclusive-or mark.
#include "session/cursor.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "drawing/line_types.h"
#include "drawing/screen_layout.h"
#include "platform/console/keys.h"
#include "session/plan_view.h"
#include "tests/support/drawing_screen.h"

namespace rw {
namespace {

// One row of the edge table: a start, a speed and a move, with the point the cursor must end on.
// The speed is one less than the step, so speed 11 moves 12 pixels and takes x from 600 to 612.
struct MoveCase {
  const char* name;
  int x, y, speed;
  CursorMove move;
  int want_x, want_y;
};

// Each axis takes the whole step only while it ends short of the edge; otherwise it takes a single
// pixel, and at the edge it stays. From 626 a step of 12 ends on 638 and is taken, but from 627 it
// would end on 639, so the cursor goes to 628. The left side is one pixel stricter: 14 steps to 2,
// while 13, which would land on 1, goes to 12.
TEST(CursorMoves, EdgeRules) {
  // Starts outside the area tell straight moves from diagonal ones. Right from x 700 pulls the
  // cursor back to 639, but up-right leaves x at 700 and still takes its 12 pixels upward. A
  // diagonal treats its axes apart, so down-left at the bottom still moves across.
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
    // The table holds plain ints, and brace initialisation refuses to narrow them to the 16-bit
    // fields without the casts.
    CursorState s{static_cast<int16_t>(c.x), static_cast<int16_t>(c.y),
                  static_cast<int16_t>(c.speed)};
    MoveCursor(s, c.move);
    EXPECT_EQ(s.x, c.want_x) << c.name;
    EXPECT_EQ(s.y, c.want_y) << c.name;
  }
}

TEST(CursorKeys, DigitsAndShiftArrowsStepArrowsMoveOnePixelAtAnySpeed) {
  struct Case {
    const char* name;
    Key key;
    int want_x, want_y;
  };
  // Every case starts at (300, 200) with speed 11, so a stepping key changes a coordinate by 12
  // and a plain arrow by 1. The pointer at (340, 170) is 40 across, nearest to three steps, hence
  // 336; it is 30 up, exactly two and a half steps, and the tie takes the shorter way, hence 176.
  const Case cases[] = {
      {"8 up", CharKey('8'), 300, 188},
      {"2 down", CharKey('2'), 300, 212},
      {"4 left", CharKey('4'), 288, 200},
      {"6 right", CharKey('6'), 312, 200},
      {"7 up-left", CharKey('7'), 288, 188},
      {"3 down-right", CharKey('3'), 312, 212},
      {"5 centre", CharKey('5'), 319, 234},
      {"Up", ScanKey(72), 300, 199},
      {"Down", ScanKey(80), 300, 201},
      {"Left", ScanKey(75), 299, 200},
      {"Right", ScanKey(77), 301, 200},
      {"Home", ScanKey(71), 299, 199},
      {"PgUp", ScanKey(73), 301, 199},
      {"End", ScanKey(79), 299, 201},
      {"PgDn", ScanKey(81), 301, 201},
      {"0 does nothing", CharKey('0'), 300, 200},
      // Shift with the arrow and page keys steps by the speed as the digits do, and so
      // does the pointer's move, toward (340, 170).
      {"Shift Up as 8", ScanKey(scan::ShiftUp), 300, 188},
      {"Shift Down as 2", ScanKey(scan::ShiftDown), 300, 212},
      {"Shift Left as 4", ScanKey(scan::ShiftLeft), 288, 200},
      {"Shift Right as 6", ScanKey(scan::ShiftRight), 312, 200},
      {"Shift Home as 7", ScanKey(scan::ShiftHome), 288, 188},
      {"Shift PgUp as 9", ScanKey(scan::ShiftPgUp), 312, 188},
      {"Shift End as 1", ScanKey(scan::ShiftEnd), 288, 212},
      {"Shift PgDn as 3", ScanKey(scan::ShiftPgDn), 312, 212},
      {"the pointer's move", kPointerMove, 336, 176},
      {"a press is no move", kPointerPress, 300, 200},
  };
  for (const Case& c : cases) {
    // A new screen for each key keeps one case's move from becoming the next one's start.
    DrawingScreen s;
    s.p.cursor = {300, 200, 11};
    // The pointer's position is set for every key, not just the pointer's own move, so the press
    // and the digits also show that a waiting position is left alone unless the key is a move.
    s.p.con.pointer = key::Pointer(PointerAction::Move, 340, 170);
    ShowSpeedPane(s.p);
    // The pane is drawn before it is copied, so the comparison after the key is with real text.
    // None of these keys may alter the speed or redraw the pane differently.
    const auto pane = s.Region(kSpeedPane);
    CursorKeyHandler(s.p, c.key);
    EXPECT_EQ(s.p.cursor.x, c.want_x) << c.name;
    EXPECT_EQ(s.p.cursor.y, c.want_y) << c.name;
    EXPECT_EQ(s.p.cursor.speed, 11) << c.name;
    EXPECT_EQ(s.Region(kSpeedPane), pane) << c.name;
  }
}

// The pointer carries the cursor to the nearest point the pad reaches: whole steps of
// speed + 1 along each axis, a step ending one short of the far edges, never beyond.
TEST(CursorTowardPointer, NearestPointThePadReaches) {
  struct Case {
    const char* name;
    int x, y, speed, pointer_x, pointer_y, want_x, want_y;
  };
  // The distance on each axis is rounded to whole steps and then held inside the area. From 319 to
  // 400 is 81 pixels, 6.75 steps of 12, so seven steps give 403. Toward 639 the nearest count is
  // 27, but that would end on 643, so 26 steps give 631. A start already outside, such as 700, may
  // step back in but never further out.
  const Case cases[] = {
      {"speed 0: the pixel under the pointer", 319, 239, 0, 400, 17, 400, 17},
      {"speed 0: the far corner", 319, 239, 0, 639, 469, 639, 469},
      {"speed 0: held in the drawing area", 319, 239, 0, 700, 475, 639, 469},
      {"speed 0: the near corner", 319, 239, 0, -20, -3, 0, 0},
      {"speed 11: whole steps of 12", 319, 239, 11, 400, 300, 403, 299},
      {"speed 11: halfway goes short", 319, 239, 11, 325, 233, 319, 239},
      {"speed 11: past halfway a step", 319, 239, 11, 326, 232, 331, 227},
      {"speed 11: the pointer where it is", 319, 239, 11, 319, 239, 319, 239},
      {"speed 11: toward the right edge ends at 631", 319, 239, 11, 639, 239, 631, 239},
      {"speed 11: toward the top ends at 11", 319, 239, 11, 319, 0, 319, 11},
      {"speed 11: toward the bottom ends at 467", 319, 239, 11, 319, 479, 319, 467},
      {"speed 11: from 626 the step to 638 is the pad's", 626, 100, 11, 639, 100, 638, 100},
      {"speed 11: from 14 the step to 2 is the pad's", 14, 100, 11, 0, 100, 2, 100},
      {"speed 11: from 13 no whole step left", 13, 100, 11, 0, 100, 13, 100},
      {"speed 11: at the edge after a pixel move", 639, 469, 11, 700, 500, 639, 469},
      {"speed 11: beyond the right edge after text", 700, 100, 11, 639, 100, 640, 100},
      {"speed 11: beyond the edge, no step further out", 700, 100, 11, 800, 100, 700, 100},
      {"speed 59: steps of 60", 319, 239, 59, 100, 400, 79, 419},
      {"speed 5: steps of 6, each axis alone", 100, 100, 5, 104, 97, 106, 100},
  };
  for (const Case& c : cases) {
    CursorState s{static_cast<int16_t>(c.x), static_cast<int16_t>(c.y),
                  static_cast<int16_t>(c.speed)};
    MoveCursorToward(s, c.pointer_x, c.pointer_y);
    EXPECT_EQ(s.x, c.want_x) << c.name;
    EXPECT_EQ(s.y, c.want_y) << c.name;
    EXPECT_EQ(s.speed, c.speed) << c.name;
  }
}

// Mouse and keys agree: along each axis, from any start and at any speed, the point the
// pointer gives is one the pad's moves reach in whole steps, and none of those lies
// nearer the pointer.
TEST(CursorTowardPointer, AgreesWithThePadEverywhere) {
  // Five speeds, eleven starts and 95 pointer positions make 5225 combinations. The starts crowd
  // around both edges, where the one-pixel rule takes over from the whole step. Only x varies; y
  // stays at 100 for cursor and pointer alike.
  for (int speed : {0, 5, 11, 29, 59}) {
    const int step = speed + 1;
    for (int from : {0, 1, 2, 13, 14, 100, 319, 626, 627, 638, 639}) {
      // Every x the pad's 4 and 6 reach from `from` in whole steps, and `from` itself.
      std::vector<int> reached{from};
      for (CursorMove move : {CursorMove::Left, CursorMove::Right}) {
        CursorState c{static_cast<int16_t>(from), 100, static_cast<int16_t>(speed)};
        // The walk goes on while each move is exactly one step long. Near an edge the pad falls
        // back to one pixel or stands still, which ends the walk before that point is added. At
        // speed 0 the step is itself one pixel, so the walk runs right up to the edge.
        for (;;) {
          const int before = c.x;
          MoveCursor(c, move);
          if (std::abs(c.x - before) != step) break;
          reached.push_back(c.x);
        }
      }
      // The range runs past both sides of the area, so pointers outside it are tried too. A stride
      // of 7 shares no factor with the steps 6, 12, 30 and 60, which varies where the pointer
      // falls between two reachable points.
      for (int pointer = -10; pointer <= 650; pointer += 7) {
        CursorState c{static_cast<int16_t>(from), 100, static_cast<int16_t>(speed)};
        MoveCursorToward(c, pointer, 100);
        const std::string where = "speed " + std::to_string(speed) + " from " +
                                  std::to_string(from) + " pointer " + std::to_string(pointer);
        ASSERT_NE(std::ranges::find(reached, c.x), reached.end()) << where << " gave " << c.x;
        // Ties are allowed: a pointer halfway between two reachable points passes with either.
        // Which of them wins is settled by the fixed cases of the test above.
        for (int x : reached) {
          ASSERT_GE(std::abs(x - pointer), std::abs(c.x - pointer)) << where << ": " << x;
        }
      }
    }
  }
}

TEST(CursorSpeed, StepsUpAndDownWithinTheirBounds) {
  DrawingScreen s;
  // The speed starts at 0, goes to 5 and then rises by 6, so the step, speed + 1, is always a
  // multiple of 6 once the first plus is taken. The repeated 59 is the upper bound holding.
  const int ups[] = {5, 11, 17, 23, 29, 35, 41, 47, 53, 59, 59};
  for (int want : ups) {
    CursorKeyHandler(s.p, CharKey('+'));
    EXPECT_EQ(s.p.cursor.speed, want);
  }
  // The same screen carries on from 59, so the first minus must give 53. From 5 the speed drops to
  // 0 rather than to -1, and a further minus leaves it there.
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
  // At speed 0 the pane gives one pixel in inches, which equals the scale code. Otherwise it gives
  // (speed + 1) * scale code / 12 feet: speed 5 at scale 3 is 6 * 3 / 12 = 1.5 ft. The number is
  // padded to four characters, and 195.0 simply runs wider.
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
  // The last point mixes the two directions: x 319 still counts as the left half, so its stroke
  // goes right, while y 300 is below the middle, so the other goes up.
  for (const Case& c : {Case{100, 100, 6, 6}, Case{600, 400, -6, -6}, Case{319, 300, 6, -6}}) {
    DrawingScreen s;
    DrawCursor(s.p, c.x, c.y);
    EXPECT_EQ(s.Pixel(c.x, c.y + c.dy), kDrawingColour) << c.x << "," << c.y;
    EXPECT_EQ(s.Pixel(c.x + c.dx, c.y), kDrawingColour) << c.x << "," << c.y;
    EXPECT_EQ(s.Pixel(c.x + c.dx, c.y + c.dy), kDrawingColour) << c.x << "," << c.y;
    // The same distance on the opposite side must be blank, which rules out a symmetrical cross.
    EXPECT_EQ(s.Pixel(c.x - c.dx, c.y), 0) << c.x << "," << c.y;
    EXPECT_EQ(s.Pixel(c.x, c.y - c.dy), 0) << c.x << "," << c.y;
  }
}

TEST(CursorMark, DrawnTwiceLeavesTheScreenAsItWas) {
  DrawingScreen s;
  // Both lines run through the area the mark covers from (100, 100), so it has to invert lit
  // pixels as well as blank ones and then bring both back.
  Line(s.p.gfx, 90, 103, 120, 103);
  Line(s.p.gfx, 103, 90, 103, 120);
  const auto before = s.Region(kDrawingArea);
  for (int line_type = 0; line_type < 3; ++line_type) {
    LineTypeSetter(s.p.gfx, line_type);
    DrawCursor(s.p, 100, 100);
    // Without this check a mark that drew nothing would pass the restore test below. One copy of
    // the area serves all three line types, because each pair of draws must return the screen to
    // it.
    EXPECT_NE(s.Region(kDrawingArea), before) << "type " << line_type;
    DrawCursor(s.p, 100, 100);
    EXPECT_EQ(s.Region(kDrawingArea), before) << "type " << line_type;
  }
}

}  // namespace
}  // namespace rw
