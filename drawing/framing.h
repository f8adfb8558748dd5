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

// The first of the studs from `from`, pitch apart, whose stud (width wide) reaches lo;
// `from` itself when there is no pitch (a page scaled so small that the studs meet).
inline int64_t FirstStudReaching(int64_t from, int64_t lo, int pitch, int width) {
  const int64_t short_by = lo - width - from;
  return short_by <= 0 || pitch <= 0 ? from : from + (short_by + pitch - 1) / pitch * pitch;
}

// The rectangles of a framing between two corners (device pixels): the outline as given,
// the studs across the longer side (across when the sides are equal), and the end stud.
// Pitch and width pass through the print transform. Of the studs only those whose box
// meets sight (corners included) are counted: a wall may run thousands of studs beyond
// what can be seen, and those are never walked. Stud k of them is first_stud moved k
// pitches along x (across) or y.
struct FramingBoxes {
  Box outline, first_stud, end_stud;
  bool across = true;
  int pitch = 0, count = 0;

  Box Stud(int k) const {
    const int d = k * pitch;
    return across ? Box{first_stud.x1 + d, first_stud.y1, first_stud.x2 + d, first_stud.y2}
                  : Box{first_stud.x1, first_stud.y1 + d, first_stud.x2, first_stud.y2 + d};
  }
};

inline FramingBoxes LayOutFraming(int x1, int y1, int x2, int y2, int scale_code,
                                  const PrintTransform& t, const Box& sight) {
  const int left = std::min<int16_t>(x1, x2);
  const int right = std::max<int16_t>(x1, x2);
  const int top = std::min<int16_t>(y1, y2);
  const int bottom = std::max<int16_t>(y1, y2);
  const StudSpacing plan = StudSpacingFor(scale_code);
  // Held in a byte as always; a page factor past 16 saturates rather than wraps.
  const auto byte = [](int v) { return ClampTo<uint8_t>(v); };
  FramingBoxes f;
  f.outline = Box{x1, y1, x2, y2};
  f.across = right - left >= bottom - top;
  // Studs start every pitch from the near end and stop before the far one, each a box
  // width deep; they are counted from the first that reaches into sight to the last that
  // starts in it.
  auto count_studs = [&](int from, int to, int lo, int hi, bool beside_in_sight, int width) {
    if (f.pitch <= width + 1 || !beside_in_sight) return 0;
    const int64_t first = FirstStudReaching(from, lo, f.pitch, width);
    const int64_t last = std::min<int64_t>(to - 1, hi);
    return first <= last ? static_cast<int>((last - first) / f.pitch + 1) : 0;
  };
  if (f.across) {
    f.pitch = byte(PageX(t, plan.pitch));
    const int width = byte(PageX(t, plan.width));
    const int first = static_cast<int>(FirstStudReaching(left, sight.x1, f.pitch, width));
    f.first_stud = Box{first, top, first + width, bottom};
    f.count =
        count_studs(left, right, sight.x1, sight.x2, top <= sight.y2 && bottom >= sight.y1, width);
    f.end_stud = Box{right - width, top, right, bottom};
  } else {
    f.pitch = byte(PageY(t, plan.pitch));
    const int width = byte(PageY(t, plan.width));
    const int first = static_cast<int>(FirstStudReaching(top, sight.y1, f.pitch, width));
    f.first_stud = Box{left, first, right, first + width};
    f.count =
        count_studs(top, bottom, sight.y1, sight.y2, left <= sight.x2 && right >= sight.x1, width);
    f.end_stud = Box{left, bottom - width, right, bottom};
  }
  return f;
}

// Calls visit(Box) for each rectangle of the framing, in order: the outline, the studs
// that meet sight, the end stud.
template <class Visit>
void ForEachFramingBox(int x1, int y1, int x2, int y2, int scale_code, const PrintTransform& t,
                       const Box& sight, Visit&& visit) {
  const FramingBoxes f = LayOutFraming(x1, y1, x2, y2, scale_code, t, sight);
  visit(f.outline);
  for (int k = 0; k < f.count; ++k) visit(f.Stud(k));
  visit(f.end_stud);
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
