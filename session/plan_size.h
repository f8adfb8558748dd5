// The new-plan size screen: the scale code of a new plan chosen with + and -.
#pragma once

#include "core/program.h"

namespace rw {

// Asks for the scale code of a new plan with + and -, Enter and Esc; runs with the drawing
// area cleared and leaves it cleared, the scale applied and the speed pane shown.
void NewPlanSizeScreen(Program& p);

}  // namespace rw
