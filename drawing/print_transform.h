// The print transform: screen lengths turned into printer dots while a page is printed,
// unchanged on the screen. Framing, dimension and figure drawing pass their own lengths
// through it, so one drawing serves the screen and paper.
#pragma once

#include <cmath>
#include <cstdint>

#include "platform/graphics/clamp.h"

namespace rw {

struct PrintTransform {
  bool printing = false;
  double page_factor_x = 1.0;  // printer dots per screen pixel, across
  double page_factor_y = 1.0;  // and down
};

namespace detail {
inline int16_t ScaledToInt16(int v, double factor) {
  return ClampTo<int16_t>(std::round(v * factor));  // halves away from zero
}
}  // namespace detail

inline int16_t PageX(const PrintTransform& t, int x) {
  return t.printing ? detail::ScaledToInt16(x, t.page_factor_x) : static_cast<int16_t>(x);
}
inline int16_t PageY(const PrintTransform& t, int y) {
  return t.printing ? detail::ScaledToInt16(y, t.page_factor_y) : static_cast<int16_t>(y);
}

}  // namespace rw
