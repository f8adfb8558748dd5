// Printer setup screens and the driver table. The three choice screens share one form:
// a black screen, the help hint, a numbered menu centred on row 14, and a help window
// that any key takes away.
#include "printing/printer_setup.h"

#include <array>
#include <initializer_list>

#include "platform/graphics/graphics_device.h"
#include "textui/close_button.h"
#include "textui/dialogs.h"

namespace rw {

namespace {

struct DriverRow {
  const char* menu_line;
  const char* summary_label;
  std::string_view name;
};

// By driver setting, 1 to 3.
constexpr DriverRow kDrivers[] = {
    {"Epson/IBM 9 pin dot matrix & compatibles ", "Dot Matrix 9 pin", "EP9PIN"},
    {"Epson/IBM 24 pin dot matrix & compatibles ", "DotMatrix 24 pin", "EP24PIN"},
    {"HP LaserJet/DeskJet & compatibles ", "Laser Jet", "HPLJ2"},
};

struct PortRow {
  const char* menu_line;
  const char* summary_label;
  int mode_offset;  // bit 3 a serial port, bit 5 the second of its kind
};

constexpr PortRow kPorts[] = {
    {"Printer Port LPT 1", "Lpt 1", 0},
    {"Printer Port LPT 2", "Lpt 2", 32},
    {"Serial Printer Port COM 1", "Com 1", 8},
    {"Serial Printer Port COM 2", "Com 2", 40},
};

struct ResolutionRow {
  const char* menu_line;
  const char* label;
  double page_factor;  // a little under dpi / 64
  int base_mode;
};

constexpr ResolutionRow kResolutions[] = {
    {" 75 dpi", "75 Dpi", 1.17, 16},
    {" 150 dpi", "150 Dpi", 2.34, 18},
};

struct DotMatrixPage {
  double horizontal_page_factor, vertical_page_factor;
  int base_mode;
};

// Dots per inch / 64, landscape: 144 x 120 dpi and 180 x 180 dpi.
constexpr DotMatrixPage kDotMatrixPages[] = {{2.25, 1.875, 17}, {2.8125, 2.8125, 16}};

struct ChoiceScreenText {
  const char* title;
  std::initializer_list<const char*> items;
  int help_bottom_row;
  const char* help_title;
  std::initializer_list<const char*> help_lines;
};

const ChoiceScreenText kDriverScreen{
    "Initial Printer Setup:",
    {kDrivers[0].menu_line, kDrivers[1].menu_line, kDrivers[2].menu_line},
    7,
    " Printer selection Help",
    {" Most of the printers likely to be used with this program will",
     " be Compatible with one of the printer groups on this list.", "",
     " To find out which selection will be compatible with",
     " Your Printer, Check your printer's manual.           Hit Esc"}};

const ChoiceScreenText kPortScreen{
    "PrinterPorts: ( USUALLY LPT 1 )",
    {kPorts[0].menu_line, kPorts[1].menu_line, kPorts[2].menu_line, kPorts[3].menu_line},
    6,
    " Printer Port selection Help",
    {" The most common printer port is LPT 1.", "",
     " If you don't know which port your printer uses, check your",
     " owner's manual .......or experiment                 Hit Esc"}};

const ChoiceScreenText kResolutionScreen{
    "HP Laser Jet Modes:",
    {kResolutions[0].menu_line, kResolutions[1].menu_line},
    6,
    " Printer Resolution Help ",
    {" The fastest print mode is 75 Dpi.", "",
     " Printing at 150 Dpi is slower than 75 Dpi, but a little",
     " better quality. ...... only you can decide.           Hit Esc"}};

// The help over the still-open menu, its lines from the window's first row.
void ChoiceHelp(Program& p, const ChoiceScreenText& screen) {
  OpenWindow(p.windows, 8, 1, 72, screen.help_bottom_row, 4, 7, screen.help_title);
  size_t left = screen.help_lines.size();
  for (const char* line : screen.help_lines) {
    // No line end after the last line: it stands on the window's bottom row.
    if (--left > 0) {
      WriteLn(p.con, line);
    } else {
      Write(p.con, line);
    }
  }
  uint8_t key = 0;
  KeyPrompt(p.con, key, AnyKey());
  CloseAllWindows(p.windows);
}

// Shows the screen until an item or Esc is chosen; returns the item, 0 for Esc.
int RunChoiceScreen(Program& p, const ChoiceScreenText& screen) {
  MenuItems items{};
  int n = 0;
  for (const char* item : screen.items) items[++n] = item;
  for (;;) {
    TextBackground(p.con, 0);
    ClrScr(p.con);
    OpenWindow(p.windows, 5, 23, 19, 25, 1, 7, "");
    Write(p.con, " F-1 = Help");
    const int choice = NumberedMenu(p.windows, screen.title, items, n, 14);
    if (choice == kMenuChoiceHelp) {
      ChoiceHelp(p, screen);
      continue;
    }
    CloseAllWindows(p.windows);
    return choice == kMenuChoiceEsc ? 0 : choice;
  }
}

// True when an item was chosen (and stored in the setting).
bool ChooseInto(Program& p, const ChoiceScreenText& screen, uint8_t& setting) {
  const int choice = RunChoiceScreen(p, screen);
  if (choice != 0) setting = static_cast<uint8_t>(choice);
  return choice != 0;
}

}  // namespace

DriverChoice ChooseDriver(PrinterSettings s) {
  s = ValidPrinterSettings(s);
  DriverChoice c;
  c.driver_name = kDrivers[s.driver - 1].name;
  int base_mode = 0;
  if (s.driver == kDriverHplj2) {
    const ResolutionRow& r = kResolutions[s.resolution - 1];
    c.horizontal_page_factor = c.vertical_page_factor = r.page_factor;
    c.resolution_label = r.label;
    base_mode = r.base_mode;
  } else {
    const DotMatrixPage& page = kDotMatrixPages[s.driver - 1];
    c.horizontal_page_factor = page.horizontal_page_factor;
    c.vertical_page_factor = page.vertical_page_factor;
    base_mode = page.base_mode;
  }
  c.mode_number = base_mode + kPorts[s.port - 1].mode_offset;
  return c;
}

namespace {

bool PortChosen(Program& p) { return ChooseInto(p, kPortScreen, p.settings.printer.port); }

bool ResolutionChosen(Program& p) {
  if (!ChooseInto(p, kResolutionScreen, p.settings.printer.resolution)) return false;
  p.printer_selection.resolution_label = kResolutions[p.settings.printer.resolution - 1].label;
  return true;
}

}  // namespace

void DriverChoiceScreen(Program& p) { ChooseInto(p, kDriverScreen, p.settings.printer.driver); }

void PortChoiceScreen(Program& p) { PortChosen(p); }

void ResolutionChoiceScreen(Program& p) { ResolutionChosen(p); }

void SelectPrinterDriver(Program& p) {
  const DriverChoice c = ChooseDriver(p.settings.printer);
  PrinterSelection& sel = p.printer_selection;
  sel.driver_number = static_cast<int16_t>(InstallUserDriver(p.gfx, c.driver_name));
  if (RegisterDriver(p.gfx, PrinterDriverImage(c.driver_name)) < 0) {
    Beep(p.con);
    Halt(1);
  }
  sel.horizontal_page_factor = c.horizontal_page_factor;
  sel.vertical_page_factor = c.vertical_page_factor;
  sel.mode_number = static_cast<int16_t>(c.mode_number);
  if (!c.resolution_label.empty()) sel.resolution_label = std::string(c.resolution_label);
}

void SettingsSummary(Program& p) {
  const PrinterSettings s = ValidPrinterSettings(p.settings.printer);
  TextConsole& con = p.con;
  OpenWindow(p.windows, 10, 10, 70, 14, 4, 0, "");
  WriteAt(con, 2, 2, "Default Printer Driver:    ");
  WriteLn(con, kDrivers[s.driver - 1].summary_label);
  Write(con, " Default Printer Port  :    ");
  WriteLn(con, kPorts[s.port - 1].summary_label);
  if (s.driver == kDriverHplj2) {
    Write(con, " Printer Resolution    :   ");
    Write(con, kResolutions[s.resolution - 1].label);
  }
}

bool PrinterSetup(Program& p) {
  // Closing the window steps through the screens like Esc, keeping each setting.
  const CloseButtonAs close_button(p.con, kCloseAsEsc);
  DriverChoiceScreen(p);
  bool last_chosen = PortChosen(p);
  if (p.settings.printer.driver == kDriverHplj2) last_chosen = ResolutionChosen(p);
  SelectPrinterDriver(p);
  return last_chosen;
}

}  // namespace rw
