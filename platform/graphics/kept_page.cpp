// The kept page drawn. Nothing here needs cairo or libpng (kept_page_cairo.cpp writes the
// desktop's files), so the page's build has it too.
#include "platform/graphics/kept_page.h"

#include <algorithm>
#include <vector>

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

}  // namespace rw
