// Cursor moves, the cursor mark and the speed pane.
#include "session/cursor.h"

#include <algorithm>
#include <cstdlib>

#include "platform/console/keys.h"
#include "session/plan_view.h"

namespace rw {

namespace {

// The straight moves pull a position outside the area back to its edge; the diagonal
// ones only step when there is room.
int16_t StepUp(int v, int s, bool clamp) {
  if (v > 0) {
    --v;
  } else if (clamp) {
    v = 0;
  }
  // The first pixel is already taken; s more follow only when the result stays at 2 or above. At
  // speed 5, 8 goes to 7 and on to 2, while 7 goes to 6 and stops there.
  if (v > s + 1) v -= s;
  return static_cast<int16_t>(v);
}

int16_t StepDown(int v, int s, int limit, bool clamp) {
  if (v < limit) {
    ++v;
  } else if (clamp) {
    v = limit;
  }
  // The mirror of StepUp: the long step ends at limit - 1 at most. With limit 639 and speed 5, 632
  // goes to 633 and on to 638, while 633 gets its single pixel only.
  if (v < limit - s) v += s;
  return static_cast<int16_t>(v);
}

// The coordinate of whole steps from `from` nearest `to`, in steps the pad takes: toward
// 0 ending at `low` or above, toward `high` ending there or below; never a step away.
int16_t ReachableCoordinate(int from, int to, int step, int low, int high) {
  const int distance = std::abs(to - from);
  // With step 6, a distance of 9 gives 23 / 12 = 1 step, the halfway case going short, and a
  // distance of 10 gives 25 / 12 = 2. With step 1 it is the distance itself.
  int k = (2 * distance + step - 1) / (2 * step);  // the nearest, halfway going short
  if (to < from) k = -k;
  // Both bounds are held to their side of 0, so a cursor already past `low` or `high` stays put
  // instead of stepping away, and clamp gets its limits in order. From 20 with low 2 and step 6,
  // at most 3 steps down are left.
  const int most_down = std::min(0, -((from - low) / step));
  const int most_up = std::max(0, (high - from) / step);
  k = std::clamp(k, most_down, most_up);
  return static_cast<int16_t>(from + k * step);
}

}  // namespace

void MoveCursorToward(CursorState& c, int x, int y) {
  const int step = c.speed + 1;
  // A step of more than one pixel ends a pixel short of either edge, as the pad's do.
  const int margin = c.speed > 0 ? 2 : 0;
  const int edge_gap = c.speed > 0 ? 1 : 0;
  c.x = ReachableCoordinate(c.x, x, step, margin, kDrawingRight - edge_gap);
  c.y = ReachableCoordinate(c.y, y, step, margin, kDrawingBottom - edge_gap);
}

void MoveCursor(CursorState& c, CursorMove move) {
  const int s = c.speed;
  switch (move) {
    case CursorMove::Right:
      c.x = StepDown(c.x, s, kDrawingRight, true);
      break;
    case CursorMove::Left:
      c.x = StepUp(c.x, s, true);
      break;
    case CursorMove::Up:
      c.y = StepUp(c.y, s, true);
      break;
    case CursorMove::Down:
      c.y = StepDown(c.y, s, kDrawingBottom, true);
      break;
    case CursorMove::Centre:
      c.x = kDrawingRight / 2;
      c.y = kDrawingBottom / 2;
      break;
    case CursorMove::UpLeft:
      // Each axis decides for itself whether it has room, so at the top edge this move still
      // slides left.
      c.y = StepUp(c.y, s, false);
      c.x = StepUp(c.x, s, false);
      break;
    case CursorMove::DownLeft:
      c.x = StepUp(c.x, s, false);
      c.y = StepDown(c.y, s, kDrawingBottom, false);
      break;
    case CursorMove::UpRight:
      c.x = StepDown(c.x, s, kDrawingRight, false);
      c.y = StepUp(c.y, s, false);
      break;
    case CursorMove::DownRight:
      c.x = StepDown(c.x, s, kDrawingRight, false);
      c.y = StepDown(c.y, s, kDrawingBottom, false);
      break;
  }
}

void DrawCursor(Program& p, int x, int y) {
  GraphicsDevice& g = p.gfx;
  const int cx = GetMaxX(g) / 2;
  const int cy = GetMaxY(g) / 2;
  // The arms point toward the middle of the screen, so the mark stays on it even in a corner: at x
  // = 639 the arm runs back to 633.
  const int dx = x <= cx ? 6 : -6;
  const int dy = y <= cy ? 6 : -6;
  // Exclusive-or makes a second call at the same x and y remove the mark, so it has to be taken
  // away with the old position before the cursor moves. Copy mode is put back for ordinary
  // drawing.
  SetWriteMode(g, kXorPut);
  Line(g, x, y, x, y + dy);
  Line(g, x, y, x + dx, y);
  Line(g, x, y, x + dx, y + dy);
  SetWriteMode(g, kCopyPut);
}

void CursorKeyHandler(Program& p, Key key) {
  static constexpr CursorMove kPad[9] = {
      CursorMove::DownLeft, CursorMove::Down,   CursorMove::DownRight,
      CursorMove::Left,     CursorMove::Centre, CursorMove::Right,
      CursorMove::UpLeft,   CursorMove::Up,     CursorMove::UpRight};
  if (key == kPointerMove) {
    MoveCursorToward(p.cursor, p.con.pointer.x, p.con.pointer.y);
    return;
  }
  // Translated before the IsSpecial test, so Shift with an arrow moves at the current speed like
  // its digit instead of by one pixel.
  if (const char digit = ShiftedMoveDigit(key); digit != '\0') key = CharKey(digit);
  if (IsSpecial(key)) {
    OnePixelMove(p, KeyCode(key));
    return;
  }
  const uint8_t c = KeyCode(key);
  if (c >= '1' && c <= '9') {
    // kPad follows the number pad from its bottom row up: '7' is index 6, UpLeft.
    MoveCursor(p.cursor, kPad[c - '1']);
  } else if (c == '+') {
    SpeedUp(p);
  } else if (c == '-') {
    SpeedDown(p);
  } else if (c == ' ') {
    NextLineType(p);
  }
}

void OnePixelMove(Program& p, uint8_t scan_code) {
  const int16_t saved_speed = p.cursor.speed;
  // MoveCursor takes its step from the speed in the Program, so 0 is lent to it for one-pixel
  // steps and the saved speed goes back at the end, also for an unknown scan code.
  p.cursor.speed = 0;
  CursorState& c = p.cursor;
  switch (scan_code) {
    case scan::Up:
      MoveCursor(c, CursorMove::Up);
      break;
    case scan::Down:
      MoveCursor(c, CursorMove::Down);
      break;
    case scan::Left:
      MoveCursor(c, CursorMove::Left);
      break;
    case scan::Right:
      MoveCursor(c, CursorMove::Right);
      break;
    case scan::Home:
      // Two straight moves in place of CursorMove::UpLeft, so that each axis is also pulled back
      // inside the area.
      MoveCursor(c, CursorMove::Up);
      MoveCursor(c, CursorMove::Left);
      break;
    case scan::PgUp:
      MoveCursor(c, CursorMove::Up);
      MoveCursor(c, CursorMove::Right);
      break;
    case scan::End:
      MoveCursor(c, CursorMove::Down);
      MoveCursor(c, CursorMove::Left);
      break;
    case scan::PgDn:
      MoveCursor(c, CursorMove::Down);
      MoveCursor(c, CursorMove::Right);
      break;
    default:
      break;
  }
  p.cursor.speed = saved_speed;
}

void SpeedUp(Program& p) {
  // The speeds run 0, 5, 11, 17 and so on to 59, which makes the steps of speed + 1 pixels 1, 6,
  // 12, 18 up to 60.
  int s = p.cursor.speed == 0 ? 5 : p.cursor.speed + 6;
  if (s > kMaxCursorSpeed) s = kMaxCursorSpeed;
  p.cursor.speed = static_cast<int16_t>(s);
  ShowSpeedPane(p);
}

void SpeedDown(Program& p) {
  // Retraces the speeds of SpeedUp; from 5 it gives -1, which is held at 0.
  int s = p.cursor.speed - 6;
  if (s < 0) s = 0;
  p.cursor.speed = static_cast<int16_t>(s);
  ShowSpeedPane(p);
}

}  // namespace rw
