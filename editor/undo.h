// Undo of the last element made, and redo of what undo took.
#pragma once

#include "core/program.h"

namespace rw {

// Takes the last element off the screen and the store, and keeps it for redo.
void UndoLastElement(Program& p);
// Puts back the element undo took last, whole, and draws it as the redraw does; nothing
// when there is none.
void RedoLastElement(Program& p);

}  // namespace rw
