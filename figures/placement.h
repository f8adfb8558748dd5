// The figure picker and the placement of a chosen figure.
#pragma once

#include "core/program.h"

namespace rw {

void InsertFigure(Program& p);

}  // namespace rw
