// Printer pages as a surface of the graphics device: the printer drivers of the kit (one
// row each: the name InstallUserDriver takes, the paper each printer mode gives and the
// printer language its pages go out in), what the bit fields of a printer mode number
// say, and the page each driver and mode gives. InitGraph with an installed printer
// driver opens a page of this geometry; printing it is printer_kit.h's. What the program
// offers of these drivers (their setting, menus and page factors) is settings/'.
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "platform/printer/printer_encoders.h"

namespace rw {

// The ports, in the order of the printer port setting less one.
enum class PrinterPort { Lpt1 = 0, Lpt2 = 1, Com1 = 2, Com2 = 3 };

// A printer mode number read as its bit fields: bits 0 to 2 the resolution variant (for
// the laser driver bits 0 and 1 the resolution, bit 2 A4 paper instead of letter), bit 3
// a serial port, bit 4 landscape, bit 5 the second port of its kind.
struct PrinterMode {
  int variant = 0;
  bool serial = false;
  bool landscape = false;
  bool second_port = false;
  PrinterPort port() const {
    return static_cast<PrinterPort>((serial ? 2 : 0) + (second_port ? 1 : 0));
  }
};
PrinterMode DecodePrinterMode(int mode);

struct PrinterPageGeometry {
  bool valid = false;
  int width = 0, height = 0;  // dots
  int dpi_x = 0, dpi_y = 0;
  bool landscape = false;
  bool a4_paper = false;  // laser only: A4 instead of letter
};

// The paper a mode's variant bits choose: dots per inch along the print head's line and
// down the sheet, and A4 instead of letter.
struct PaperResolution {
  int along_line = 0, down_sheet = 0;
  bool a4_paper = false;
};

// A printer driver of the kit. Its row is also the image RegisterDriver takes, and the
// driver an installed driver number stands for.
struct PrinterDriver {
  std::string_view name;  // as InstallUserDriver takes it, in any case
  PaperResolution (*paper)(int variant);
  // The page's dots, already as they lie on the paper, in the printer's language.
  std::string (*encode)(const PaperRaster& paper, const PrinterPageGeometry& page,
                        const PrinterOptions& options, const EncodeProgress& progress);
};

// Epson/IBM 9-pin and 24-pin dot matrix (ESC/P) and the HP laser (PCL).
extern const PrinterDriver kNinePinDriver, kTwentyFourPinDriver, kLaserDriver;
// Every driver of the kit.
std::span<const PrinterDriver* const> PrinterDrivers();
// The driver of that name (any case); nullptr when the kit has none.
const PrinterDriver* FindPrinterDriver(std::string_view name);

// The page of a printer driver in a printer mode. Invalid for a mode outside 0 to 63.
PrinterPageGeometry PageGeometry(const PrinterDriver& driver, int mode);
// The landscape page at a resolution of its own, the same on both axes (dots per inch,
// at least 1): a page to keep rather than print.
PrinterPageGeometry LandscapePage(int dpi);

}  // namespace rw
