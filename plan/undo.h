// Undo of the last element made.
#pragma once

#include "app/program.h"

namespace rw {

void UndoLastElement(Program& p);

}  // namespace rw
