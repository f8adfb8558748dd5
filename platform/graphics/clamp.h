// A value worked out in a wider type, held to the range of the narrower one it is kept in,
// so that a coordinate or a length that runs far off the page saturates rather than wraps.
#pragma once

#include <algorithm>
#include <limits>

namespace rw {

// v held to the range of T; V holds every value of T (int64_t for int, int or double for
// int16_t, int for uint8_t).
template <class T, class V>
constexpr T ClampTo(V v) {
  return static_cast<T>(
      std::clamp<V>(v, std::numeric_limits<T>::lowest(), std::numeric_limits<T>::max()));
}

}  // namespace rw
