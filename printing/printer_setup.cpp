// Printer setup screens, reading the printer models (settings/printer_models.h) and the
// port table. The choice screens share one form:
// a black screen, the help hint, a numbered menu centred on row 14, and a help window
// that any key takes away. The print system has the destination screen in place of the
// port screen; its list is asked for only once the print system is chosen or in use.
#include "printing/printer_setup.h"

#include <initializer_list>
#include <optional>
#include <span>

#include "platform/graphics/graphics_device.h"
#include "platform/print_system/print_system.h"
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

const ChoiceScreenText kDestinationScreen{
    "Print System Destinations:",
    6,
    " Print Destination selection Help",
    {" These are the printers this desktop's print system knows;",
     " it prints on the one marked (default) unless told otherwise.", "",
     " The Plan goes to the print system as a PDF file.     Hit Esc"}};

// Items a destination screen shows, as many as stay clear of the hints at the foot of
// the screen; with more destinations than that, the last item leads to the next ones.
constexpr size_t kDestinationItems = 5;
// How much of a destination's name fits where it is shown.
constexpr size_t kDestinationItemName = kMenuItemMax - 10;  // room for " (default)"
constexpr size_t kSummaryName = 30;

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

// Says, in place of the list, that there is no print system or nothing to print on, and
// waits for a key.
void NoDestinations(Program& p, const PrintDestinations& listed) {
  TextBackground(p.con, 0);
  ClrScr(p.con);
  OpenWindow(p.windows, 8, 8, 72, 13, 4, 7, " Print System ");
  if (!listed.running) {
    WriteLn(p.con, " No print system is running on this desktop:");
    WriteLn(p.con, " " + listed.reason.substr(0, 61));
  } else {
    WriteLn(p.con, " The print system of this desktop has no printers.");
    WriteLn(p.con, "");
  }
  WriteLn(p.con, "");
  Write(p.con, " The print system cannot be chosen.                   Hit Esc");
  uint8_t key = 0;
  KeyPrompt(p.con, key, AnyKey());
  CloseAllWindows(p.windows);
}

// The destinations, or nothing after saying why there are none to choose from.
std::optional<PrintDestinations> DestinationsToChoose(Program& p) {
  PrintDestinations listed;
  if constexpr (kPrintSystemBuilt) listed = ListPrintDestinations();
  if (listed.running && !listed.destinations.empty()) return listed;
  NoDestinations(p, listed);
  return std::nullopt;
}

// The print system is taken only when it has something to print on, else the driver
// stays; the destinations it listed go on to the destination screen.
std::optional<PrintDestinations> DriverChoiceScreen(Program& p) {
  const std::span<const PrinterModel> models = PrinterModels();
  const int item = RunChoiceScreen(p, kDriverScreen, MenuLines(models, &PrinterModel::menu_line),
                                   static_cast<int>(models.size()));
  if (item == 0) return std::nullopt;
  const PrinterModel& model = models[item - 1];
  std::optional<PrintDestinations> listed;
  if (model.UsesPrintSystem()) {
    listed = DestinationsToChoose(p);
    if (!listed) return std::nullopt;
  }
  p.settings.printer.driver = model.setting;
  return listed;
}

// A destination's name as a screen shows it, cut to fit.
std::string ShownName(std::string_view name, size_t fit) {
  if (name.size() <= fit) return std::string(name);
  return std::string(name.substr(0, fit - 3)) + "...";
}

// Sets the destination from the list, a screen of them at a time; false on Esc, or when
// there is none to choose from.
bool DestinationChosen(Program& p, std::optional<PrintDestinations> listed) {
  if (!listed) listed = DestinationsToChoose(p);
  if (!listed) return false;
  const std::vector<PrintDestination>& all = listed->destinations;
  const size_t total = all.size();
  const size_t per_screen = total > kDestinationItems ? kDestinationItems - 1 : total;
  for (size_t first = 0;; first = first + per_screen < total ? first + per_screen : 0) {
    MenuItems items{};
    const size_t shown = std::min(per_screen, total - first);
    for (size_t i = 0; i < shown; ++i) {
      const PrintDestination& d = all[first + i];
      items[i + 1] = ShownName(d.name, kDestinationItemName) + (d.is_default ? " (default)" : "");
    }
    const bool more = per_screen < total;
    if (more) items[shown + 1] = " More destinations...";
    const int item =
        RunChoiceScreen(p, kDestinationScreen, items, static_cast<int>(shown + (more ? 1 : 0)));
    if (item == 0) return false;
    if (static_cast<size_t>(item) <= shown) {
      p.settings.print_destination = all[first + static_cast<size_t>(item) - 1].name;
      return true;
    }
  }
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
  sel.driver_number = 0;  // the print system has no driver of the kit
  if (!model.UsesPrintSystem()) {
    sel.driver_number = static_cast<int16_t>(InstallUserDriver(p.gfx, model.driver->name));
    if (RegisterDriver(p.gfx, PrinterDriverImage(model.driver->name)) < 0) {
      Beep(p.con);
      Halt(1);
    }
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
  if (model.UsesPrintSystem()) {
    const std::string& name = p.settings.print_destination;
    Write(con, " Print Destination     :    ");
    WriteLn(con, name.empty() ? "(default)" : ShownName(name, kSummaryName));
  } else {
    Write(con, " Default Printer Port  :    ");
    WriteLn(con, kPorts[s.port - 1].summary_label);
  }
  if (model.ChoosesResolution()) {
    Write(con, " Printer Resolution    :   ");
    Write(con, PrinterModeOf(model, s.resolution).label);
  }
}

bool PrinterSetup(Program& p) {
  // Closing the window steps through the screens like Esc, keeping each setting.
  const CloseButtonAs close_button(p.con, kCloseAsEsc);
  std::optional<PrintDestinations> listed = DriverChoiceScreen(p);
  const PrinterModel& model = PrinterModelOf(p.settings.printer.driver);
  bool last_chosen =
      model.UsesPrintSystem() ? DestinationChosen(p, std::move(listed)) : PortChosen(p);
  if (model.ChoosesResolution()) last_chosen = ResolutionChosen(p);
  SelectPrinterDriver(p);
  return last_chosen;
}

}  // namespace rw
