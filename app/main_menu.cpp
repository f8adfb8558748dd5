// The main menu: a numbered menu over the patterned backdrop. Items 1 to 3 prepare a
// plan on the drawing screen and return to start-up, which runs the editor; printer
// setup and the menu's help come back to a freshly painted menu; Esc leaves.
#include "app/main_menu.h"

#include "app/help.h"
#include "drawing/line_types.h"
#include "files/file_screen.h"
#include "files/plan_files.h"
#include "printing/printer_setup.h"
#include "session/cursor.h"
#include "session/exit_screen.h"
#include "session/graphics_screen.h"
#include "session/plan_size.h"
#include "session/plan_view.h"
#include "textui/close_button.h"
#include "textui/dialogs.h"

namespace rw {

namespace {

constexpr const char* kMenuHelpLines[] = {
    " Item 1. Allows you to select a scale & then start a new plan.",
    " Item 2. Brings you to the File Selection Screen to load a Plan from Disk.",
    " Item 3. The Demonstration walks you through the Line Drawing Process.",
    " Item 4. Set your printer options. (this can also be done when printing)",
};

MenuItems MainMenuItems() {
  MenuItems items{};
  items[1] = "Start a NEW Plan. ";
  items[2] = "Load a Plan from DISK ";
  items[3] = "See the DEMONSTRATION Screen ";
  items[4] = "Initial Printer Setup ";
  return items;
}

// The editor starts every plan at cursor speed 11: two steps up from 0.
void RaiseSpeedTwice(Program& p) {
  SpeedUp(p);
  SpeedUp(p);
}

void NewPlan(Program& p) {
  CloseAllWindows(p.windows);
  StartGraphics(p);
  NewPlanSizeScreen(p);
  RaiseSpeedTwice(p);
}

// Leaving the file screen without a choice still starts the editor, on the empty plan.
void LoadFromDisk(Program& p) {
  CloseAllWindows(p.windows);
  FileScreen(p, FileScreenMode::Load);
  OpenChosenPlan(p);
}

void Demonstration(Program& p) {
  CloseAllWindows(p.windows);
  StartGraphics(p);
  RaiseSpeedTwice(p);
  DemoScreen(p);
  // The demonstration may leave a line started; the new plan must not inherit it.
  p.editor.line_anchor_set = false;
  NewPlanSizeScreen(p);
}

// Printer setup, then the offer to keep its choices in the program file, made only where
// the program may write there. A failed save's message would vanish under the menu at
// once, so it stays until a key is pressed.
void InitialPrinterSetup(Program& p) {
  CloseAllWindows(p.windows);
  PrinterSetup(p);
  if (DosVersionTest(p.dos)) {
    uint8_t key = 0;
    MessageBox(p.windows, key, " Make the New Settings the Default Settings?    Y or N",
               Keys({'Y', 'N'}), 10, 5);
    if (key == 'Y' && !WritePrinterSettings(p.settings, p.dos, p.con)) {
      KeyPrompt(p.con, key, AnyKey());
    }
  }
  CloseAllWindows(p.windows);
}

// The menu's help over the still-open menu windows; any key takes it away.
void MenuHelp(Program& p) {
  TextConsole& con = p.con;
  OpenWindow(p.windows, 2, 2, 78, 8, 4, 7, " Main Menu Selection ");
  for (const char* line : kMenuHelpLines) WriteLn(con, line);
  Write(con, std::string(64, ' ') + "Hit Esc");
  ReadKeyAs(con, kDialogKeys);
  CloseAllWindows(p.windows);
}

}  // namespace

void OpenChosenPlan(Program& p) {
  if (PlanFileExists(p, p.chosen_file_name)) LoadPlan(p, p.chosen_file_name);
  p.plan.plan_present = true;
  StartGraphics(p);
  RedrawPlan(p);
  LineTypeSetter(p.gfx, p.current_line_type);
  ShowSpeedPane(p);
  RaiseSpeedTwice(p);
}

void MainMenu(Program& p) {
  TextConsole& con = p.con;
  const CloseButtonAs close_button(con, kCloseAsEsc);
  for (;;) {
    ClrScr(con);
    PaintBackdrop(con);
    OpenWindow(p.windows, 5, 23, 19, 25, 1, 7, "");
    Write(con, " F-1 = Help");

    switch (NumberedMenu(p.windows, "Do you want to:", MainMenuItems(), 4, 15)) {
      case 1:
        NewPlan(p);
        return;
      case 2:
        LoadFromDisk(p);
        return;
      case 3:
        Demonstration(p);
        return;
      case 4:
        InitialPrinterSetup(p);
        break;
      case kMenuChoiceEsc:
        ExitScreen(p);
        Halt(0);
      case kMenuChoiceHelp:
        MenuHelp(p);
        break;
      default:
        break;
    }
  }
}

}  // namespace rw
