// The kept page drawn, and its PNG: the page's dots through the program's own PNG writer,
// indexed, black ink on white paper. Nothing here needs cairo (kept_page_cairo.cpp writes
// the PDF and SVG), so the page's build has these too.
#include "platform/graphics/kept_page.h"

#include <algorithm>
#include <vector>

#include "platform/graphics/png_writer.h"

namespace rw {

KeptPage DrawKeptPage(int dpi, const std::function<void(GraphicsDevice&)>& draw) {
  KeptPage out;
  out.dpi = std::max(dpi, 1);
  GraphicsDevice g;  // a kept page needs no screen
  OpenKeptPage(g, LandscapePage(out.dpi));
  g.record = &out.shapes;
  draw(g);
  g.record = nullptr;
  out.page = TakeKeptPage(g);
  return out;
}

std::string KeptPagePng(const KeptPage& page) {
  // Index 0 is blank paper; every other index is ink.
  constexpr Rgb kPaperAndInk[] = {{0xFF, 0xFF, 0xFF}, {0x00, 0x00, 0x00}};
  const std::vector<uint8_t> bytes =
      EncodePng(page.page.page_pixels, page.page.width, page.page.height, kPaperAndInk);
  return {bytes.begin(), bytes.end()};
}

}  // namespace rw
