// The smaller and the larger of two 16-bit coordinates, for framing and the areas that
// the square-footage tool measures.
#pragma once

#include <algorithm>
#include <cstdint>

namespace rw {

constexpr int16_t MinOf(int16_t a, int16_t b) { return std::min(a, b); }
constexpr int16_t MaxOf(int16_t a, int16_t b) { return std::max(a, b); }

}  // namespace rw
