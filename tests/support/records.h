// An element record built in one line, for tests that draw or store one directly.
#pragma once

#include <algorithm>
#include <cstdint>
#include <string_view>

#include "plan/plan_store.h"

namespace rw {

inline ElementRecord MakeRecord(uint8_t kind, int x1, int y1, int x2, int y2, int line_type = 0,
                                std::string_view text = {}) {
  ElementRecord r{};
  r.kind = kind;
  r.x1 = static_cast<int16_t>(x1);
  r.y1 = static_cast<int16_t>(y1);
  r.x2 = static_cast<int16_t>(x2);
  r.y2 = static_cast<int16_t>(y2);
  r.line_type = static_cast<uint16_t>(line_type);
  r.text_length = static_cast<uint8_t>(std::min<size_t>(text.size(), kElementTextMax));
  std::copy_n(text.begin(), r.text_length, r.text.begin());
  return r;
}

}  // namespace rw
