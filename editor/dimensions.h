// Dimension lines: the tool that places their two ends. The drawing itself, with ticks
// and the feet-and-inches label, is drawing/dimension_drawing.
#pragma once

#include "core/program.h"

namespace rw {

// Alt-D: the start, then the end; stored only when at least two feet long in one
// direction. Starts with the cursor showing, ends with the plan redrawn without it.
void DimensionTool(Program& p);
// Whether a dimension between two points is long enough to store: two feet or more
// across or down at the plan's scale.
bool DimensionLongEnough(int x1, int y1, int x2, int y2, int scale_code);

}  // namespace rw
