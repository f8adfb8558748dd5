// Rasterising for the graphics device (see graphics_raster.h). Lines step only over the
// part of them inside the clip rectangle, computed exactly, so a clipped line has the
// same pixels as the unclipped one; rectangles bring far edges in to just beyond the clip
// and store only the visible columns of their sides; ellipses are walked by visible
// column and visible row; the flood fill marks its region before it paints, so it ends
// on any picture. A record gets only what can be seen, cut down where that is exact.
#include "platform/graphics/graphics_raster.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <type_traits>
#include <utility>
#include <vector>

namespace rw::raster {

namespace {

using Wide = __int128;

int64_t ClampToInt64(Wide v) {
  constexpr int64_t kLimit = int64_t{1} << 62;
  return v < -kLimit ? -kLimit : v > kLimit ? kLimit : static_cast<int64_t>(v);
}

// 8 x 8 fill patterns, bit 7 leftmost; index is the fill style.
constexpr uint8_t kFillPatterns[kLastFillStyle + 1][8] = {
    {0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00},  // 0 colour 0
    {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF},  // 1 solid
    {0xFF, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00},  // 2 lines across
    {0x01, 0x02, 0x04, 0x08, 0x10, 0x20, 0x40, 0x80},  // 3 thin rising lines
    {0x03, 0x06, 0x0C, 0x18, 0x30, 0x60, 0xC0, 0x81},  // 4 broad rising lines
    {0xC0, 0x60, 0x30, 0x18, 0x0C, 0x06, 0x03, 0x81},  // 5 broad falling lines
    {0x80, 0x40, 0x20, 0x10, 0x08, 0x04, 0x02, 0x01},  // 6 thin falling lines
    {0xFF, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80},  // 7 square hatch
    {0x81, 0x42, 0x24, 0x18, 0x18, 0x24, 0x42, 0x81},  // 8 diagonal hatch
    {0xCC, 0x33, 0xCC, 0x33, 0xCC, 0x33, 0xCC, 0x33},  // 9 interleaved
    {0x80, 0x00, 0x08, 0x00, 0x80, 0x00, 0x08, 0x00},  // 10 sparse dots
    {0x88, 0x00, 0x22, 0x00, 0x88, 0x00, 0x22, 0x00},  // 11 dense dots
};

constexpr double kPi = 3.14159265358979323846;

// The counter-clockwise sweep of an arc, in degrees on the y-down surface.
struct Sweep {
  bool full = false;
  double start = 0;
  double span = 0;
  double start_x = 1, start_up = 0, end_x = 1, end_up = 0;  // the directions of its ends

  // True when the direction (dx, up) from the centre lies on the sweep, by its angle.
  bool ContainsByAngle(double dx, double up) const {
    double angle = std::atan2(up, dx) * (180.0 / kPi);
    if (angle < 0) angle += 360.0;
    double from_start = angle - start;
    if (from_start < 0) from_start += 360.0;
    return from_start <= span + 1e-9;
  }

  // The same, by which side of each end the direction lies on. Only a direction within a
  // billionth of a radian of an end (or of the opposite of one) is left to the angle,
  // whose rounding decides there; elsewhere both agree, and this costs no arc tangent.
  bool Contains(double dx, double up) const {
    if (full) return true;
    const double after_start = start_x * up - start_up * dx;  // > 0: counter-clockwise of it
    const double before_end = dx * end_up - up * end_x;
    const double near = 1e-9 * (std::abs(dx) + std::abs(up));
    if (std::abs(after_start) <= near || std::abs(before_end) <= near) {
      return ContainsByAngle(dx, up);
    }
    if (span < 180) return after_start > 0 && before_end > 0;
    if (span > 180) return after_start > 0 || before_end > 0;
    return after_start > 0;
  }
};

Sweep MakeSweep(int start, int end) {
  Sweep s;
  const int64_t diff = int64_t{end} - start;
  if (diff != 0 && diff % 360 == 0) {
    s.full = true;
    return s;
  }
  const int64_t from = ((int64_t{start} % 360) + 360) % 360;
  const int64_t to = ((int64_t{end} % 360) + 360) % 360;
  s.start = static_cast<double>(from);
  s.span = static_cast<double>(((to - from) % 360 + 360) % 360);
  s.start_x = std::cos(s.start * (kPi / 180)), s.start_up = std::sin(s.start * (kPi / 180));
  const double to_degrees = static_cast<double>(to);
  s.end_x = std::cos(to_degrees * (kPi / 180)), s.end_up = std::sin(to_degrees * (kPi / 180));
  return s;
}

}  // namespace

namespace {

// Both ActiveSurface overloads: the pixels are as writable as the device.
template <typename Device>
auto SurfaceOf(Device& g) {
  using Pixel = std::conditional_t<std::is_const_v<Device>, const uint8_t, uint8_t>;
  BasicSurfaceRef<Pixel> s;
  if (g.surface.printer_page) {
    const size_t need =
        size_t(std::max(g.surface.width, 0)) * size_t(std::max(g.surface.height, 0));
    if (need == 0 || g.surface.page_pixels.size() < need) return s;
    s.pixels = g.surface.page_pixels.data();
    s.width = g.surface.width;
    s.height = g.surface.height;
    s.max_colour = g.surface.max_colour;
    return s;
  }
  if (g.pc == nullptr) return s;
  s.pixels = g.pc->framebuffer.data();
  s.width = kScreenWidth;
  s.height = kScreenHeight;
  s.max_colour = 15;
  return s;
}

}  // namespace

SurfaceRef ActiveSurface(GraphicsDevice& g) { return SurfaceOf(g); }
BasicSurfaceRef<const uint8_t> ActiveSurface(const GraphicsDevice& g) { return SurfaceOf(g); }

void Keep(const Canvas& c, const Primitive& kept) {
  Primitive p = kept;
  p.ink = c.ink;
  p.exclusive_or = c.exclusive_or;
  p.clip_x1 = c.clip_x1, p.clip_y1 = c.clip_y1, p.clip_x2 = c.clip_x2, p.clip_y2 = c.clip_y2;
  c.record->primitives.push_back(p);
}

namespace {

// The part of a line inside the clip rectangle: steps first to last of the walk from
// (x1, y1), with the minor axis's quotient q and remainder r at step first.
struct LineWalk {
  int64_t first = 0, last = -1;
  Wide q = 0, r = 0;
};

// Step i of a line of n major and m minor steps is at u = u1 + su*i, v = v1 + sv*q(i),
// q(i) = floor((2im + bias) / 2n). A step exactly halfway between two pixels takes the one
// with the larger v whichever end the line starts from, so a line drawn back from its
// other end sets the same pixels: going up v (sv > 0) a tie rounds q up (bias n), going
// down v it rounds q down. The steps kept are those whose u lies in ulo..uhi and whose v
// lies in vlo..vhi. Int is wide enough for the products of the coordinates: int64_t for
// lines of ordinary size, a 128-bit type for any int the program may be given.
template <typename Int>
LineWalk ClipWalk(int64_t u1, int64_t v1, Int n, Int m, int64_t su, int64_t sv, int64_t ulo,
                  int64_t uhi, int64_t vlo, int64_t vhi) {
  auto floor_div = [](Int a, Int b) {
    Int q = a / b;
    if ((a % b != 0) && ((a < 0) != (b < 0))) --q;
    return q;
  };
  auto ceil_div = [&](Int a, Int b) { return -floor_div(-a, b); };
  LineWalk w;
  const Int bias = sv > 0 ? n : n - 1;
  Int ilo = 0, ihi = n;
  if (su > 0) {
    ilo = std::max(ilo, Int{ulo} - u1);
    ihi = std::min(ihi, Int{uhi} - u1);
  } else {
    ilo = std::max(ilo, Int{u1} - uhi);
    ihi = std::min(ihi, Int{u1} - ulo);
  }
  if (ilo > ihi) return w;
  const Int qa = sv > 0 ? Int{vlo} - v1 : Int{v1} - vhi;
  const Int qb = sv > 0 ? Int{vhi} - v1 : Int{v1} - vlo;
  if (m == 0) {
    if (qa > 0 || qb < 0) return w;
  } else {
    ilo = std::max(ilo, ceil_div(2 * n * qa - bias, 2 * m));
    ihi = std::min(ihi, ceil_div(2 * n * (qb + 1) - bias, 2 * m) - 1);
  }
  if (ilo > ihi) return w;
  if (n > 0) {
    // Also what a walk from step 0 starts with, bias < 2n: quotient 0, remainder the bias.
    const Int num = 2 * ilo * m + bias;
    w.q = num / (2 * n);
    w.r = num % (2 * n);
  }
  w.first = ClampToInt64(ilo);
  w.last = ClampToInt64(ihi);
  return w;
}

// Below this, every product ClipWalk forms fits in 64 bits.
constexpr int64_t kSmallCoordinate = int64_t{1} << 24;

bool Small(int64_t v) { return v > -kSmallCoordinate && v < kSmallCoordinate; }

// DrawLine in the arithmetic Int (see ClipWalk).
template <typename Int>
void DrawLineIn(const Canvas& c, int64_t x1, int64_t y1, int64_t x2, int64_t y2, uint16_t pattern,
                int64_t hw) {
  const Int dx = Int{x2} - x1, dy = Int{y2} - y1;
  const Int adx = dx < 0 ? -dx : dx, ady = dy < 0 ? -dy : dy;
  // u is the major axis, v the minor one; the extra width lies along v.
  const bool x_major = adx >= ady;
  const int64_t u1 = x_major ? x1 : y1, v1 = x_major ? y1 : x1;
  const Int n = x_major ? adx : ady, m = x_major ? ady : adx;
  const int64_t su = (x_major ? dx : dy) < 0 ? -1 : 1;
  const int64_t sv = (x_major ? dy : dx) < 0 ? -1 : 1;
  const int64_t ulo = x_major ? c.clip_x1 : c.clip_y1, uhi = x_major ? c.clip_x2 : c.clip_y2;
  const int64_t vclip_lo = x_major ? c.clip_y1 : c.clip_x1;
  const int64_t vclip_hi = x_major ? c.clip_y2 : c.clip_x2;

  LineWalk w;
  if (Visible(c, x1, y1) && Visible(c, x2, y2)) {
    // Wholly inside the clip (as nearly every stroke of a glyph is): every step, from the
    // start, where the walk's quotient is 0 and its remainder the bias.
    w = {.first = 0, .last = static_cast<int64_t>(n), .q = 0, .r = sv > 0 ? n : n - 1};
  } else {
    w = ClipWalk<Int>(u1, v1, n, m, su, sv, ulo, uhi, vclip_lo - hw, vclip_hi + hw);
  }
  if (w.first > w.last) return;
  // Only a line with a step in sight is kept: one wholly outside draws nothing.
  Note(c, Primitive::Kind::Line, x1, y1, x2, y2, pattern, static_cast<int>(hw));

  // Every step of the walk lies inside the clip rectangle; only the extra width of a
  // thick line can leave it, so only that is tested (and not at all when the whole walk's
  // width is in sight), and the pixel is found by stepping its offset rather than
  // computing it.
  const Int twice_n = 2 * n, twice_m = 2 * m;
  const int64_t v_first = v1 + sv * static_cast<int64_t>(w.q);
  const int64_t u_step = x_major ? su : su * c.width, v_step = x_major ? sv * c.width : sv;
  const int64_t across = x_major ? c.width : 1;
  // An offset, not a pointer: the centre of a thick line's step may lie just off the surface.
  const int64_t at_first =
      x_major ? v_first * c.width + u1 + su * w.first : (u1 + su * w.first) * c.width + v_first;
  // Held in locals: a store through a byte pointer could change the canvas, as far as the
  // compiler knows, which would reload all three for every pixel.
  uint8_t* const pixels = c.pixels;
  const uint8_t ink = c.ink;
  const bool exclusive_or = c.exclusive_or;
  // The walk with each step's pixels set by plot(offset, v).
  auto walk = [&](auto plot) {
    auto steps = [&](auto solid) {
      Int r = static_cast<Int>(w.r);
      int64_t v = v_first, at = at_first;
      for (int64_t i = w.first; i <= w.last; ++i) {
        if (solid || PatternOn(pattern, i)) plot(at, v);
        at += u_step;
        r += twice_m;
        if (r >= twice_n) {
          r -= twice_n;
          v += sv;
          at += v_step;
        }
      }
    };
    if (pattern == 0xFFFF) {
      steps(std::true_type{});
    } else {
      steps(std::false_type{});
    }
  };
  // Whether the extra width is in sight all along: the minor coordinates the walk covers,
  // first to last step, a width from the clip (the last is the line's end when the walk
  // runs to it).
  auto width_in_sight = [&] {
    const int64_t v_last =
        w.last == static_cast<int64_t>(n)
            ? (x_major ? y2 : x2)
            : v1 +
                  sv * static_cast<int64_t>((2 * Int{w.last} * m + (sv > 0 ? n : n - 1)) / twice_n);
    return std::min(v_first, v_last) - hw >= vclip_lo && std::max(v_first, v_last) + hw <= vclip_hi;
  };
  if (exclusive_or) {
    walk([&](int64_t at, int64_t v) {
      for (int64_t k = -hw; k <= hw; ++k) {
        if (v + k >= vclip_lo && v + k <= vclip_hi) pixels[at + k * across] ^= ink;
      }
    });
  } else if (hw == 0) {
    if (m == 0 && x_major && pattern == 0xFFFF) {
      // Level: one run of the row.
      const int64_t from = std::min(at_first, at_first + su * (w.last - w.first));
      std::memset(pixels + from, ink, static_cast<size_t>(w.last - w.first + 1));
      return;
    }
    walk([&](int64_t at, int64_t) { pixels[at] = ink; });
  } else if (hw == 1 && width_in_sight()) {
    walk([&](int64_t at, int64_t) {
      pixels[at - across] = ink, pixels[at] = ink, pixels[at + across] = ink;
    });
  } else {
    walk([&](int64_t at, int64_t v) {
      for (int64_t k = -hw; k <= hw; ++k) {
        if (v + k >= vclip_lo && v + k <= vclip_hi) pixels[at + k * across] = ink;
      }
    });
  }
}

}  // namespace

namespace {

// DrawLineIn for a thin line in copy mode with both ends in sight, as nearly every line of
// a plan and every stroke of a figure is: the same steps from the start, with none of the
// clipping's set-up.
void DrawThinLineInSight(const Canvas& c, int64_t x1, int64_t y1, int64_t x2, int64_t y2,
                         uint16_t pattern) {
  Note(c, Primitive::Kind::Line, x1, y1, x2, y2, pattern, 0);
  const int64_t dx = x2 - x1, dy = y2 - y1;
  const int64_t adx = dx < 0 ? -dx : dx, ady = dy < 0 ? -dy : dy;
  const bool x_major = adx >= ady;
  const int64_t n = x_major ? adx : ady, m = x_major ? ady : adx;
  const int64_t sx = dx < 0 ? -1 : 1, sy = dy < 0 ? -1 : 1;
  const int64_t sv = x_major ? sy : sx;
  const int64_t u_step = x_major ? sx : sy * c.width, v_step = x_major ? sy * c.width : sx;
  uint8_t* const pixels = c.pixels;
  const uint8_t ink = c.ink;
  int64_t at = y1 * c.width + x1;
  if (m == 0 && x_major && pattern == 0xFFFF) {
    // Level: one run of the row.
    std::memset(pixels + std::min(at, at + sx * n), ink, static_cast<size_t>(n + 1));
    return;
  }
  const int64_t twice_n = 2 * n, twice_m = 2 * m;
  int64_t r = sv > 0 ? n : n - 1;  // the bias: see ClipWalk
  auto steps = [&](auto solid) {
    for (int64_t i = 0; i <= n; ++i) {
      if (solid || PatternOn(pattern, i)) pixels[at] = ink;
      at += u_step;
      r += twice_m;
      if (r >= twice_n) {
        r -= twice_n;
        at += v_step;
      }
    }
  };
  if (pattern == 0xFFFF) {
    steps(std::true_type{});
  } else {
    steps(std::false_type{});
  }
}

}  // namespace

void DrawLine(const Canvas& c, int64_t x1, int64_t y1, int64_t x2, int64_t y2, uint16_t pattern,
              int half_width) {
  if (IsEmpty(c) || pattern == 0) return;
  if (half_width == 0 && !c.exclusive_or && Visible(c, x1, y1) && Visible(c, x2, y2)) {
    DrawThinLineInSight(c, x1, y1, x2, y2, pattern);
    return;
  }
  if (Small(x1) && Small(y1) && Small(x2) && Small(y2)) {
    DrawLineIn<int64_t>(c, x1, y1, x2, y2, pattern, half_width);
  } else {
    DrawLineIn<Wide>(c, x1, y1, x2, y2, pattern, half_width);
  }
}

void DrawSpan(const Canvas& c, int64_t y, int64_t xa, int64_t xb, uint16_t pattern, int64_t phase) {
  if (IsEmpty(c) || y < c.clip_y1 || y > c.clip_y2) return;
  if (xa > xb) std::swap(xa, xb);
  xa = std::max(xa, c.clip_x1);
  xb = std::min(xb, c.clip_x2);
  if (xa > xb) return;
  // Kept as clipped: the phase says where its pattern runs from.
  Note(c, Primitive::Kind::Span, xa, y, xb, y, pattern, 0, static_cast<int>(phase % 16));
  uint8_t* row = c.pixels + y * c.width;
  if (pattern == 0xFFFF && !c.exclusive_or) {
    std::memset(row + xa, c.ink, static_cast<size_t>(xb - xa + 1));
    return;
  }
  for (int64_t x = xa; x <= xb; ++x) {
    if (pattern != 0xFFFF && !PatternOn(pattern, x - phase)) continue;
    row[x] = c.exclusive_or ? static_cast<uint8_t>(row[x] ^ c.ink) : c.ink;
  }
}

void FillRect(const Canvas& c, int64_t x1, int64_t y1, int64_t x2, int64_t y2) {
  x1 = std::max(x1, c.clip_x1), x2 = std::min(x2, c.clip_x2);
  y1 = std::max(y1, c.clip_y1), y2 = std::min(y2, c.clip_y2);
  if (x1 > x2 || y1 > y2) return;
  Note(c, Primitive::Kind::FillRect, x1, y1, x2, y2);
  if (x1 == 0 && x2 == c.width - 1) {
    // Whole rows, as the clear of the drawing area is: one block.
    std::memset(c.pixels + y1 * c.width, c.ink, static_cast<size_t>((y2 - y1 + 1) * c.width));
    return;
  }
  for (int64_t y = y1; y <= y2; ++y) {
    std::memset(c.pixels + y * c.width + x1, c.ink, static_cast<size_t>(x2 - x1 + 1));
  }
}

namespace {

// How far beyond the clip rectangle a rectangle's edge is kept when it is moved in: far
// enough that neither its width nor a step of its pattern reaches the clip.
constexpr int64_t kEdgeMargin = 48;

// A far edge moved in towards the clip by whole pattern periods, so the pattern keeps its
// phase: an edge lo below limit comes to within one period under limit - kEdgeMargin.
int64_t EdgeTowards(int64_t lo, int64_t limit) {
  const int64_t target = limit - kEdgeMargin;
  if (lo >= target - 16) return lo;
  return lo + (target - lo) / 16 * 16;
}

// Stores pixels xa to xb of one row (xa <= xb, all inside the clip).
inline void StoreRun(uint8_t* row, int64_t xa, int64_t xb, uint8_t ink, bool exclusive_or) {
  if (exclusive_or) {
    for (int64_t x = xa; x <= xb; ++x) row[x] = static_cast<uint8_t>(row[x] ^ ink);
  } else if (xb - xa < 3) {
    // A thin or thick side: stores of their own are cheaper than a call.
    row[xa] = ink, row[xb] = ink, row[(xa + xb) / 2] = ink;
  } else {
    std::memset(row + xa, ink, static_cast<size_t>(xb - xa + 1));
  }
}

// A rectangle's side edges as DrawRectangle stores them: one or two runs of columns (one
// where the sides meet), on the rows ylo to yhi where the pattern, running from phase, is on.
struct Sides {
  struct Run {
    int64_t xa, xb;
  };
  Run runs[2];
  int count = 0;
  int64_t ylo = 0, yhi = -1, phase = 0;
};

// All of DrawRectangle but the stores of the side edges, which it leaves in sides; false
// when there are none to store.
bool DrawRectangleEdges(const Canvas& c, int64_t x1, int64_t y1, int64_t x2, int64_t y2,
                        uint16_t pattern, int half_width, Sides& sides) {
  if (IsEmpty(c) || pattern == 0) return false;
  const int64_t hw = half_width;
  int64_t left = std::min(x1, x2), right = std::max(x1, x2);
  int64_t top = std::min(y1, y2), bottom = std::max(y1, y2);
  if (right + hw < c.clip_x1 || left - hw > c.clip_x2 || bottom + hw < c.clip_y1 ||
      top - hw > c.clip_y2) {
    return false;
  }
  // Edges far outside come in to just beyond the clip, so that neither the walk below nor
  // a recorded shape runs the length of a wall that cannot be seen. The pattern runs
  // along the rows from the left edge and down the sides from the top one, so those move
  // by whole periods; the right and bottom edges only end it.
  left = EdgeTowards(left, c.clip_x1);
  top = EdgeTowards(top, c.clip_y1);
  right = std::min(right, c.clip_x2 + kEdgeMargin);
  bottom = std::min(bottom, c.clip_y2 + kEdgeMargin);
  Note(c, Primitive::Kind::Rectangle, left, top, right, bottom, pattern, half_width);

  // Its spans are part of the rectangle, not primitives of their own.
  Canvas spans = c;
  spans.record = nullptr;
  // The top and bottom edges take the full width, corners included.
  const int64_t top_hi = top + hw, bottom_lo = bottom - hw;
  const bool rows_meet = bottom_lo <= top_hi + 1;
  auto edge_rows = [&](int64_t lo, int64_t hi) {
    lo = std::max(lo, c.clip_y1);
    hi = std::min(hi, c.clip_y2);
    for (int64_t y = lo; y <= hi; ++y) {
      DrawSpan(spans, y, left - hw, right + hw, pattern, left - hw);
    }
  };
  if (rows_meet) {
    edge_rows(top - hw, bottom + hw);
    return false;
  }
  edge_rows(top - hw, top_hi);
  edge_rows(bottom_lo, bottom + hw);

  // The side edges fill the rows between; where they overlap they are drawn once. Only
  // their visible columns are stored.
  const bool columns_meet = right - hw <= left + hw + 1;
  sides.count = 0;
  auto add_run = [&](int64_t xa, int64_t xb) {
    xa = std::max(xa, c.clip_x1), xb = std::min(xb, c.clip_x2);
    if (xa <= xb) sides.runs[sides.count++] = {xa, xb};
  };
  if (columns_meet) {
    add_run(left - hw, right + hw);
  } else {
    add_run(left - hw, left + hw);
    add_run(right - hw, right + hw);
  }
  sides.ylo = std::max(top_hi + 1, c.clip_y1);
  sides.yhi = std::min(bottom_lo - 1, c.clip_y2);
  sides.phase = top - hw;
  return sides.count > 0 && sides.ylo <= sides.yhi;
}

void StoreSides(const Canvas& c, const Sides& sides, uint16_t pattern) {
  const int64_t ylo = sides.ylo, yhi = sides.yhi, phase = sides.phase;
  const Sides::Run* const runs = sides.runs;
  uint8_t* row = c.pixels + ylo * c.width;
  const uint8_t ink = c.ink;
  if (!c.exclusive_or && sides.count == 2 && runs[0].xa == runs[0].xb && runs[1].xa == runs[1].xb) {
    // Two thin sides, as nearly every rectangle and stud has: two stores a row.
    uint8_t* const a = row + runs[0].xa;
    uint8_t* const b = row + runs[1].xa;
    const int64_t end = (yhi - ylo + 1) * c.width;
    if (pattern == 0xFFFF) {
      for (int64_t at = 0; at < end; at += c.width) a[at] = ink, b[at] = ink;
    } else {
      for (int64_t y = ylo, at = 0; at < end; ++y, at += c.width) {
        if (PatternOn(pattern, y - phase)) a[at] = ink, b[at] = ink;
      }
    }
    return;
  }
  for (int64_t y = ylo; y <= yhi; ++y, row += c.width) {
    if (!PatternOn(pattern, y - phase)) continue;
    for (int k = 0; k < sides.count; ++k) {
      StoreRun(row, runs[k].xa, runs[k].xb, ink, c.exclusive_or);
    }
  }
}

int64_t FloorDiv(int64_t a, int64_t b) { return a / b - (a % b != 0 && (a < 0) != (b < 0)); }

}  // namespace

void DrawRectangle(const Canvas& c, int64_t x1, int64_t y1, int64_t x2, int64_t y2,
                   uint16_t pattern, int half_width) {
  Sides sides;
  if (DrawRectangleEdges(c, x1, y1, x2, y2, pattern, half_width, sides)) {
    StoreSides(c, sides, pattern);
  }
}

void DrawRectangleRow(const Canvas& c, int64_t x1, int64_t y1, int64_t x2, int64_t y2,
                      int64_t pitch, int64_t count, uint16_t pattern, int half_width) {
  if (IsEmpty(c) || pattern == 0 || count <= 0) return;
  if (pitch <= 0 || c.exclusive_or) {
    for (int64_t k = 0; k < count; ++k) {
      DrawRectangle(c, x1 + k * pitch, y1, x2 + k * pitch, y2, pattern, half_width);
    }
    return;
  }
  const int64_t hw = half_width;
  const int64_t lo = std::min(x1, x2), hi = std::max(x1, x2);
  // Only those whose columns meet the clip: lo + k pitch - hw <= clip_x2 and
  // hi + k pitch + hw >= clip_x1.
  const int64_t first = std::max<int64_t>(0, -FloorDiv(hi + hw - c.clip_x1, pitch));
  const int64_t last = std::min(count - 1, FloorDiv(c.clip_x2 + hw - lo, pitch));
  // Those whose columns are all in sight have the sides of the first of them, moved by
  // whole pitches: their sides are stored after, a row of the surface at a time. In copy
  // mode the pixels set do not depend on the order they are set in.
  const int64_t inner_first = std::max(first, -FloorDiv(lo - hw - c.clip_x1, pitch));
  const int64_t inner_last = std::min(last, FloorDiv(c.clip_x2 - hw - hi, pitch));
  Sides inner;
  bool inner_sides = false;
  for (int64_t k = first; k <= last; ++k) {
    Sides sides;
    if (!DrawRectangleEdges(c, x1 + k * pitch, y1, x2 + k * pitch, y2, pattern, half_width,
                            sides)) {
      continue;
    }
    if (k < inner_first || k > inner_last) {
      StoreSides(c, sides, pattern);
    } else if (!inner_sides) {
      inner = sides;
      inner_sides = true;
    }
  }
  if (!inner_sides) return;
  // The rectangles with sides in sight are inner_first to inner_last, and the first of them
  // has them; its runs are stored at each pitch along every row.
  const int64_t runs_from = inner.runs[0].xa;
  const int64_t runs_to = runs_from + (inner_last - inner_first) * pitch;
  uint8_t* row = c.pixels + inner.ylo * c.width;
  const uint8_t ink = c.ink;
  const bool two_thin = inner.count == 2 && inner.runs[0].xa == inner.runs[0].xb &&
                        inner.runs[1].xa == inner.runs[1].xb;
  const int64_t apart = two_thin ? inner.runs[1].xa - inner.runs[0].xa : 0;
  for (int64_t y = inner.ylo; y <= inner.yhi; ++y, row += c.width) {
    if (pattern != 0xFFFF && !PatternOn(pattern, y - inner.phase)) continue;
    if (two_thin) {
      // A stud's two sides, as every wall has: two stores a stud, along the row.
      for (int64_t x = runs_from; x <= runs_to; x += pitch) row[x] = ink, row[x + apart] = ink;
      continue;
    }
    for (int64_t d = 0; d <= runs_to - runs_from; d += pitch) {
      for (int r = 0; r < inner.count; ++r) {
        StoreRun(row, inner.runs[r].xa + d, inner.runs[r].xb + d, ink, false);
      }
    }
  }
}

int64_t HalfExtents::Formula(int64_t along, int64_t across, int64_t m) {
  if (along == 0) return across;
  const double a = static_cast<double>(along), t = 1.0 - (m / a) * (m / a);
  return std::llround(static_cast<double>(across) * std::sqrt(std::max(0.0, t)));
}

namespace {

// One elliptic outline being drawn: the flat part (slope under 1) is walked by column,
// the steep part by row, each from the centre outward so that a half extent comes from
// the one before; a column (or row) on either side of the centre shares it.
struct EllipseWalk {
  const Canvas& c;
  int64_t cx, cy, rx, ry;
  Sweep sweep;
  uint16_t pattern;
  int64_t hw;

  // Directions are compared on the circle the ellipse is a stretch of.
  bool OnSweep(int64_t dx, int64_t dy) const {
    if (sweep.full) return true;
    if (rx > 0 && ry > 0) {
      return sweep.Contains(static_cast<double>(dx) * static_cast<double>(ry),
                            static_cast<double>(-dy) * static_cast<double>(rx));
    }
    return sweep.Contains(static_cast<double>(dx), static_cast<double>(-dy));
  }

  // The walk of an outline whose whole width across is in sight, as nearly every one is,
  // in copy mode: each half extent sets its pixels in the quadrants in sight with no test
  // but the pattern's (and the sweep's, unless it is whole), and comes from the one before
  // as HalfExtents steps it, in locals so that the stores cannot disturb it. Radii within
  // HalfExtents::Exact.
  template <bool kByColumn, typename Full>
  void Quick(int64_t reach, int64_t along_lo, int64_t along_hi, int64_t m_hi, Full full) const {
    const int64_t along_radius = kByColumn ? rx : ry, widest = kByColumn ? ry : rx;
    uint8_t* const pixels = c.pixels;
    const int64_t centre = cy * c.width + cx;
    const int64_t along_step = kByColumn ? 1 : c.width, across_step = kByColumn ? c.width : 1;
    const uint8_t ink = c.ink;
    auto on = [&](int64_t along, int64_t across) {
      return full || (kByColumn ? OnSweep(along, across) : OnSweep(across, along));
    };
    const int64_t aa = along_radius * along_radius, bb4 = 4 * widest * widest;
    int64_t room = bb4 * aa, step = bb4, half = widest;
    int64_t tie = (2 * half - 1) * (2 * half - 1) * aa;  // where half - 1/2 lies
    for (int64_t m = 0; m <= m_hi; ++m) {
      if (m > 0) {
        room -= step;
        step += 2 * bb4;
        while (half > 0 && tie > room) --half, tie -= 8 * aa * half;
      }
      const bool before = -m >= along_lo && -m <= along_hi && PatternOn(pattern, reach - m);
      const bool after = m > 0 && m >= along_lo && m <= along_hi && PatternOn(pattern, reach + m);
      if (!before && !after) continue;
      const bool before_up = before && on(-m, -half), before_down = before && on(-m, half);
      const bool after_up = after && on(m, -half), after_down = after && on(m, half);
      const int64_t up = centre - half * across_step, down = centre + half * across_step;
      for (int64_t k = -hw; k <= hw; ++k) {
        const int64_t across = k * across_step;
        if (before_up) pixels[up - m * along_step + across] = ink;
        if (before_down) pixels[down - m * along_step + across] = ink;
        if (after_up) pixels[up + m * along_step + across] = ink;
        if (after_down) pixels[down + m * along_step + across] = ink;
      }
    }
  }

  // Quick for a whole, solid outline all of whose walk is in sight, as nearly every figure's
  // circle is: the pixels of all four quadrants at each distance, with no test at all. At
  // distance 0, or a half extent of 0, two quadrants share their pixels, which are then
  // stored twice.
  template <bool kByColumn, typename HalfWidth>
  void Whole(int64_t reach, HalfWidth) const {
    constexpr int64_t kHw = HalfWidth::value;
    const int64_t along_radius = kByColumn ? rx : ry, widest = kByColumn ? ry : rx;
    uint8_t* const pixels = c.pixels;
    const int64_t centre = cy * c.width + cx;
    const int64_t along_step = kByColumn ? 1 : c.width, across_step = kByColumn ? c.width : 1;
    const uint8_t ink = c.ink;
    const int64_t aa = along_radius * along_radius, bb4 = 4 * widest * widest;
    int64_t room = bb4 * aa, step = bb4, half = widest;
    int64_t tie = (2 * half - 1) * (2 * half - 1) * aa;  // where half - 1/2 lies
    for (int64_t m = 0; m <= reach; ++m) {
      if (m > 0) {
        room -= step;
        step += 2 * bb4;
        while (half > 0 && tie > room) --half, tie -= 8 * aa * half;
      }
      const int64_t d = m * along_step;
      const int64_t up = centre - half * across_step, down = centre + half * across_step;
      for (int64_t k = -kHw; k <= kHw; ++k) {
        const int64_t across = k * across_step;
        pixels[up - d + across] = ink;
        pixels[down - d + across] = ink;
        pixels[up + d + across] = ink;
        pixels[down + d + across] = ink;
      }
    }
  }

  // Walks offsets -reach..reach along x (by column) or y; the pattern runs from -reach.
  template <bool kByColumn>
  void Walk(int64_t reach) const {
    const int64_t centre_along = kByColumn ? cx : cy, centre_across = kByColumn ? cy : cx;
    const int64_t along_lo = std::max(-reach, (kByColumn ? c.clip_x1 : c.clip_y1) - centre_along);
    const int64_t along_hi = std::min(reach, (kByColumn ? c.clip_x2 : c.clip_y2) - centre_along);
    if (along_lo > along_hi) return;
    const int64_t across_lo = (kByColumn ? c.clip_y1 : c.clip_x1) - centre_across;
    const int64_t across_hi = (kByColumn ? c.clip_y2 : c.clip_x2) - centre_across;
    const int64_t m_lo = along_lo > 0 ? along_lo : along_hi < 0 ? -along_hi : 0;
    const int64_t m_hi = std::max(-along_lo, along_hi);
    HalfExtents extents(kByColumn ? rx : ry, kByColumn ? ry : rx);
    // Offsets, not pointers: the centre may lie far off the surface.
    uint8_t* const pixels = c.pixels;
    const int64_t centre = cy * c.width + cx;
    const int64_t along_step = kByColumn ? 1 : c.width, across_step = kByColumn ? c.width : 1;
    const uint8_t ink = c.ink;
    const bool exclusive_or = c.exclusive_or;
    const int64_t widest = kByColumn ? ry : rx;
    const int64_t along_radius = kByColumn ? rx : ry;
    if (!exclusive_or && -widest - hw >= across_lo && widest + hw <= across_hi &&
        along_radius > 0 && HalfExtents::Exact(along_radius, widest)) {
      if (sweep.full && pattern == 0xFFFF && along_lo == -reach && along_hi == reach && hw <= 1) {
        if (hw == 0) {
          Whole<kByColumn>(reach, std::integral_constant<int, 0>{});
        } else {
          Whole<kByColumn>(reach, std::integral_constant<int, 1>{});
        }
      } else if (sweep.full) {
        Quick<kByColumn>(reach, along_lo, along_hi, m_hi, std::true_type{});
      } else {
        Quick<kByColumn>(reach, along_lo, along_hi, m_hi, std::false_type{});
      }
      return;
    }
    for (int64_t m = m_lo; m <= m_hi; ++m) {
      const int64_t alongs[2] = {-m, m};
      int64_t half = -1;
      for (int side = 0; side < 2 - (m == 0); ++side) {
        const int64_t along = alongs[side];
        if (along < along_lo || along > along_hi || !PatternOn(pattern, along + reach)) continue;
        if (half < 0) half = extents.At(m);
        const int64_t acrosses[2] = {-half, half};
        for (int end = 0; end < 2 - (half == 0); ++end) {
          const int64_t across = acrosses[end];
          if (across + hw < across_lo || across - hw > across_hi) continue;
          if (!sweep.full && !(kByColumn ? OnSweep(along, across) : OnSweep(across, along))) {
            continue;
          }
          const int64_t at = centre + along * along_step + across * across_step;
          if (hw == 0) {
            pixels[at] = exclusive_or ? static_cast<uint8_t>(pixels[at] ^ ink) : ink;
            continue;
          }
          const int64_t k_lo = std::max(-hw, across_lo - across);
          const int64_t k_hi = std::min(hw, across_hi - across);
          for (int64_t k = k_lo; k <= k_hi; ++k) {
            uint8_t& p = pixels[at + k * across_step];
            p = exclusive_or ? static_cast<uint8_t>(p ^ ink) : ink;
          }
        }
      }
    }
  }
};

}  // namespace

void DrawEllipse(const Canvas& c, int64_t cx, int64_t cy, int64_t rx, int64_t ry, int start,
                 int end, uint16_t pattern, int half_width) {
  if (IsEmpty(c) || pattern == 0 || rx < 0 || ry < 0 ||
      !BoxInSight(c, cx, cy, rx + half_width, ry + half_width)) {
    return;
  }
  Note(c, Primitive::Kind::Ellipse, cx, cy, rx, ry, pattern, half_width, start, end);
  const EllipseWalk walk{c, cx, cy, rx, ry, MakeSweep(start, end), pattern, half_width};
  if (rx == 0 && ry == 0) {
    for (int64_t k = -walk.hw; k <= walk.hw; ++k) Put(c, cx, cy + k);
    return;
  }
  // The two walks meet where the slope is 1 and overlap there by a pixel so the outline is
  // closed.
  const double a = static_cast<double>(rx), b = static_cast<double>(ry);
  const double diagonal = std::sqrt(a * a + b * b);
  walk.Walk<true>(std::min<int64_t>(rx, static_cast<int64_t>(std::ceil(a * a / diagonal))));
  walk.Walk<false>(std::min<int64_t>(ry, static_cast<int64_t>(std::ceil(b * b / diagonal))));
}

FillPaint MakeFillPaint(const GraphicsDevice& g, int max_colour) {
  FillPaint p;
  const int style =
      (g.fill_style >= 0 && g.fill_style <= kLastFillStyle) ? g.fill_style : kSolidFill;
  p.rows = kFillPatterns[style];
  p.ink = InkFor(max_colour, g.fill_colour);
  p.clear_to_zero = style == kEmptyFill;
  return p;
}

namespace {

// The canvas a fill is noted with: its primitive is in the fill's colour, not the outline's.
Canvas FillNoted(const Canvas& c, const FillPaint& paint) {
  Canvas noted = c;
  noted.ink = paint.clear_to_zero ? 0 : paint.ink;
  return noted;
}

}  // namespace

void FillSpan(const Canvas& c, int64_t y, int64_t xa, int64_t xb, const FillPaint& paint) {
  if (IsEmpty(c) || y < c.clip_y1 || y > c.clip_y2) return;
  if (xa > xb) std::swap(xa, xb);
  xa = std::max(xa, c.clip_x1);
  xb = std::min(xb, c.clip_x2);
  if (xa > xb) return;
  if (c.record != nullptr) [[unlikely]] {
    Note(FillNoted(c, paint), Primitive::Kind::FillSpan, xa, y, xb, y);
  }
  uint8_t* row = c.pixels + y * c.width;
  const uint8_t bits = paint.rows[y & 7];
  if (bits == 0xFF || (bits == 0 && paint.clear_to_zero)) {
    // A row of the pattern all one colour, as every row of a solid fill is.
    std::memset(row + xa, bits == 0xFF ? paint.ink : 0, static_cast<size_t>(xb - xa + 1));
    return;
  }
  const uint8_t ink = paint.ink;
  const bool clear_to_zero = paint.clear_to_zero;
  for (int64_t x = xa; x <= xb; ++x) {
    if ((bits >> (7 - (x & 7))) & 1) {
      row[x] = ink;
    } else if (clear_to_zero) {
      row[x] = 0;
    }
  }
}

void FillEllipseArea(const Canvas& filled, int64_t cx, int64_t cy, int64_t rx, int64_t ry,
                     const FillPaint& paint) {
  if (IsEmpty(filled) || rx < 0 || ry < 0 || !BoxInSight(filled, cx, cy, rx, ry)) return;
  // The ellipse is one primitive; its rows are not primitives of their own.
  if (filled.record != nullptr) [[unlikely]] {
    Note(FillNoted(filled, paint), Primitive::Kind::FillEllipse, cx, cy, rx, ry);
  }
  Canvas c = filled;
  c.record = nullptr;
  HalfExtents extents(ry, rx);
  if (cx - rx >= c.clip_x1 && cx + rx <= c.clip_x2 && cy - ry >= c.clip_y1 &&
      cy + ry <= c.clip_y2) {
    // Wholly in sight, as a figure's knobs are: the rows one colour (every row of a solid
    // fill) are stored with no test of the clip.
    uint8_t* const pixels = c.pixels;
    const int64_t width = c.width;
    auto fill_row = [&](int64_t y, int64_t half) {
      const uint8_t bits = paint.rows[y & 7];
      if (bits == 0xFF || (bits == 0 && paint.clear_to_zero)) {
        std::memset(pixels + y * width + cx - half, bits == 0xFF ? paint.ink : 0,
                    static_cast<size_t>(2 * half + 1));
      } else {
        FillSpan(c, y, cx - half, cx + half, paint);
      }
    };
    for (int64_t m = 0; m <= ry; ++m) {
      const int64_t half = extents.At(m);
      fill_row(cy - m, half);
      if (m > 0) fill_row(cy + m, half);
    }
    return;
  }
  // Rows from the centre outward, so that each half width comes from the one before.
  const int64_t dy_lo = std::max(-ry, c.clip_y1 - cy), dy_hi = std::min(ry, c.clip_y2 - cy);
  const int64_t m_lo = dy_lo > 0 ? dy_lo : dy_hi < 0 ? -dy_hi : 0;
  for (int64_t m = m_lo; m <= std::max(-dy_lo, dy_hi); ++m) {
    const int64_t half = extents.At(m);
    for (const int64_t dy : {-m, m}) {
      if (dy > 0 && m == 0) break;
      if (dy >= dy_lo && dy <= dy_hi) FillSpan(c, cy + dy, cx - half, cx + half, paint);
    }
  }
}

void FloodRegion(const Canvas& c, int64_t x, int64_t y, uint8_t border, const FillPaint& paint) {
  if (IsEmpty(c) || !Visible(c, x, y)) return;
  const int64_t w = c.clip_x2 - c.clip_x1 + 1, h = c.clip_y2 - c.clip_y1 + 1;
  auto open = [&](int64_t px, int64_t py) {
    return c.pixels[(py + c.clip_y1) * c.width + px + c.clip_x1] != border;
  };
  if (!open(x - c.clip_x1, y - c.clip_y1)) return;

  // Mark the region first: painting may use the border colour itself.
  std::vector<uint8_t> in_region(static_cast<size_t>(w * h), 0);
  std::vector<std::pair<int64_t, int64_t>> seeds{{x - c.clip_x1, y - c.clip_y1}};
  while (!seeds.empty()) {
    const auto [sx, sy] = seeds.back();
    seeds.pop_back();
    uint8_t* marks = &in_region[static_cast<size_t>(sy * w)];
    if (marks[sx] || !open(sx, sy)) continue;
    int64_t l = sx, r = sx;
    while (l > 0 && !marks[l - 1] && open(l - 1, sy)) --l;
    while (r < w - 1 && !marks[r + 1] && open(r + 1, sy)) ++r;
    std::fill(marks + l, marks + r + 1, uint8_t{1});
    for (const int64_t ny : {sy - 1, sy + 1}) {
      if (ny < 0 || ny >= h) continue;
      const uint8_t* near = &in_region[static_cast<size_t>(ny * w)];
      bool in_run = false;
      for (int64_t px = l; px <= r; ++px) {
        const bool fillable = !near[px] && open(px, ny);
        if (fillable && !in_run) seeds.emplace_back(px, ny);
        in_run = fillable;
      }
    }
  }

  for (int64_t py = 0; py < h; ++py) {
    const uint8_t* marks = &in_region[static_cast<size_t>(py * w)];
    for (int64_t px = 0; px < w;) {
      if (!marks[px]) {
        ++px;
        continue;
      }
      int64_t end = px;
      while (end + 1 < w && marks[end + 1]) ++end;
      FillSpan(c, py + c.clip_y1, px + c.clip_x1, end + c.clip_x1, paint);
      px = end + 1;
    }
  }
}

void DrawAgain(Canvas c, const Primitive& p) {
  c.clip_x1 = p.clip_x1, c.clip_y1 = p.clip_y1, c.clip_x2 = p.clip_x2, c.clip_y2 = p.clip_y2;
  c.record = nullptr;
  static constexpr uint8_t kSolidRows[8] = {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};
  const FillPaint solid{.rows = kSolidRows, .ink = c.ink};
  switch (p.kind) {
    case Primitive::Kind::Point:
      Put(c, p.x1, p.y1);
      break;
    case Primitive::Kind::Line:
      DrawLine(c, p.x1, p.y1, p.x2, p.y2, p.pattern, p.half_width);
      break;
    case Primitive::Kind::Span:
      DrawSpan(c, p.y1, p.x1, p.x2, p.pattern, p.start);
      break;
    case Primitive::Kind::Rectangle:
      DrawRectangle(c, p.x1, p.y1, p.x2, p.y2, p.pattern, p.half_width);
      break;
    case Primitive::Kind::Ellipse:
      DrawEllipse(c, p.x1, p.y1, p.x2, p.y2, p.start, p.end, p.pattern, p.half_width);
      break;
    case Primitive::Kind::FillSpan:
      FillSpan(c, p.y1, p.x1, p.x2, solid);
      break;
    case Primitive::Kind::FillRect:
      FillRect(c, p.x1, p.y1, p.x2, p.y2);
      break;
    case Primitive::Kind::FillEllipse:
      FillEllipseArea(c, p.x1, p.y1, p.x2, p.y2, solid);
      break;
  }
}

}  // namespace rw::raster
