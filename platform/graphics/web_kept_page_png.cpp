// The page's build has no libpng: its printout PNG is the page's dots through the
// program's own PNG writer, indexed, black ink on white paper.
#include <vector>

#include "platform/graphics/kept_page.h"
#include "platform/graphics/png_writer.h"

namespace rw {

std::string KeptPagePng(const KeptPage& page) {
  // Index 0 is blank paper; every other index is ink.
  constexpr Rgb kPaperAndInk[] = {{0xFF, 0xFF, 0xFF}, {0x00, 0x00, 0x00}};
  const std::vector<uint8_t> bytes =
      EncodePng(page.page.page_pixels, page.page.width, page.page.height, kPaperAndInk);
  return {bytes.begin(), bytes.end()};
}

}  // namespace rw
