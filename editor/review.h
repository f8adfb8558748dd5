// The plan review: the plan replayed element by element, with elements taken out.
#pragma once

#include "core/program.h"
#include "textui/close_button.h"
#include "textui/key_reader.h"

namespace rw {

// The review reads as the dialogs do, and the close button leaves it as Esc does.
inline constexpr KeyRule kReviewKeys{.upper_case = true, .close = kCloseAsEsc};

void PlanReview(Program& p);

}  // namespace rw
