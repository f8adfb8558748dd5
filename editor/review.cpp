// The plan review arrives with its own change; until then it shows the plan again.
#include "editor/review.h"

namespace rw {

void PlanReview(Program&) {}

}  // namespace rw
