// The plan review: the plan replayed element by element, with elements taken out.
#pragma once

#include "core/program.h"

namespace rw {

void PlanReview(Program& p);

}  // namespace rw
