// Start-up, start graphics and the display check.
#include "app/startup.h"

#include "app/editor_loop.h"
#include "app/main_menu.h"
#include "drawing/line_types.h"
#include "drawing/status_panes.h"
#include "platform/console/keys.h"
#include "session/cursor.h"
#include "session/exit_screen.h"
#include "session/graphics_screen.h"
#include "textui/close_button.h"
#include "textui/dialogs.h"
#include "textui/key_reader.h"

namespace rw {

namespace {

// Everything start-up does before the main menu.
void PrepareStart(Program& p) {
  InitWindows(p.windows, p.con);
  p.startup.text_mode = p.con.last_mode;
  p.startup.text_attr = p.con.text_attr;

  int driver = kDetect;
  int mode = 0;
  DetectGraph(p.gfx, driver, mode);
  p.startup.graphics_driver = driver;
  p.startup.graphics_mode = mode;
  if (driver != kVga || mode != kVgaHi) VgaRequirementScreen(p, GraphResult(p.gfx));

  ClearPlan(p.plan, 1);
  NumLockOn(p.con);
}

}  // namespace

void StartUp(Program& p) {
  PrepareStart(p);
  MainMenu(p);
  EditorLoop(p);
}

void StartUpWithPlan(Program& p, const std::string& plan_file) {
  PrepareStart(p);
  p.chosen_file_name = plan_file;
  {
    // As in the main menu, whose load this is: a close request counts as Esc meanwhile.
    const CloseButtonAs close_button(p.con, kCloseAsEsc);
    OpenChosenPlan(p);
  }
  EditorLoop(p);
}

}  // namespace rw
