// The cursor's move rules at the drawing area's edges and the speed steps.
#include "editor/cursor.h"

#include <gtest/gtest.h>

namespace rw {
namespace {

struct MoveCase {
  const char* name;
  int x, y, speed;
  CursorMove move;
  int want_x, want_y;
};

// A full step is speed + 1 pixels, so speed 11 takes 600 to 612. A step that would come too near
// an edge shrinks to one pixel: 627 goes to 628 although 639 is still on the screen, and 14 goes
// left to 2 but 13 only to 12. Each axis is judged alone, so down-right from (100, 465) gives
// (112, 466).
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
  };
  for (const MoveCase& c : cases) {
    // A fresh state for each row keeps the rows independent; the casts are needed because braces
    // refuse to narrow int.
    CursorState s{static_cast<int16_t>(c.x), static_cast<int16_t>(c.y),
                  static_cast<int16_t>(c.speed)};
    MoveCursor(s, c.move);
    EXPECT_EQ(s.x, c.want_x) << c.name;
    EXPECT_EQ(s.y, c.want_y) << c.name;
  }
}

}  // namespace
}  // namespace rw
