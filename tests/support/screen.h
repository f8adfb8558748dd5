// Test support: a graphics screen opened on its own Pc, and what is drawn on it.
#pragma once

#include <algorithm>
#include <climits>
#include <set>
#include <utility>

#include "platform/graphics/graphics_device.h"
#include "tests/support/box.h"

namespace rw::test {

using Point = std::pair<int, int>;

// The ink's bounding box; empty when there is none.
inline Box BoundsOf(const std::set<Point>& ink) {
  Box b;
  for (const auto& [x, y] : ink) {
    b.x1 = std::min(b.x1, x), b.y1 = std::min(b.y1, y);
    b.x2 = std::max(b.x2, x), b.y2 = std::max(b.y2, y);
  }
  return b;
}

struct Screen {
  Pc pc;
  GraphicsDevice g;
  Screen() {
    g.pc = &pc;
    int driver = kVga, mode = kVgaHi;
    InitGraph(g, driver, mode, "");
  }
  Screen(const Screen&) = delete;
  Screen& operator=(const Screen&) = delete;

  uint8_t At(int x, int y) const { return pc.framebuffer[y * kScreenWidth + x]; }
  // Screen coordinates of every pixel that is not 0.
  std::set<Point> Ink() const {
    std::set<Point> ink;
    for (int y = 0; y < kScreenHeight; ++y) {
      for (int x = 0; x < kScreenWidth; ++x) {
        if (At(x, y) != 0) ink.emplace(x, y);
      }
    }
    return ink;
  }
  Box InkBounds() const { return BoundsOf(Ink()); }
};

}  // namespace rw::test
