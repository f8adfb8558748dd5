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
void DrawCursor(Program& p, int x, int y);
// One cursor key: a digit, + or -, Space, or an arrow or page key.
void CursorKeyHandler(Program& p, Key key);
// A one-pixel move for an arrow or page scan code (71, 72, 73, 75, 77, 79, 80, 81).
void OnePixelMove(Program& p, uint8_t scan_code);
void SpeedUp(Program& p);
void SpeedDown(Program& p);

}  // namespace rw
