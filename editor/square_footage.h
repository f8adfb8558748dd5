// The square-footage tool: rectangular areas measured and totalled.
#pragma once

#include "app/program.h"

namespace rw {

void SquareFootageTool(Program& p);

}  // namespace rw
