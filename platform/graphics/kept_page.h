// A page kept in memory rather than printed, with the shapes drawn on it, and its files:
// PDF and SVG at true size as shapes (the shapes replayed, the page's dots scaled to
// points, so a shape lands where its dots do; each glyph of the texts held once and drawn
// by reference) and PNG as its dots, one bit a dot, with the
// page's resolution (kept_page_cairo.cpp; the page's build writes an indexed PNG,
// web_kept_page_png.cpp). The export writes these files and the print system takes the
// PDF; nothing else sees cairo.
#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <string>

#include "platform/graphics/display_list.h"
#include "platform/graphics/graphics_device.h"

namespace rw {

// The page's dots and the shapes that made them, in the page's dots.
struct KeptPage {
  Surface page;
  raster::DrawRecord shapes;
  int dpi = 0;
  // The PDF's and SVG's title, UTF-8 (none when empty); their creator is Roomwise.
  std::string title;
};

// The landscape page at dpi (at least 1) kept in memory, drawn by draw with its shapes
// recorded. Any device will do for the drawing: it is left on the screen, unopened.
KeptPage DrawKeptPage(int dpi, const std::function<void(GraphicsDevice&)>& draw);

// The bytes of each file; empty if cairo could not make them.
std::string KeptPagePdf(const KeptPage& page);
std::string KeptPageSvg(const KeptPage& page);
std::string KeptPagePng(const KeptPage& page);

// A grey picture (0 black to 255 white, row by row) as PNG bytes, such as a thumbnail of
// a page; empty when the size is not positive or grey is too short.
std::string GreyPng(std::span<const uint8_t> grey, int width, int height);

}  // namespace rw
