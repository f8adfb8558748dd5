// The help screens over the drawing.
#pragma once

#include "app/program.h"

namespace rw {

void HelpScreen(Program& p);

}  // namespace rw
