// The printer drivers, printer page geometry and the printer mode's bit fields (see
// printer_page.h). The page covers 10.5 by 8 inches (landscape) or 8 by 10.5 inches, room
// for the 10 by 7.5-inch picture of the screen and the caption below it; both fit letter
// and A4 paper.
#include "platform/printer/printer_page.h"

#include "platform/console/chars.h"

namespace rw {

namespace {

// A head whose resolution is the same in every mode.
template <int kAlongLine, int kDownSheet>
PaperResolution FixedPaper(int /*variant*/) {
  return {kAlongLine, kDownSheet};
}

// A dot-matrix page: ESC/P bit-image graphics for its head.
template <DotMatrixHead kHead>
std::string DotMatrixPage(const PaperRaster& paper, const PrinterPageGeometry& /*page*/,
                          const PrinterOptions& /*options*/, const EncodeProgress& progress) {
  return EncodeEscP(paper, kHead, progress);
}

// Bits 0 and 1 of the variant the resolution, bit 2 A4 paper.
PaperResolution LaserPaper(int variant) {
  constexpr int kLaserDpi[] = {75, 100, 150, 300};
  const int dpi = kLaserDpi[variant & 3];
  return {dpi, dpi, (variant & 4) != 0};
}

std::string LaserPage(const PaperRaster& paper, const PrinterPageGeometry& page,
                      const PrinterOptions& options, const EncodeProgress& progress) {
  return EncodePcl(paper, page.dpi_x, page.a4_paper, options.pcl_compression, progress);
}

}  // namespace

// The 9-pin head lays 120 dots an inch along its line and two interleaved passes 144
// down the paper.
const PrinterDriver kNinePinDriver{"EP9PIN", FixedPaper<120, 144>,
                                   DotMatrixPage<DotMatrixHead::NinePin>};
const PrinterDriver kTwentyFourPinDriver{"EP24PIN", FixedPaper<180, 180>,
                                         DotMatrixPage<DotMatrixHead::TwentyFourPin>};
const PrinterDriver kLaserDriver{"HPLJ2", LaserPaper, LaserPage};

namespace {

constexpr const PrinterDriver* kDrivers[] = {&kNinePinDriver, &kTwentyFourPinDriver, &kLaserDriver};

// The page's dots from its resolution and orientation.
void SizePage(PrinterPageGeometry& page) {
  const int across_tenths = page.landscape ? 105 : 80, down_tenths = page.landscape ? 80 : 105;
  page.width = page.dpi_x * across_tenths / 10;
  page.height = page.dpi_y * down_tenths / 10;
  page.valid = true;
}

}  // namespace

std::span<const PrinterDriver* const> PrinterDrivers() { return kDrivers; }

const PrinterDriver* FindPrinterDriver(std::string_view name) {
  for (const PrinterDriver* driver : kDrivers) {
    if (SameNameAnyCase(driver->name, name)) return driver;
  }
  return nullptr;
}

PrinterMode DecodePrinterMode(int mode) {
  PrinterMode m;
  m.variant = mode & 7;
  m.serial = (mode & 8) != 0;
  m.landscape = (mode & 16) != 0;
  m.second_port = (mode & 32) != 0;
  return m;
}

PrinterPageGeometry PageGeometry(const PrinterDriver& driver, int mode) {
  PrinterPageGeometry page;
  if (mode < 0 || mode > 63) return page;
  const PrinterMode fields = DecodePrinterMode(mode);
  const PaperResolution paper = driver.paper(fields.variant);
  // A landscape page is turned a quarter onto the paper: across the page is down the
  // sheet.
  page.dpi_x = fields.landscape ? paper.down_sheet : paper.along_line;
  page.dpi_y = fields.landscape ? paper.along_line : paper.down_sheet;
  page.a4_paper = paper.a4_paper;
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
