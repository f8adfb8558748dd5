// Figure insertion (Alt-F): the picker, then placement, where the chosen figure follows
// the cursor over the plan and TAB turns it, then the figure element stored. The picker
// itself is in picker.h.
#pragma once

#include "core/program.h"

namespace rw {

// The whole insertion, called by the editor loop with the cursor not drawn. It always
// ends with the plan redrawn and the status strip repainted.
void InsertFigure(Program& p);
// Moves the figure with the cursor until Enter (the cursor is its reference point) or Esc
// (clears the figure-chosen flag). The rotation reached is the editor's figure rotation.
void PlaceFigure(Program& p, int figure_index);
// Appends the figure element at the cursor with the current line type.
void StoreFigure(Program& p, int figure_index, int rotation);

}  // namespace rw
