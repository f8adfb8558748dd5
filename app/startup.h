// The program's entry: the start-up sequence, with or without a plan to open.
#pragma once

#include <string>

#include "core/program.h"

namespace rw {

// Runs the program; ends only through Halt (ProgramExit).
[[noreturn]] void StartUp(Program& p);
// Runs the program as the main menu's load of this plan file (in the current directory)
// would leave it: the start-up checks, then straight into the drawing screen.
[[noreturn]] void StartUpWithPlan(Program& p, const std::string& plan_file);

}  // namespace rw
