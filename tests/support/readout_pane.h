// The read-out pane in tests: its pixels on a screen or a recorded frame, and what it
// looks like with a labelled number in it.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "drawing/screen_layout.h"
#include "drawing/status_panes.h"
#include "platform/backends/pc.h"
#include "tests/support/drawing_screen.h"

namespace rw::test {

// The pane's pixels, row by row, from a whole framebuffer.
template <typename Pixels>
std::vector<uint8_t> ReadoutPaneOf(const Pixels& framebuffer) {
  std::vector<uint8_t> out;
  for (int y = kReadoutPane.y1; y <= kReadoutPane.y2; ++y) {
    for (int x = kReadoutPane.x1; x <= kReadoutPane.x2; ++x) {
      out.push_back(framebuffer[static_cast<size_t>(y) * kScreenWidth + x]);
    }
  }
  return out;
}

// The pane as it looks with this label and value written in the drawing colour.
inline std::vector<uint8_t> LabelledNumberPane(std::string_view label, double value) {
  DrawingScreen ref;
  ShowLabelledNumber(ref.p.gfx, label, value);
  return ref.Region(kReadoutPane);
}

}  // namespace rw::test
