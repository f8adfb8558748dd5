// Printer page geometry and the printer mode's bit fields (see printer_page.h). The page
// covers 10.5 by 8 inches (landscape) or 8 by 10.5 inches, room for the 10 by 7.5-inch
// picture of the screen and the caption below it; both fit letter and A4 paper.
#include "platform/printer/printer_page.h"

#include <iterator>

#include "platform/console/chars.h"

namespace rw {

int PrinterDriverIndex(std::string_view name) {
  for (int i = 0; i < int(std::size(kPrinterDriverNames)); ++i) {
    if (SameNameAnyCase(kPrinterDriverNames[i], name)) return i;
  }
  return -1;
}

namespace {

// The page's dots from its resolution and orientation.
void SizePage(PrinterPageGeometry& page) {
  const int across_tenths = page.landscape ? 105 : 80, down_tenths = page.landscape ? 80 : 105;
  page.width = page.dpi_x * across_tenths / 10;
  page.height = page.dpi_y * down_tenths / 10;
  page.valid = true;
}

}  // namespace

PrinterMode DecodePrinterMode(int mode) {
  PrinterMode m;
  m.variant = mode & 7;
  m.serial = (mode & 8) != 0;
  m.landscape = (mode & 16) != 0;
  m.second_port = (mode & 32) != 0;
  return m;
}

PrinterPageGeometry PageGeometry(std::string_view driver_name, int mode) {
  PrinterPageGeometry page;
  if (mode < 0 || mode > 63) return page;
  const PrinterMode fields = DecodePrinterMode(mode);
  switch (PrinterDriverIndex(driver_name)) {
    case kNinePinDriver:
      // The head lays 120 dots an inch along its line and two interleaved passes 144 down
      // the paper; a landscape page is turned a quarter onto that grid.
      page.dpi_x = fields.landscape ? 144 : 120;
      page.dpi_y = fields.landscape ? 120 : 144;
      break;
    case kTwentyFourPinDriver:
      page.dpi_x = 180, page.dpi_y = 180;
      break;
    case kLaserDriver: {
      constexpr int kLaserDpi[] = {75, 100, 150, 300};
      page.dpi_x = page.dpi_y = kLaserDpi[fields.variant & 3];
      page.a4_paper = (fields.variant & 4) != 0;
      break;
    }
    default:
      return page;
  }
  page.landscape = fields.landscape;
  SizePage(page);
  return page;
}

PrinterPageGeometry LandscapePage(int dpi) {
  PrinterPageGeometry page;
  if (dpi < 1) return page;
  page.dpi_x = page.dpi_y = dpi;
  page.landscape = true;
  SizePage(page);
  return page;
}

}  // namespace rw
