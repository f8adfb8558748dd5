// Stud framing: a wall's outline with studs at 16-inch centres.
#pragma once

#include "drawing/element_drawer.h"

namespace rw {

// Draws a framing element between two corners (already in device pixels when printing).
void DrawFraming(const Pen& pen, int x1, int y1, int x2, int y2, const ScaleState& scale);

}  // namespace rw
