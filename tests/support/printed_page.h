// Test support: what a printer driver wrote, read back as the dots of the page it was
// drawn on, so a test can ask where a plan's line landed in page coordinates. The page's
// geometry comes from the driver and mode; a landscape page lies turned on the paper
// (page dot (x, y) is paper dot (y, width - 1 - x)).
#pragma once

#include <algorithm>
#include <climits>
#include <string>
#include <string_view>

#include "platform/printer/printer_page.h"
#include "tests/support/printer_readers.h"

namespace rw::test {

struct PrintedPage {
  std::string error;  // empty when the bytes were one well-formed page
  PrinterPageGeometry geometry;
  int raster_width = -1;  // PCL only: dots across the paper
  PaperDots dots;         // (x, y) on the page

  bool Inked(int x, int y) const { return dots.count({x, y}) == 1; }
  // Inked dots inside a page rectangle.
  int Ink(int x1, int y1, int x2, int y2) const {
    int n = 0;
    for (const auto& [x, y] : dots) n += x >= x1 && x <= x2 && y >= y1 && y <= y2;
    return n;
  }
};

struct InkBox {
  int x1 = INT_MAX, y1 = INT_MAX, x2 = INT_MIN, y2 = INT_MIN;
  bool empty() const { return x1 > x2; }
};

// The smallest rectangle around the inked dots inside a page rectangle.
inline InkBox InkBounds(const PrintedPage& page, int x1, int y1, int x2, int y2) {
  InkBox box;
  for (const auto& [x, y] : page.dots) {
    if (x < x1 || x > x2 || y < y1 || y > y2) continue;
    box.x1 = std::min(box.x1, x);
    box.y1 = std::min(box.y1, y);
    box.x2 = std::max(box.x2, x);
    box.y2 = std::max(box.y2, y);
  }
  return box;
}

inline PrintedPage ReadPrintedPage(std::string_view bytes, std::string_view driver, int mode) {
  PrintedPage page;
  const PrinterDriver* printer = FindPrinterDriver(driver);
  if (printer != nullptr) page.geometry = PageGeometry(*printer, mode);
  if (!page.geometry.valid) {
    page.error = "no such page";
    return page;
  }
  PaperDots paper;
  if (printer == &kLaserDriver) {
    const PclPage pcl = ReadPcl(bytes);
    page.error = pcl.error;
    if (pcl.form_feeds != 1) page.error += " form feeds " + std::to_string(pcl.form_feeds);
    page.raster_width = pcl.raster_width;
    paper = pcl.dots;
  } else {
    const bool nine = printer == &kNinePinDriver;
    const int units = nine ? 216 : 180;
    const EscPPage escp = ReadEscP(bytes, units);
    page.error = escp.error;
    if (escp.form_feeds != 1) page.error += " form feeds " + std::to_string(escp.form_feeds);
    paper = EscPRows(escp, units, nine ? 144 : 180);
  }
  for (const auto& [column, row] : paper) {
    if (page.geometry.landscape) {
      page.dots.emplace(page.geometry.width - 1 - row, column);
    } else {
      page.dots.emplace(column, row);
    }
  }
  return page;
}

}  // namespace rw::test
