// The figure picker and the placement of a chosen figure.
#pragma once

#include "app/program.h"

namespace rw {

void InsertFigure(Program& p);

}  // namespace rw
