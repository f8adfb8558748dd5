// Undo and redo: of the last element made, and of the changes to elements already made
// (moved, turned, retyped, another line type, deleted).
#pragma once

#include "core/program.h"

namespace rw {

// Alt-U: takes back the last change when nothing made since is still there, otherwise
// the last element made (UndoLastElement).
void UndoLastAction(Program& p);
// Takes the last element off the screen and the store, and keeps it for redo.
void UndoLastElement(Program& p);
// Ctrl-Y: does again what undo took last: an element put back whole and drawn as the
// redraw does, or a change made again; nothing when there is none.
void RedoLastAction(Program& p);

}  // namespace rw
