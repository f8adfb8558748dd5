// Rectangles and stud framing, circles and ovals, and area deletion: three tools that fix
// a first point with the cursor, drag a dotted outline to the second and store the
// element. Each starts with the cursor showing and ends with the drawing area cleared
// and the plan redrawn, the cursor not drawn.
#pragma once

#include "core/program.h"

namespace rw {

// Alt-R: one corner, then the opposite one; R (or Insert) stores a rectangle, F framing.
void RectangleTool(Program& p);
// Alt-C: the centre, then the rim; Enter stores an oval with the two radii.
void CircleTool(Program& p);
// Del: from the cursor to the opposite corner; Enter stores an area deletion.
void AreaDeletionTool(Program& p);

}  // namespace rw
