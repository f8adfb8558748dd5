// Printer page geometry and the hand-over of finished pages (see printer_page.h). The
// page covers 10.5 by 8 inches (landscape) or 8 by 10.5 inches, room for the 10 by
// 7.5-inch picture of the screen and the caption below it.
#include "platform/printer_page.h"

#include <iterator>

#include "platform/chars.h"

namespace rw {

int PrinterDriverIndex(std::string_view name) {
  for (int i = 0; i < int(std::size(kPrinterDriverNames)); ++i) {
    if (SameNameAnyCase(kPrinterDriverNames[i], name)) return i;
  }
  return -1;
}

PrinterPageGeometry PageGeometry(std::string_view driver_name, int mode) {
  PrinterPageGeometry page;
  if (mode < 0 || mode > 63) return page;
  const int variant = mode & 7;
  switch (PrinterDriverIndex(driver_name)) {
    case 0:  // 9-pin dot matrix
      page.dpi_x = 144, page.dpi_y = 120;
      break;
    case 1:  // 24-pin dot matrix
      page.dpi_x = 180, page.dpi_y = 180;
      break;
    case 2: {  // laser: the variant chooses the resolution
      constexpr int kLaserDpi[] = {75, 100, 150, 300};
      if (variant >= int(std::size(kLaserDpi))) return page;
      page.dpi_x = page.dpi_y = kLaserDpi[variant];
      break;
    }
    default:
      return page;
  }
  const bool landscape = (mode & 16) != 0;
  const int across_tenths = landscape ? 105 : 80, down_tenths = landscape ? 80 : 105;
  page.width = page.dpi_x * across_tenths / 10;
  page.height = page.dpi_y * down_tenths / 10;
  page.valid = true;
  return page;
}

void FinishPrinterPage(GraphicsDevice&) {}

}  // namespace rw
