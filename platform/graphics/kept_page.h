// A page kept in memory rather than printed, with the shapes drawn on it, and its files:
// PDF and SVG at true size as shapes, which cairo writes (the shapes replayed, the page's
// dots scaled to points, so a shape lands where its dots do; kept_page_cairo.cpp), and
// PNG as its dots, which the program's own PNG writer writes (kept_page.cpp). The export
// writes these files and the print system takes the PDF; nothing else sees cairo. The
// page's build has no cairo: it draws the page and writes its PNG, nothing more.
#pragma once

#include <functional>
#include <string>

#include "platform/graphics/display_list.h"
#include "platform/graphics/graphics_device.h"

namespace rw {

// The page's dots and the shapes that made them, in the page's dots.
struct KeptPage {
  Surface page;
  raster::DrawRecord shapes;
  int dpi = 0;
};

// The landscape page at dpi (at least 1) kept in memory, drawn by draw with its shapes
// recorded. Any device will do for the drawing: it is left on the screen, unopened.
KeptPage DrawKeptPage(int dpi, const std::function<void(GraphicsDevice&)>& draw);

// The bytes of each file; empty if cairo could not make them.
std::string KeptPagePdf(const KeptPage& page);
std::string KeptPageSvg(const KeptPage& page);
// The page's dots, indexed: black ink on white paper. Empty if it cannot be made.
std::string KeptPagePng(const KeptPage& page);

}  // namespace rw
