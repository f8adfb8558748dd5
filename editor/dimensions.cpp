// Dimension lines: the tool that places them and their drawing.
#include "editor/dimensions.h"

namespace rw {

// Dimension lines arrive with their own change; until then Alt-D does nothing.
void DimensionTool(Program&) {}
void DrawDimension(Program&, int, int, int, int, int) {}

}  // namespace rw
