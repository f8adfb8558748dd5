// The way from a text screen to the drawing screen and back: start graphics with its
// status strip, the VGA requirement screen that start-up and start graphics fall back
// on, and the operating-system version test that settings write-back depends on.
#pragma once

#include "core/program.h"

namespace rw {

// Opens the 640 x 480 drawing screen with its separator and status panes; the caller
// redraws the plan where it needs it.
void StartGraphics(Program& p);
// Explains that a 640 x 480 VGA mode is needed; Esc ends the program with exit code 1.
void VgaRequirementScreen(Program& p, int error_code);
// True from version 3.10 on: settings may be written back into the program file.
bool DosVersionTest(const Dos& d);

}  // namespace rw
