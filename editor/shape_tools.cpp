// Rectangles and stud framing, circles and ovals, and area deletion.
#include "editor/shape_tools.h"

namespace rw {

// The shape tools arrive with their own change; until then their keys do nothing.
void RectangleTool(Program&) {}
void CircleTool(Program&) {}
void AreaDeletionTool(Program&) {}

}  // namespace rw
