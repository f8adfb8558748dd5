// Rectangles and stud framing, circles and ovals, and area deletion.
#pragma once

#include "app/program.h"

namespace rw {

void RectangleTool(Program& p);
void CircleTool(Program& p);
void AreaDeletionTool(Program& p);
// Draws a framing element: its outline with studs at 16-inch centres.
void DrawFraming(Program& p, int x1, int y1, int x2, int y2);

}  // namespace rw
