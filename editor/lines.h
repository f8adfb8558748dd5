// Lines and erase lines between two cursor points, text typed at the cursor, and the
// messages shown when a line fills the plan store.
#pragma once

#include "core/program.h"

namespace rw {

// Draws a line in the current line type and appends it.
void AddLine(Program& p, int x1, int y1, int x2, int y2);
// Draws a line in the background colour, wiping what lies under it, and appends it.
void AddEraseLine(Program& p, int x1, int y1, int x2, int y2);
void TextEntry(Program& p);
// Leaves the graphics screen for the two limit boxes, then starts graphics and redraws.
void ShowLimitMessages(Program& p);

}  // namespace rw
