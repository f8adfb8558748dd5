// Alt-M: select and move. The element nearest the cursor is highlighted, Tab and
// Shift-Tab stepping to the next farther and the next nearer one and the cursor keys
// choosing again from where the cursor goes; Space gives it the next line type, Ins types
// a text again, Del deletes it. Enter takes it: the cursor carries it, Tab turns a
// figure, Enter puts it down in its own slot and Esc leaves it where it was. Every change
// is kept for undo.
#pragma once

#include <cstdint>
#include <optional>

#include "core/program.h"

namespace rw {

// Called by the editor loop with the cursor mark hidden; returns with it hidden and the
// plan redrawn. Beeps when no element can be reached.
void MoveTool(Program& p);

// The line type after an element's own in the order Space gives them: solid thin, solid
// thick, dotted; empty for a kind that is drawn without one of its own.
std::optional<uint16_t> NextElementLineType(const ElementRecord& e);

}  // namespace rw
