// Drawing one element record and the full redraw of the plan from the store. The screen
// is never repaired piece by piece: callers clear the drawing area and redraw.
#pragma once

#include "app/program.h"

namespace rw {

// Draws record i (1 to 700) of the plan store.
void DrawElement(Program& p, int i);
// Draws every element from record 1 to the end marker and re-establishes the next-slot
// and end-marker indices. Does not clear the area or draw the cursor.
void RedrawPlan(Program& p);

}  // namespace rw
