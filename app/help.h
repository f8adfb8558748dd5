// The two graphics-mode screens that explain the program: the help screen over the
// drawing (F1 in the editor) and the demonstration reached from the main menu, a small
// sandbox that draws measured lines as the editor does without storing them.
#pragma once

#include <string_view>

#include "app/program.h"

namespace rw {

// One line of a help pane, relative to the pane's top-left corner.
struct HelpLine {
  int x, y;
  std::string_view text;
};

inline constexpr ViewPort kHelpLeftPane{5, 5, 308, 359, true};
inline constexpr ViewPort kHelpRightPane{312, 5, 634, 359, true};

// The key map laid out in two framed panes; any key puts the drawing back.
void HelpScreen(Program& p);
// Runs with the graphics screen open and the drawing area as viewport until Enter;
// returns with the drawing area cleared.
void DemoScreen(Program& p);

// The demonstration's line step: twice the height of "M" in the text style in force.
int DemoLineStep(const GraphicsDevice& g);
// The y of the "<Enter> to leave this Demo Screen" line; page 2 clears only above it.
inline constexpr int kDemoEnterLineY = 210;

}  // namespace rw
