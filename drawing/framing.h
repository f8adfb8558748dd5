// Stud framing: a wall's outline with studs at 16-inch centres. The boxes it is made of
// are worked out apart from the drawing, so the stud layout can be looked at whole.
#pragma once

#include <algorithm>
#include <cstdint>

#include "drawing/element_drawer.h"
#include "drawing/print_transform.h"
#include "platform/graphics/clamp.h"

namespace rw {

struct Box {
  int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  friend bool operator==(const Box&, const Box&) = default;
};

// Stud pitch and width in plan pixels for a scale code: 16 inches apart, 2 pixels wide
// at scale code 1 and 1 pixel at every other.
struct StudSpacing {
  uint8_t pitch = 16;
  uint8_t width = 2;
};
StudSpacing StudSpacingFor(int scale_code);

// The first of the studs from `from`, pitch apart, whose stud (width wide) reaches lo.
inline int64_t FirstStudReaching(int64_t from, int64_t lo, int pitch, int width) {
  const int64_t short_by = lo - width - from;
  return short_by <= 0 ? from : from + (short_by + pitch - 1) / pitch * pitch;
}

// Calls visit(Box) for each rectangle of a framing between two corners (device pixels):
// the outline as given, the studs across the longer side (across when the sides are
// equal), and the end stud. Pitch and width pass through the print transform. Of the
// studs only those whose box meets sight (corners included) are visited: a wall may run
// thousands of studs beyond what can be seen, and those are never walked.
template <class Visit>
void ForEachFramingBox(int x1, int y1, int x2, int y2, int scale_code, const PrintTransform& t,
                       const Box& sight, Visit&& visit) {
  const int left = std::min<int16_t>(x1, x2);
  const int right = std::max<int16_t>(x1, x2);
  const int top = std::min<int16_t>(y1, y2);
  const int bottom = std::max<int16_t>(y1, y2);
  const StudSpacing plan = StudSpacingFor(scale_code);
  // Held in a byte as always; a page factor past 16 saturates rather than wraps.
  const auto byte = [](int v) { return ClampTo<uint8_t>(v); };
  visit(Box{x1, y1, x2, y2});
  if (right - left >= bottom - top) {
    const int pitch = byte(PageX(t, plan.pitch)), width = byte(PageX(t, plan.width));
    if (pitch > width + 1 && top <= sight.y2 && bottom >= sight.y1) {
      for (int64_t x = FirstStudReaching(left, sight.x1, pitch, width); x < right && x <= sight.x2;
           x += pitch) {
        const int at = static_cast<int>(x);
        visit(Box{at, top, at + width, bottom});
      }
    }
    visit(Box{right - width, top, right, bottom});
  } else {
    const int pitch = byte(PageY(t, plan.pitch)), width = byte(PageY(t, plan.width));
    if (pitch > width + 1 && left <= sight.x2 && right >= sight.x1) {
      for (int64_t y = FirstStudReaching(top, sight.y1, pitch, width); y < bottom && y <= sight.y2;
           y += pitch) {
        const int at = static_cast<int>(y);
        visit(Box{left, at, right, at + width});
      }
    }
    visit(Box{left, bottom - width, right, bottom});
  }
}

// Every stud, wherever it lies.
inline constexpr Box kEverywhere{INT32_MIN / 2, INT32_MIN / 2, INT32_MAX / 2, INT32_MAX / 2};

template <class Visit>
void ForEachFramingBox(int x1, int y1, int x2, int y2, int scale_code, const PrintTransform& t,
                       Visit&& visit) {
  ForEachFramingBox(x1, y1, x2, y2, scale_code, t, kEverywhere, visit);
}

// Draws a framing element between two corners (already in device pixels when printing),
// always solid thin whatever its line type; the caller puts back the style it needs.
void DrawFraming(const Pen& pen, int x1, int y1, int x2, int y2, int scale_code);

}  // namespace rw
