// Dimension lines as drawn: a line with end ticks and its length in a gap.
#pragma once

#include "drawing/element_drawer.h"

namespace rw {

// Draws a dimension element, the index-th of the store, with ticks and its label.
void DrawDimension(const Pen& pen, int x1, int y1, int x2, int y2, int index,
                   const ScaleState& scale);

}  // namespace rw
