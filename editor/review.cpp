// The plan review arrives with its own change; until then it ends as every tool ends,
// with the plan drawn again on a cleared drawing area.
#include "editor/review.h"

#include "editor/plan_view.h"

namespace rw {

void PlanReview(Program& p) { ClearAndRedraw(p); }

}  // namespace rw
