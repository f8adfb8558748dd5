// The exit screen.
#include "session/exit_screen.h"

namespace rw {

// Leaves graphics before it restores the text screen and writes the farewell; it returns, so the
// caller must end the program.
void ExitScreen(Program& p) {
  RestoreCrtMode(p.gfx);
  p.con.text_attr = p.startup.text_attr;
  for (int i = 0; i < 9; ++i) CloseWindow(p.windows);
  TextMode(p.con, p.startup.text_mode);
  GotoXY(p.con, 22, 14);
  WriteFarewell(p.con, kFarewell);
}

}  // namespace rw
