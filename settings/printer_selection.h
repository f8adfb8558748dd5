// The printer selection: what the print job needs of the printer settings, worked out
// by printer setup (select printer driver) after every change and before every print.
// Held in memory only; the page factors feed the print transform.
#pragma once

#include <cstdint>
#include <string>

namespace rw {

// Printer dots per screen pixel, across and down.
struct PageFactors {
  double horizontal = 1.0, vertical = 1.0;
};

struct PrinterSelection {
  int16_t driver_number = 0;            // from InstallUserDriver, for InitGraph
  int16_t mode_number = 0;              // the printer mode for InitGraph: base mode + port offset
  double horizontal_page_factor = 1.0;  // printer dots per screen pixel, across
  double vertical_page_factor = 1.0;    // and down
  std::string resolution_label;         // "75 Dpi" or "150 Dpi"
};

}  // namespace rw
