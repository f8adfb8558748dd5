// Printer pages as a surface of the graphics device: which printer drivers exist, the
// page each driver and printer mode gives, and the step that hands a finished page on.
// InitGraph with an installed printer driver opens a page of this geometry; CloseGraph
// calls FinishPrinterPage before it lets the page go. Encoding the page for the printer
// and sending it to the port belong to the printing side, which fills FinishPrinterPage in.
#pragma once

#include <string_view>

#include "platform/graphics_device.h"

namespace rw {

// The printer drivers the library knows, by the names InstallUserDriver accepts.
inline constexpr std::string_view kPrinterDriverNames[] = {"EP9PIN", "EP24PIN", "HPLJ2"};

// Index of a printer driver name in kPrinterDriverNames (any case); -1 when unknown.
int PrinterDriverIndex(std::string_view name);

struct PrinterPageGeometry {
  bool valid = false;
  int width = 0, height = 0;  // dots
  int dpi_x = 0, dpi_y = 0;
};

// The page of a printer driver in a printer mode. Mode bits: 0 to 2 the resolution
// variant, 3 a serial port, 4 landscape, 5 the second port of its kind. Invalid for an
// unknown driver or a mode the driver does not have.
PrinterPageGeometry PageGeometry(std::string_view driver_name, int mode);

// Hands on the finished page in g.surface (g.surface.driver, g.surface.mode say which
// printer and mode). For now the page is only ended.
void FinishPrinterPage(GraphicsDevice& g);

}  // namespace rw
