// The print job: the plan redrawn onto a printer page.
#pragma once

#include "core/program.h"

namespace rw {

void PrintJob(Program& p);

}  // namespace rw
