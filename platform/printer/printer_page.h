// Printer pages as a surface of the graphics device: which printer drivers exist, what
// the bit fields of a printer mode number say, and the page each driver and mode gives.
// InitGraph with an installed printer driver opens a page of this geometry; printing it
// is printer_kit.h's.
#pragma once

#include <string_view>

namespace rw {

// The printer drivers the library knows, by the names InstallUserDriver accepts.
inline constexpr std::string_view kPrinterDriverNames[] = {"EP9PIN", "EP24PIN", "HPLJ2"};
inline constexpr int kNinePinDriver = 0;
inline constexpr int kTwentyFourPinDriver = 1;
inline constexpr int kLaserDriver = 2;

// Index of a printer driver name in kPrinterDriverNames (any case); -1 when unknown.
int PrinterDriverIndex(std::string_view name);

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

// The page of a printer driver in a printer mode. Invalid for an unknown driver or a
// mode the driver does not have.
PrinterPageGeometry PageGeometry(std::string_view driver_name, int mode);
// The landscape page at a resolution of its own, the same on both axes (dots per inch,
// at least 1): a page to keep rather than print.
PrinterPageGeometry LandscapePage(int dpi);

}  // namespace rw
