// The program's entry and its way back to the drawing screen: the start-up sequence,
// start graphics with its status strip, the VGA requirement screen, the help pane and
// the operating-system version test.
#pragma once

#include <string>

#include "core/program.h"

namespace rw {

// Runs the program; ends only through Halt (ProgramExit).
[[noreturn]] void StartUp(Program& p);
// Runs the program as the main menu's load of this plan file (in the current directory)
// would leave it: the start-up checks, then straight into the drawing screen.
[[noreturn]] void StartUpWithPlan(Program& p, const std::string& plan_file);
// Opens the 640 x 480 drawing screen with its separator and status panes; the caller
// redraws the plan where it needs it.
void StartGraphics(Program& p);
// Explains that a 640 x 480 VGA mode is needed; Esc ends the program with exit code 1.
void VgaRequirementScreen(Program& p, int error_code);
// True from version 3.10 on: settings may be written back into the program file.
bool DosVersionTest(const Dos& d);

}  // namespace rw
