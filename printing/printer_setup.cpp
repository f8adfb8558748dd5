// Printer setup screens, reading the printer models (settings/printer_models.h) and the
// port table. The three choice screens share one form:
// a black screen, the help hint, a numbered menu centred on row 14, and a help window
// that any key takes away.
#include "printing/printer_setup.h"

#include <initializer_list>
#include <span>

#include "platform/graphics/graphics_device.h"
#include "settings/printer_models.h"
#include "textui/close_button.h"
#include "textui/dialogs.h"

namespace rw {

namespace {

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

struct ChoiceScreenText {
  const char* title;
  int help_bottom_row;
  const char* help_title;
  std::initializer_list<const char*> help_lines;
};

const ChoiceScreenText kDriverScreen{
    "Initial Printer Setup:",
    7,
    " Printer selection Help",
    {" Most of the printers likely to be used with this program will",
     " be Compatible with one of the printer groups on this list.", "",
     " To find out which selection will be compatible with",
     " Your Printer, Check your printer's manual.           Hit Esc"}};

const ChoiceScreenText kPortScreen{
    "PrinterPorts: ( USUALLY LPT 1 )",
    6,
    " Printer Port selection Help",
    {" The most common printer port is LPT 1.", "",
     " If you don't know which port your printer uses, check your",
     " owner's manual .......or experiment                 Hit Esc"}};

const ChoiceScreenText kResolutionScreen{
    "HP Laser Jet Modes:",
    6,
    " Printer Resolution Help ",
    {" The fastest print mode is 75 Dpi.", "",
     " Printing at 150 Dpi is slower than 75 Dpi, but a little",
     " better quality. ...... only you can decide.           Hit Esc"}};

// The help over the still-open menu, its lines from the window's first row.
void ChoiceHelp(Program& p, const ChoiceScreenText& screen) {
  OpenWindow(p.windows, 8, 1, 72, screen.help_bottom_row, 4, 7, screen.help_title);
  WriteLines(p.con, {screen.help_lines.begin(), screen.help_lines.size()});
  uint8_t key = 0;
  KeyPrompt(p.con, key, AnyKey());
  CloseAllWindows(p.windows);
}

// Shows the screen with items 1 to n until an item or Esc is chosen; returns the item,
// 0 for Esc.
int RunChoiceScreen(Program& p, const ChoiceScreenText& screen, const MenuItems& items, int n) {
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

// Items 1, 2, ...: the rows' menu lines, in order.
template <typename Row, typename Line>
MenuItems MenuLines(std::span<const Row> rows, Line Row::*menu_line) {
  MenuItems items{};
  for (size_t i = 0; i < rows.size(); ++i) items[i + 1] = rows[i].*menu_line;
  return items;
}

void DriverChoiceScreen(Program& p) {
  const std::span<const PrinterModel> models = PrinterModels();
  const int item = RunChoiceScreen(p, kDriverScreen, MenuLines(models, &PrinterModel::menu_line),
                                   static_cast<int>(models.size()));
  if (item != 0) p.settings.printer.driver = models[item - 1].setting;
}

bool PortChosen(Program& p) {
  const std::span<const PortRow> ports = kPorts;
  const int item = RunChoiceScreen(p, kPortScreen, MenuLines(ports, &PortRow::menu_line),
                                   static_cast<int>(ports.size()));
  if (item != 0) p.settings.printer.port = static_cast<uint8_t>(item);
  return item != 0;
}

// The resolution setting is the number of the model's mode.
bool ResolutionChosen(Program& p) {
  const PrinterModel& model = PrinterModelOf(p.settings.printer.driver);
  const int item =
      RunChoiceScreen(p, kResolutionScreen, MenuLines(model.modes, &PrinterModelMode::menu_line),
                      static_cast<int>(model.modes.size()));
  if (item == 0) return false;
  p.settings.printer.resolution = static_cast<uint8_t>(item);
  p.printer_selection.resolution_label = model.modes[item - 1].label;
  return true;
}

}  // namespace

void SelectPrinterDriver(Program& p) {
  const PrinterSettings s = ValidPrinterSettings(p.settings.printer);
  const PrinterModel& model = PrinterModelOf(s.driver);
  const PrinterModelMode& mode = PrinterModeOf(model, s.resolution);
  PrinterSelection& sel = p.printer_selection;
  sel.driver_number = static_cast<int16_t>(InstallUserDriver(p.gfx, model.driver->name));
  if (RegisterDriver(p.gfx, PrinterDriverImage(model.driver->name)) < 0) {
    Beep(p.con);
    Halt(1);
  }
  const PageFactors factors = ModePageFactors(model, mode);
  sel.horizontal_page_factor = factors.horizontal;
  sel.vertical_page_factor = factors.vertical;
  sel.mode_number = static_cast<int16_t>(mode.base_mode + kPorts[s.port - 1].mode_offset);
  // A model of one mode has no label and leaves the one before.
  if (!mode.label.empty()) sel.resolution_label = std::string(mode.label);
}

void SettingsSummary(Program& p) {
  const PrinterSettings s = ValidPrinterSettings(p.settings.printer);
  const PrinterModel& model = PrinterModelOf(s.driver);
  TextConsole& con = p.con;
  OpenWindow(p.windows, 10, 10, 70, 14, 4, 0, "");
  WriteAt(con, 2, 2, "Default Printer Driver:    ");
  WriteLn(con, model.summary_label);
  Write(con, " Default Printer Port  :    ");
  WriteLn(con, kPorts[s.port - 1].summary_label);
  if (model.ChoosesResolution()) {
    Write(con, " Printer Resolution    :   ");
    Write(con, PrinterModeOf(model, s.resolution).label);
  }
}

bool PrinterSetup(Program& p) {
  // Closing the window steps through the screens like Esc, keeping each setting.
  const CloseButtonAs close_button(p.con, kCloseAsEsc);
  DriverChoiceScreen(p);
  bool last_chosen = PortChosen(p);
  if (PrinterModelOf(p.settings.printer.driver).ChoosesResolution()) {
    last_chosen = ResolutionChosen(p);
  }
  SelectPrinterDriver(p);
  return last_chosen;
}

}  // namespace rw
