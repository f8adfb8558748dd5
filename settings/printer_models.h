// The printer models the program offers, one row each: the printer driver setting that
// names the model in the program file, the printer kit's driver it prints with (its name,
// the pages of its modes and its printer language: platform/printer/printer_page.h), the
// texts of the driver screen and the settings summary, and the modes it prints at with
// their page factors. Printer setup, the print job, calibration and the export read it;
// a new model is a new row here (and, for a new kind of printer, a driver in the kit).
// The print system is a model without a kit driver: its page is kept and goes out as PDF.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

#include "platform/printer/printer_page.h"
#include "settings/printer_selection.h"
#include "settings/settings_store.h"

namespace rw {

// A mode a model prints at. Its dots per inch are those of the kit's page in that mode.
struct PrinterModelMode {
  int base_mode = 0;           // the printer mode less the port's bits
  std::string_view menu_line;  // on the resolution screen; empty for a model of one mode
  std::string_view label;      // the resolution label ("75 Dpi"); empty likewise
  // The page factor, across and down, where it is stored rather than derived.
  std::optional<double> page_factor;
};

struct PrinterModel {
  uint8_t setting = 0;                    // the printer driver setting, as stored
  const PrinterDriver* driver = nullptr;  // the kit's driver: name, pages, encoder; or none
  std::string_view menu_line;             // on the driver screen
  std::string_view summary_label;         // in the settings summary
  // By the resolution setting, from 1, where there is more than one.
  std::span<const PrinterModelMode> modes;

  // Only a model with a choice of modes has the resolution screen and summary line.
  bool ChoosesResolution() const { return modes.size() > 1; }
  // The print system's model: a destination in place of a port, the page sent as PDF.
  bool UsesPrintSystem() const { return driver == nullptr; }
};

// The dots per inch of the print system's kept page (which only the width of a thin
// line shows in its PDF): the export's, whose page factors the model has.
inline constexpr int kPrintSystemDpi = 150;

// Every model, in the order of the driver screen.
std::span<const PrinterModel> PrinterModels();
// The model a driver setting names; nullptr when none does.
const PrinterModel* FindPrinterModel(uint8_t driver_setting);
// The model a driver setting names, the default model for a setting none names (only a
// damaged program file holds one).
const PrinterModel& PrinterModelOf(uint8_t driver_setting);
// The mode a resolution setting names; a model of one mode always prints in it.
const PrinterModelMode& PrinterModeOf(const PrinterModel& model, uint8_t resolution_setting);
// The most modes any model has: the resolution settings there are.
size_t ResolutionSettings();
// The page factors of a mode: the page's dots per inch / 64, so that the screen's 640 x
// 480 pixels fill 10 by 7.5 inches, unless the mode stores its own.
PageFactors ModePageFactors(const PrinterModel& model, const PrinterModelMode& mode);

}  // namespace rw
