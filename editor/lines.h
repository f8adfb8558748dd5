// Lines and erase lines between two cursor points, text typed at the cursor, and the
// messages shown when a line fills the plan store.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "core/program.h"

namespace rw {

// Draws a line in the current line type and appends it.
void AddLine(Program& p, int x1, int y1, int x2, int y2);
// Draws a line in the background colour, wiping what lies under it, and appends it.
void AddEraseLine(Program& p, int x1, int y1, int x2, int y2);
// Ins: a text typed at the cursor and stored; the cursor moves on past it.
void TextEntry(Program& p);
// Reads a text typed at (x, y) until Enter, each character drawn as it comes, an "M"
// apart; Backspace wipes the last one.
std::string TypeText(Program& p, int x, int y);
// Where a text drawn from x ends, in the small font: past the text by the width of an
// "M", so that the next text or line can start there.
int16_t TextEndX(GraphicsDevice& g, int x, std::string_view text);
// Appends a text element from (x, y) in the current line type; returns where it ends.
int16_t AddText(Program& p, int x, int y, std::string_view text);
// Leaves the graphics screen for the two limit boxes, then starts graphics and redraws.
void ShowLimitMessages(Program& p);

}  // namespace rw
