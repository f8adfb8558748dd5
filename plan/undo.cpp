// Undo of the last element made.
#include "plan/undo.h"

namespace rw {

// Arrives with the redraw; until then Alt-U does nothing.
void UndoLastElement(Program&) {}

}  // namespace rw
