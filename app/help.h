// The two graphics-mode screens that explain the program: the help screen over the
// drawing (F1 in the editor) and the demonstration reached from the main menu, a small
// sandbox that draws measured lines as the editor does without storing them.
#pragma once

#include "core/program.h"
#include "textui/close_button.h"
#include "textui/key_reader.h"

namespace rw {

// Any key takes the help away, the close button too.
inline constexpr KeyRule kHelpKeys{.upper_case = true, .close = kCloseAsEsc};
// The demonstration reads as the editor does, and the close button leaves it as Enter.
inline constexpr KeyRule kDemoKeys{
    .upper_case = true, .num_lock = NumLockRule::OnAfter, .close = kCloseAsEnter};

// The key map laid out in two framed panes; any key puts the drawing back.
void HelpScreen(Program& p);
// Runs with the graphics screen open and the drawing area as viewport until Enter;
// returns with the drawing area cleared.
void DemoScreen(Program& p);

}  // namespace rw
