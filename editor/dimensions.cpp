// Dimension lines: the tool that places them.
#include "editor/dimensions.h"

namespace rw {

// Dimension lines arrive with their own change; until then Alt-D does nothing.
void DimensionTool(Program&) {}

}  // namespace rw
