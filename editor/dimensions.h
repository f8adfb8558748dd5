// Dimension lines: the tool that places them.
#pragma once

#include "core/program.h"

namespace rw {

void DimensionTool(Program& p);

}  // namespace rw
