// Printer setup: the driver, port and resolution choice screens with their help, select
// printer driver (the settings turned into what the print job needs) and the settings
// summary. The offers to save the settings belong to the screens that make them.
#pragma once

#include <cstdint>
#include <string_view>

#include "core/program.h"

namespace rw {

// What the printer settings give, but the driver number the library hands out. The
// resolution label is empty for the dot-matrix drivers, which leave it as it was.
struct DriverChoice {
  std::string_view driver_name;
  int mode_number = 0;
  double horizontal_page_factor = 0, vertical_page_factor = 0;
  std::string_view resolution_label;
};
// Damaged settings count as their defaults.
DriverChoice ChooseDriver(PrinterSettings s);

// Each screen sets its one setting; Esc keeps it, F1 shows the help and comes back.
void DriverChoiceScreen(Program& p);
void PortChoiceScreen(Program& p);
void ResolutionChoiceScreen(Program& p);
// Installs and registers the chosen driver and fills p.printer_selection; ends the
// program with exit code 1 when the library refuses the driver.
void SelectPrinterDriver(Program& p);
// Opens a window with the current choices and leaves it open for the caller to close.
void SettingsSummary(Program& p);
// The driver screen, the port screen, the resolution screen for the HP driver only,
// then select printer driver. False when the last of those screens was left with Esc.
bool PrinterSetup(Program& p);

}  // namespace rw
