// What the screen showed each time the program waited for a key, for scenario tests
// that look at a prompt or a page while it is up: the display mode, the framebuffer and
// the text cells, indexed by the number of keys delivered before that wait. Also the
// pixel checks those tests make on a recorded frame, in full-screen coordinates and
// clipped to the screen.
#pragma once

#include <algorithm>
#include <cstdint>
#include <optional>
#include <vector>

#include "platform/backends/headless_backend.h"
#include "platform/backends/pc.h"
#include "tests/support/box.h"

namespace rw::test {

using Frame = std::vector<uint8_t>;

struct WaitRecord {
  DisplayMode mode = DisplayMode::Text;
  Frame frame;
  std::vector<uint8_t> cells;
};

class WaitRecorder {
 public:
  explicit WaitRecorder(HeadlessBackend& backend) {
    backend.on_wait([this](const Pc& pc, size_t delivered) {
      if (waits.size() <= delivered) waits.resize(delivered + 1);
      waits[delivered] = {pc.display_mode, Frame(pc.framebuffer.begin(), pc.framebuffer.end()),
                          std::vector<uint8_t>(pc.cells.begin(), pc.cells.end())};
    });
  }
  WaitRecorder(const WaitRecorder&) = delete;
  WaitRecorder& operator=(const WaitRecorder&) = delete;

  // The wait after n keys; an empty record when the program never waited there.
  const WaitRecord& after(size_t n) const {
    static const WaitRecord kNone;
    return n < waits.size() ? waits[n] : kNone;
  }

  std::vector<WaitRecord> waits;
};

inline int PixelOf(const Frame& f, int x, int y) {
  if (x < 0 || y < 0 || x >= kScreenWidth || y >= kScreenHeight || f.empty()) return -1;
  return f[static_cast<size_t>(y) * kScreenWidth + x];
}

inline int CountColour(const Frame& f, Box b, int colour) {
  int n = 0;
  for (int y = std::max(b.y1, 0); y <= std::min(b.y2, kScreenHeight - 1); ++y) {
    for (int x = std::max(b.x1, 0); x <= std::min(b.x2, kScreenWidth - 1); ++x) {
      if (PixelOf(f, x, y) == colour) ++n;
    }
  }
  return n;
}

// The smallest box holding every pixel of the colour inside the region.
inline std::optional<Box> BoundsOf(const Frame& f, Box region, int colour) {
  std::optional<Box> found;
  for (int y = std::max(region.y1, 0); y <= std::min(region.y2, kScreenHeight - 1); ++y) {
    for (int x = std::max(region.x1, 0); x <= std::min(region.x2, kScreenWidth - 1); ++x) {
      if (PixelOf(f, x, y) != colour) continue;
      if (!found) {
        found = Box{x, y, x, y};
      } else {
        found->x1 = std::min(found->x1, x);
        found->y1 = std::min(found->y1, y);
        found->x2 = std::max(found->x2, x);
        found->y2 = std::max(found->y2, y);
      }
    }
  }
  return found;
}

// True when the two frames agree inside the region.
inline bool SameInside(const Frame& a, const Frame& b, Box region) {
  for (int y = std::max(region.y1, 0); y <= std::min(region.y2, kScreenHeight - 1); ++y) {
    for (int x = std::max(region.x1, 0); x <= std::min(region.x2, kScreenWidth - 1); ++x) {
      if (PixelOf(a, x, y) != PixelOf(b, x, y)) return false;
    }
  }
  return true;
}

}  // namespace rw::test
