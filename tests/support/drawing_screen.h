// A drawing screen for direct-call tests: a fresh Program on the headless back-end with
// the graphics screen open and an empty plan at scale code 1, and ways to look at pixels.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <vector>

#include "core/program.h"
#include "drawing/screen_layout.h"
#include "platform/backends/headless_backend.h"
#include "session/graphics_screen.h"

namespace rw {

struct DrawingScreen {
  explicit DrawingScreen(std::initializer_list<ScriptItem> keys = {}) : backend(keys), p(backend) {
    StartGraphics(p);
    ClearPlan(p.plan, 1);
  }

  int Pixel(int x, int y) const { return p.pc.framebuffer[y * kScreenWidth + x]; }

  // Pixels that are not colour 0 inside a full-screen rectangle.
  int Ink(const ViewPort& v) const {
    int n = 0;
    for (int y = v.y1; y <= v.y2; ++y) {
      for (int x = v.x1; x <= v.x2; ++x) n += Pixel(x, y) != 0;
    }
    return n;
  }

  // The pixels of a full-screen rectangle, row by row.
  std::vector<uint8_t> Region(const ViewPort& v) const {
    std::vector<uint8_t> out;
    for (int y = v.y1; y <= v.y2; ++y) {
      for (int x = v.x1; x <= v.x2; ++x) out.push_back(static_cast<uint8_t>(Pixel(x, y)));
    }
    return out;
  }

  HeadlessBackend backend;
  Program p;
};

}  // namespace rw
