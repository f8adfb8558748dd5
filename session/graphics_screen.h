// The way from a text screen to the drawing screen and back: start graphics with its
// status strip, the one guard for a text screen shown from the drawing, the VGA
// requirement screen that start-up and start graphics fall back on, and the
// operating-system version test that settings write-back depends on.
#pragma once

#include <utility>

#include "core/program.h"

namespace rw {

// Opens the 640 x 480 drawing screen with its separator and status panes; the caller
// redraws the plan where it needs it.
void StartGraphics(Program& p);

// Leaves the drawing screen, runs show() for the text screens it puts up and starts
// graphics again; the caller redraws. When show() ends the program (Halt throws
// ProgramExit), the exception passes straight through: graphics is not started again
// while the program unwinds.
template <class Show>
void OnTextScreen(Program& p, Show&& show) {
  CloseGraph(p.gfx);
  std::forward<Show>(show)();
  StartGraphics(p);
}

// Explains that a 640 x 480 VGA mode is needed; Esc ends the program with exit code 1.
void VgaRequirementScreen(Program& p, int error_code);
// True from version 3.10 on: settings may be written back into the program file.
bool DosVersionTest(const Dos& d);

}  // namespace rw
