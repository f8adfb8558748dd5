// The program's whole state: one instance of each part, gathered in one object that
// start-up makes. Tests build a fresh Program on the headless back-end. The state of
// the screens and commands a key starts lives here; what the drawing and the text
// screens use lives with them, below.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "plan/plan_store.h"
#include "platform/backends/backend.h"
#include "platform/backends/pc.h"
#include "platform/console/text_console.h"
#include "platform/disk/dos.h"
#include "platform/graphics/graphics_device.h"
#include "settings/printer_selection.h"
#include "settings/settings_store.h"
#include "textui/key_reader.h"
#include "textui/windows.h"

namespace rw {

struct EditorState {
  Key key{};  // the last key the loop read
  int16_t anchor_x = 0, anchor_y = 0;
  bool line_anchor_set = false;
  // The line under way was started by E: a click ends it as E would.
  bool anchor_erases = false;
  bool instructions_on = true;
  // The figure insertion's choice, kept between uses: Enter outside every cell of the
  // picker takes the figure chosen last.
  int figure_index = 0;
  int figure_rotation = 1;  // 1 to 4
  bool figure_chosen = true;
  // Set while the loop waits for the next command; no window may be open then, since
  // nothing would ever close it.
  bool awaiting_command = false;
};

struct CursorState {
  int16_t x = 0, y = 0;
  int16_t speed = 0;  // extra pixels per number-pad step, 0 to 59
};

struct StartupState {
  int text_mode = kColourTextMode;
  uint8_t text_attr = 7;
  int graphics_driver = kVga;
  int graphics_mode = kVgaHi;
};

struct Program;

// The print job's flag, set only for the length of one print: the scaled-printout flag
// asks for the scaled printout's factor and caption. (The page's own print transform says
// that a page is printing.)
struct PrintState {
  bool scaled_printout = false;
  // Where a printout goes where there is no printer (the page in a browser), set by the
  // entry: the print job then asks only for the printing scale and hands the plan over
  // here, with no printer check, printer choice or calibration.
  std::function<void(Program&)> to_file;
};

struct Program {
  explicit Program(Backend& backend) {
    pc.backend = &backend;
    gfx.pc = &pc;
    con.pc = &pc;
    // The printer driver shows its progress and asks about faults on the console;
    // without it a fault would give the page up unasked.
    gfx.printer.console = &con;
  }
  Program(const Program&) = delete;
  Program& operator=(const Program&) = delete;

  Pc pc;
  GraphicsDevice gfx;
  TextConsole con;
  Dos dos;
  WindowStack windows;
  PlanStore plan;
  EditorState editor;
  CursorState cursor;
  StartupState startup;
  // What the program file held at start; the program path is the entry's to fill.
  SettingsState settings = LoadSettings();
  PrinterSelection printer_selection;
  PrintState print;
  uint8_t current_line_type = 0;
  std::string current_plan_name;  // up to 12 characters; empty: the plan has no name yet
  // The file the plan was loaded from or last saved to, as it is on disk (house.pln, not
  // its twin house.PLN); saves under the plan's name write it. Empty with the name.
  std::string plan_file;
  std::string chosen_file_name;  // what the file selection screen left

  // Help and demonstration: the demonstration's second page is shown once a run, at the
  // first L.
  bool demo_page2_pending = true;
};

}  // namespace rw
