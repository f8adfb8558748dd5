// Rectangles and stud framing, circles and ovals, and area deletion.
#pragma once

#include "core/program.h"

namespace rw {

void RectangleTool(Program& p);
void CircleTool(Program& p);
void AreaDeletionTool(Program& p);

}  // namespace rw
