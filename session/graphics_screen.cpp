// Start graphics and the display check.
#include "session/graphics_screen.h"

#include "drawing/line_types.h"
#include "drawing/status_panes.h"
#include "platform/console/keys.h"
#include "session/exit_screen.h"
#include "textui/dialogs.h"

namespace rw {

// Brings up the drawing screen, and stands behind the notice for a display that cannot show it.
// Fonts and driver are registered before graphics starts, and a refused one ends the program with
// exit code 1. The driver and mode asked for are kept in p.startup, where the notice reads them
// when graphics fails to start.
void StartGraphics(Program& p) {
  GraphicsDevice& g = p.gfx;
  if (RegisterFont(g, SmallFontImage()) < 0 || RegisterFont(g, TriplexFontImage()) < 0 ||
      RegisterDriver(g, ScreenDriverImage()) < 0) {
    Halt(1);
  }
  p.startup.graphics_driver = kVga;
  p.startup.graphics_mode = kVgaHi;
  InitGraph(g, p.startup.graphics_driver, p.startup.graphics_mode, "");
  const int result = GraphResult(g);
  if (result != kGraphOk) VgaRequirementScreen(p, result);

  LayOutDrawingScreen(g, HeaderScaleCode(p.plan), p.cursor.speed);
  // OnTextScreen comes through here too, so a line type chosen before a text screen is back to
  // solid thin after it.
  p.current_line_type = kLineSolidThin;
}

void VgaRequirementScreen(Program& p, int error_code) {
  TextConsole& con = p.con;
  PaintBackdrop(con);
  WriteAt(con, 20, 11, " This program requires a 640x480 VGA mode ");
  WriteAt(con, 10, 16, " The detected Video Graphics Driver is: ");
  Write(con, static_cast<long>(p.startup.graphics_driver));
  if (p.startup.graphics_driver == kVga) {
    Write(con, "... GraphMode is: ");
    Write(con, static_cast<long>(p.startup.graphics_mode));
  }
  WriteAt(con, 20, 23, " Esc returns to DOS.....Enter to Continue ");
  // Code 0 means there is no graphics error to explain, and the line is left out.
  if (error_code != 0) {
    WriteAt(con, 30, 21, GraphErrorMsg(error_code));
  }
  uint8_t key = 0;
  KeyPrompt(con, key, Keys({ch::Enter, ch::Esc}));
  if (key == ch::Esc) {
    ExitScreen(p);
    Halt(1);
  }
}

bool DosVersionTest(const Dos& d) {
  const int major = DosVersionMajor(d);
  const int minor = DosVersionMinor(d);
  // Version 3.10 is major 3, minor 10; 4.0 passes on its major number alone, although its minor is
  // 0.
  return major > 3 || (major == 3 && minor >= 10);
}

}  // namespace rw
