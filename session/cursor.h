// The cursor: its position and speed, the arrow-shaped mark drawn with exclusive-or,
// the move rules that keep it inside the drawing area, the cursor-key handler and the
// speed pane.
#pragma once

#include <cstdint>
#include <string>

#include "core/program.h"
#include "textui/key_reader.h"

namespace rw {

inline constexpr int kDrawingRight = 639;   // W: the drawing area's last column
inline constexpr int kDrawingBottom = 469;  // B: its last row
inline constexpr int kMaxCursorSpeed = 59;

enum class CursorMove : uint8_t {
  Right,
  Left,
  Up,
  Down,
  Centre,
  UpLeft,
  DownLeft,
  UpRight,
  DownRight
};

// The move rules as a pure function of a position and a speed.
void MoveCursor(CursorState& c, CursorMove move);
// Puts the cursor at the point nearest (x, y) that the number pad reaches from where it
// stands: whole steps of speed + 1 pixels along each axis, each step one the pad takes
// (ending at 2 to 638 across and 2 to 468 down; at speed 0, anywhere in the area).
// Halfway between two points the one nearer the cursor wins.
void MoveCursorToward(CursorState& c, int x, int y);
void DrawCursor(Program& p, int x, int y);
// One cursor key: a digit, + or -, Space, an arrow or page key, Shift with an arrow or
// page key (the digit of its move), or the pointer's move (the cursor follows it).
void CursorKeyHandler(Program& p, Key key);
// A one-pixel move for an arrow or page scan code (71, 72, 73, 75, 77, 79, 80, 81).
void OnePixelMove(Program& p, uint8_t scan_code);
void SpeedUp(Program& p);
void SpeedDown(Program& p);

// What the pointer means on the drawing screen and in its tools: a move carries the cursor
// (kPointerMove, for the cursor-key handler), the right button is Esc, the wheel is + and
// -; the left button is `left`, in the drawing area only.
constexpr PointerKeys DrawingPointer(Key left) {
  return {.move = kPointerMove,
          .left = left,
          .right = CharKey(ch::Esc),
          .wheel_up = CharKey('+'),
          .wheel_down = CharKey('-'),
          .press_area = {0, 0, kDrawingRight, kDrawingBottom}};
}

}  // namespace rw
