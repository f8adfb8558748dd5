// A rectangle of screen pixels in tests, corners included; empty (x1 > x2) by default,
// so a box grown from found pixels starts as nothing.
#pragma once

#include <climits>

namespace rw::test {

struct Box {
  int x1 = INT_MAX, y1 = INT_MAX, x2 = INT_MIN, y2 = INT_MIN;
  constexpr bool Empty() const { return x1 > x2; }
};

}  // namespace rw::test
