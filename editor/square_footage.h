// The square-footage tool: rectangular areas measured and totalled.
#pragma once

#include "core/program.h"

namespace rw {

void SquareFootageTool(Program& p);

}  // namespace rw
