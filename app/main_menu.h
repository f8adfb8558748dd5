// The main menu over the patterned backdrop: new plan, load, demonstration, printer
// setup, help, and the way out.
#pragma once

#include "core/program.h"

namespace rw {

// Returns once one of its items has started the editor, with the graphics screen open.
void MainMenu(Program& p);
// The load's second half: the chosen file loaded (when it is there), the plan flagged as
// present and drawn on a freshly opened drawing screen, the cursor speed at 11. The
// command line's plan comes in this way too.
void OpenChosenPlan(Program& p);

}  // namespace rw
