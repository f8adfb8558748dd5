// Undo of the last element made.
#pragma once

#include "core/program.h"

namespace rw {

void UndoLastElement(Program& p);

}  // namespace rw
