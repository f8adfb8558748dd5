// The printer languages: a page of dots turned as it lies on the paper, and written as
// PCL 5 raster graphics (laser) or ESC/P bit-image graphics (9-pin and 24-pin dot
// matrix). Pure functions from dots to bytes; sending them is printer_port.h's.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace rw {

// Dots as they lie on the paper: rows from the top of the sheet down, each row along the
// print head's line from the left, one bit a dot, most significant bit first.
struct PaperRaster {
  int width = 0;   // dots along a row
  int height = 0;  // rows
  int stride = 0;  // bytes per row
  std::vector<uint8_t> bits;

  bool Dot(int x, int y) const {
    return (bits[size_t(y) * stride + size_t(x) / 8] >> (7 - x % 8)) & 1;
  }
  const uint8_t* Row(int y) const { return bits.data() + size_t(y) * stride; }
};

// A page surface (one byte a dot, anything but 0 is ink) as it lies on the paper. A
// landscape page is turned a quarter: its top runs down the paper's left edge, so page
// dot (x, y) becomes paper dot (y, width - 1 - x), and the page's blank right and bottom
// margins land on the paper's top and right, where printers cannot always reach.
PaperRaster PaperFromPage(const uint8_t* pixels, int width, int height, bool landscape);

// Told how far an encoder has come: rows done of rows in all.
using EncodeProgress = std::function<void(int done, int total)>;

// What the printer takes beyond what the oldest printers of its family know.
struct PrinterOptions {
  // PCL compression modes 2 (TIFF, from the LaserJet IIP on) and 3 (delta row, from the
  // LaserJet III on). Without them a row goes unencoded, as every PCL printer takes it.
  bool pcl_compression = false;
};

// PCL raster graphics: reset, paper and portrait orientation (the page is already
// turned), resolution, the raster from a quarter inch below the top of the sheet, end of
// raster, form feed. Rows go unencoded (mode 0, each cut after its last byte with ink,
// the rest of the row being blank) and runs of blank rows as a cursor move between two
// rasters, which a LaserJet II takes; with compression, in TIFF (PackBits, mode 2) or
// delta row (mode 3), whichever is shorter, and blank rows as a raster row skip.
std::string EncodePcl(const PaperRaster& paper, int dpi, bool a4_paper, bool compression,
                      const EncodeProgress& progress = {});

// ESC/P bit-image graphics for a head of 8 pins 1/72 inch apart at 120 dots an inch (two
// interleaved passes make 144 rows an inch) or of 24 pins at 180 by 180. Blank passes
// are fed over, each pass stops at its last dot, the head is moved over blank columns
// before a pass's first dot and over long blank gaps (ESC $ for 24 pins, spaces at pica
// for 9), and a form feed ends the page.
enum class DotMatrixHead { NinePin, TwentyFourPin };
std::string EncodeEscP(const PaperRaster& paper, DotMatrixHead head,
                       const EncodeProgress& progress = {});

// One row in PCL compression mode 2 (TIFF PackBits), appended to out.
void PackBits(const uint8_t* row, size_t length, std::string& out);
// One row in PCL compression mode 3 (delta row): the bytes where it differs from the
// seed row (the row before), both of the given length, appended to out.
void DeltaRow(const uint8_t* row, const uint8_t* seed, size_t length, std::string& out);

}  // namespace rw
