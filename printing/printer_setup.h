// Printer setup: the driver, port and resolution choice screens with their help, select
// printer driver (the settings turned into what the print job needs) and the settings
// summary, all read from the printer models (settings/printer_models.h). Each screen
// sets its one setting; Esc keeps it, F1 shows the help and comes back. The offers to
// save the settings belong to the screens that make them.
#pragma once

#include "core/program.h"

namespace rw {

// Installs and registers the chosen driver and fills p.printer_selection; ends the
// program with exit code 1 when the library refuses the driver.
void SelectPrinterDriver(Program& p);
// Opens a window with the current choices and leaves it open for the caller to close.
void SettingsSummary(Program& p);
// The driver screen, the port screen (for the print system its destination screen), the
// resolution screen for a model with a choice of modes (the HP driver), then select
// printer driver. False when the last of those screens was left with Esc, or the print
// system had no destination to choose.
bool PrinterSetup(Program& p);

}  // namespace rw
