// `=` while a line or a tool's second point is under way: a one-line prompt in the
// read-out pane takes a length (drawing/typed_length), and an arrow or page key ends it
// and moves the cursor that far that way, rounded to the plan's pixels.
#pragma once

#include <optional>

#include "core/program.h"
#include "textui/close_button.h"
#include "textui/key_reader.h"

namespace rw {

// The prompt keeps the number pad's digits (Num Lock on) and takes the keys as typed;
// the close button closes it as Esc does.
inline constexpr KeyRule kLengthPromptKeys{.num_lock = NumLockRule::OnBefore, .close = kCloseAsEsc};

struct CursorStep {
  int dx = 0, dy = 0;
  friend bool operator==(const CursorStep&, const CursorStep&) = default;
};
// The move a length makes with an arrow key (straight) or Home, PgUp, End, PgDn (the
// diagonals, the length measured along them); empty for any other key.
std::optional<CursorStep> TypedLengthStep(Key direction, double inches, int scale_code);

// Runs the prompt with the cursor mark hidden: Esc closes it without moving; a length
// that cannot be read, or that would take the cursor out of the drawing area, beeps and
// the prompt stays. Ends with the read-out showing.
void TypedLengthMove(Program& p);

}  // namespace rw
