// The one way out: the display handed back as the program found it, and a farewell.
#pragma once

#include "core/program.h"

namespace rw {

inline constexpr const char* kFarewell = "Thank you for using Roomwise";

void ExitScreen(Program& p);

}  // namespace rw
