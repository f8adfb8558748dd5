// Drawing of the furniture and fixture figures in their four rotations.
#pragma once

#include "drawing/element_drawer.h"

namespace rw {

// Draws figure index 0 to 20 in rotation 1 to 4 at a point, at the plan's scale.
void DrawFigure(const Pen& pen, int x, int y, int figure_index, int rotation,
                const ScaleState& scale);

}  // namespace rw
