// The measured-line read-out: the distance from the line anchor in feet and inches.
#pragma once

#include "app/program.h"

namespace rw {

void ShowReadout(Program& p);
void ClearReadout(Program& p);

}  // namespace rw
