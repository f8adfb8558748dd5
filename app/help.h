// The two graphics-mode screens that explain the program: the help screen over the
// drawing (F1 in the editor) and the demonstration reached from the main menu, a small
// sandbox that draws measured lines as the editor does without storing them. The help's
// lines about commands stand in the editor's command table, each with its command.
#pragma once

#include <cstdint>
#include <string_view>

#include "core/program.h"
#include "session/cursor.h"
#include "textui/close_button.h"
#include "textui/key_reader.h"

namespace rw {

// The help screen's two panes: the edit commands on the left, the file commands on the
// right.
enum class HelpPane : uint8_t { Edit, File };

// One line of the help screen, relative to its pane's top-left corner; no text, no line.
struct HelpLine {
  HelpPane pane = HelpPane::Edit;
  int x = 0, y = 0;
  std::string_view text;
};

// Any key takes the help away, the close button too.
inline constexpr KeyRule kHelpKeys{.upper_case = true, .close = kCloseAsEsc};
// The demonstration reads as the editor does, and the close button leaves it as Enter.
inline constexpr KeyRule kDemoKeys{.upper_case = true,
                                   .num_lock = NumLockRule::OnAfter,
                                   .close = kCloseAsEnter,
                                   .shifted_moves = true,
                                   .pointer = DrawingPointer(kPointerPress)};

// The key map laid out in two framed panes; any key puts the drawing back.
void HelpScreen(Program& p);
// Runs with the graphics screen open and the drawing area as viewport until Enter;
// returns with the drawing area cleared.
void DemoScreen(Program& p);

}  // namespace rw
