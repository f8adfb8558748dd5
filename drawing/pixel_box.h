// A box of pixels, corners included: what an element covers on the screen, for reaching
// it with the cursor and for the highlight drawn round it.
#pragma once

#include <algorithm>

namespace rw {

struct PixelBox {
  int x1 = 0, y1 = 0, x2 = 0, y2 = 0;  // x1 <= x2, y1 <= y2

  // The box of two corners given in either order.
  static constexpr PixelBox Spanning(int ax, int ay, int bx, int by) {
    return {std::min(ax, bx), std::min(ay, by), std::max(ax, bx), std::max(ay, by)};
  }
  // The smallest box holding this one and a point.
  constexpr PixelBox With(int x, int y) const {
    return {std::min(x1, x), std::min(y1, y), std::max(x2, x), std::max(y2, y)};
  }
  constexpr bool Meets(const PixelBox& o) const {
    return x1 <= o.x2 && o.x1 <= x2 && y1 <= o.y2 && o.y1 <= y2;
  }
  friend constexpr bool operator==(const PixelBox&, const PixelBox&) = default;
};

}  // namespace rw
