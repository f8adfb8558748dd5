// The main menu over the patterned backdrop: new plan, load, demonstration, printer
// setup, help, and the way out.
#pragma once

#include "core/program.h"

namespace rw {

// Returns once one of its items has started the editor, with the graphics screen open.
void MainMenu(Program& p);

}  // namespace rw
