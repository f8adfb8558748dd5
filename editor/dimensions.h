// Dimension lines: the tool that places them and their drawing.
#pragma once

#include "app/program.h"

namespace rw {

void DimensionTool(Program& p);
// Draws a dimension element, the index-th of the store, with ticks and its label.
void DrawDimension(Program& p, int x1, int y1, int x2, int y2, int index);

}  // namespace rw
