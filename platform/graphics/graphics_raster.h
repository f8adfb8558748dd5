// Rasterising for the graphics device: clipped pixels, spans, lines, rectangles,
// ellipses, fills and the flood fill, on the active surface. Shared by the drawing and
// the text operations of graphics_device; the program itself draws only through
// graphics_device.h. Every routine clips before it steps, so its work is bounded by the
// visible area whatever coordinates it is given.
#pragma once

#include <algorithm>
#include <cstdint>
#include <vector>

#include "platform/graphics/display_list.h"
#include "platform/graphics/graphics_device.h"

namespace rw::raster {

// Where one primitive draws: the pixels, the clip rectangle in surface coordinates
// (inclusive, always inside the surface, empty when x1 > x2), the viewport origin, and
// how a pixel is set.
struct Canvas {
  uint8_t* pixels = nullptr;
  int64_t width = 0;
  int64_t clip_x1 = 0, clip_y1 = 0, clip_x2 = -1, clip_y2 = -1;
  int64_t origin_x = 0, origin_y = 0;
  uint8_t ink = 0;
  bool exclusive_or = false;
  DrawRecord* record = nullptr;  // the device's, when one is attached
};

// Adds a primitive to the canvas's record.
void Keep(const Canvas& c, const Primitive& p);

// What the drawing routines call on entry: the primitive is kept when there is a record.
inline void Note(const Canvas& c, Primitive::Kind kind, int64_t x1, int64_t y1, int64_t x2,
                 int64_t y2, uint16_t pattern = 0xFFFF, int half_width = 0, int start = 0,
                 int end = 0) {
  if (c.record != nullptr) [[unlikely]] {
    Keep(c, {kind, x1, y1, x2, y2, start, end, pattern, half_width});
  }
}

// The pixels of the active surface: the printer page, else the screen; null when there
// is neither (no Pc given). Drawing gets them to write, GetPixel only to read.
template <typename Pixel>
struct BasicSurfaceRef {
  Pixel* pixels = nullptr;
  int width = 0, height = 0, max_colour = 15;
};
using SurfaceRef = BasicSurfaceRef<uint8_t>;
SurfaceRef ActiveSurface(GraphicsDevice& g);
BasicSurfaceRef<const uint8_t> ActiveSurface(const GraphicsDevice& g);

// The pixel value a colour becomes on a surface: 0 to 15 on the screen, 0 or 1 on a page.
inline uint8_t InkFor(int max_colour, int colour) {
  if (max_colour <= 1) return colour != 0 ? 1 : 0;
  return static_cast<uint8_t>(colour & 0x0F);
}

// A canvas for the current viewport of g, drawing in the given colour. Inline: every
// primitive the device draws makes one, most of them on the screen.
inline Canvas MakeCanvas(GraphicsDevice& g, int colour, bool exclusive_or) {
  SurfaceRef s;
  if (!g.surface.printer_page && g.pc != nullptr) [[likely]] {
    s = {g.pc->framebuffer.data(), kScreenWidth, kScreenHeight, 15};
  } else {
    s = ActiveSurface(g);
    if (s.pixels == nullptr) return Canvas{};
  }
  const ViewPort& v = g.view;
  return Canvas{
      .pixels = s.pixels,
      .width = s.width,
      .clip_x1 = v.clip ? std::max(0, v.x1) : 0,
      .clip_y1 = v.clip ? std::max(0, v.y1) : 0,
      .clip_x2 = v.clip ? std::min(s.width - 1, v.x2) : s.width - 1,
      .clip_y2 = v.clip ? std::min(s.height - 1, v.y2) : s.height - 1,
      .origin_x = v.x1,
      .origin_y = v.y1,
      .ink = InkFor(s.max_colour, colour),
      .exclusive_or = exclusive_or,
      .record = g.record,
  };
}

inline bool IsEmpty(const Canvas& c) { return c.clip_x1 > c.clip_x2 || c.clip_y1 > c.clip_y2; }

inline bool Visible(const Canvas& c, int64_t x, int64_t y) {
  return x >= c.clip_x1 && x <= c.clip_x2 && y >= c.clip_y1 && y <= c.clip_y2;
}

// Sets one pixel (surface coordinates) when it is inside the clip rectangle.
inline void Put(const Canvas& c, int64_t x, int64_t y) {
  if (!Visible(c, x, y)) return;
  uint8_t& p = c.pixels[y * c.width + x];
  p = c.exclusive_or ? static_cast<uint8_t>(p ^ c.ink) : c.ink;
}

// Put for a pixel drawn on its own (not as part of a figure): noted in the record when
// it can be seen.
inline void Plot(const Canvas& c, int64_t x, int64_t y) {
  if (!Visible(c, x, y)) return;
  Note(c, Primitive::Kind::Point, x, y, x, y);
  Put(c, x, y);
}

// True when the box of half sizes rx, ry around (cx, cy) meets the clip rectangle.
inline bool BoxInSight(const Canvas& c, int64_t cx, int64_t cy, int64_t rx, int64_t ry) {
  return cx + rx >= c.clip_x1 && cx - rx <= c.clip_x2 && cy + ry >= c.clip_y1 &&
         cy - ry <= c.clip_y2;
}

// A line between two surface points. half_width 1 adds a pixel on either side across the
// major axis (the thick width 3); each pixel is set once, so exclusive-or twice restores.
// The pixels are the same whichever end is given first; the pattern runs from (x1, y1).
void DrawLine(const Canvas& c, int64_t x1, int64_t y1, int64_t x2, int64_t y2, uint16_t pattern,
              int half_width);

// Pixels xa to xb of row y; pixel x is set when pattern step x - phase is on.
void DrawSpan(const Canvas& c, int64_t y, int64_t xa, int64_t xb, uint16_t pattern, int64_t phase);

// Fills the rectangle between two corners (x1 <= x2, y1 <= y2) with the ink, in copy mode.
void FillRect(const Canvas& c, int64_t x1, int64_t y1, int64_t x2, int64_t y2);

// A rectangle outline between two corners (any order), each pixel set once, thick
// corners closed. Recorded with its far edges brought in to just beyond the clip.
void DrawRectangle(const Canvas& c, int64_t x1, int64_t y1, int64_t x2, int64_t y2,
                   uint16_t pattern, int half_width);

// count rectangles side by side, the k-th between (x1 + k pitch, y1) and (x2 + k pitch,
// y2): the pixels and the record of DrawRectangle for each in turn. In copy mode the sides
// are stored a row of the surface at a time rather than a rectangle at a time (a wall's
// studs run the whole height of the screen, as many as 40 to a row); only the rectangles
// in sight are walked.
void DrawRectangleRow(const Canvas& c, int64_t x1, int64_t y1, int64_t x2, int64_t y2,
                      int64_t pitch, int64_t count, uint16_t pattern, int half_width);

// The half extents of an ellipse across one axis at each distance m from its centre along
// the other: round(across * sqrt(1 - (m / along)^2)), to the pixel as that formula gives
// it in doubles, rounding and all. For radii up to 32767 the values are stepped in
// integers from one m to the next (the walks ask for m in increasing order) and the
// formula is worked out only near a tie, where its rounding decides; other radii take the
// formula every time.
class HalfExtents {
 public:
  HalfExtents(int64_t along, int64_t across) : along_(along), across_(across) {
    stepped_ = along > 0 && along <= kMaxStepped && across >= 0 && across <= kMaxStepped;
    if (!stepped_) return;  // larger radii would overflow the squares
    aa_ = along * along;
    bb4_ = 4 * across * across;
    // The formula's value differs from the exact one only this close to a tie: its
    // rounding moves 4 a^2 v^2 by far less than this. Up to kExact it never differs at
    // all (every radius and distance was tried), so nothing is close enough there.
    margin_ = Exact(along, across) ? -1 : (aa_ * across * across >> 44) + 8;
  }
  // The value worked out in doubles.
  static int64_t Formula(int64_t along, int64_t across, int64_t m);
  // True for radii whose values are all the exact ones, ties rounded up: no value is ever
  // worked out in doubles.
  static bool Exact(int64_t along, int64_t across) {
    return along >= 0 && along <= kExact && across >= 0 && across <= kExact;
  }

  // m >= 0. Inline, and nothing of it handed elsewhere, so that its state stays in
  // registers while the walk stores pixels.
  [[gnu::always_inline]] int64_t At(int64_t m) {
    if (!stepped_ || m > along_) return Formula(along_, across_, m);
    if (m < m_ || m > m_ + 8) {
      Restart(m);
    } else {
      for (; m_ < m; ++m_) {
        room_ -= step_;
        step_ += 2 * bb4_;
        while (k_ > 0 && tie_ > room_) Lower();
      }
    }
    // Near a tie the value is the formula's, rounding and all.
    if (margin_ >= 0 && ((k_ > 0 && room_ - tie_ <= margin_) || tie_above_ - room_ <= margin_))
        [[unlikely]] {
      return Formula(along_, across_, m);
    }
    return k_;
  }

 private:
  static constexpr int64_t kMaxStepped = 32767;
  static constexpr int64_t kExact = 4095;
  // 4 a^2 v^2 where the value v is k - 1/2, the tie below k (a = along).
  int64_t Tie(int64_t k) const { return (2 * k - 1) * (2 * k - 1) * aa_; }
  void Restart(int64_t m) {
    m_ = m;
    room_ = bb4_ * (aa_ - m * m);
    step_ = bb4_ * (2 * m + 1);
    k_ = std::max<int64_t>(0, Formula(along_, across_, m));
    while (k_ > 0 && Tie(k_) > room_) --k_;
    while (Tie(k_ + 1) <= room_) ++k_;
    tie_ = Tie(k_), tie_above_ = Tie(k_ + 1);
  }
  // k one less: Tie(k - 1) = Tie(k) - 8 a^2 (k - 1).
  void Lower() {
    tie_above_ = tie_;
    --k_;
    tie_ -= 8 * aa_ * k_;
  }

  int64_t along_, across_;
  bool stepped_ = false;
  int64_t aa_ = 0, bb4_ = 0, margin_ = -1;  // -1: never near enough
  int64_t m_ = INT64_MAX;                   // the distance stepped to
  int64_t room_ = 0;                        // 4 a^2 v^2 there: 4 across^2 (along^2 - m^2)
  int64_t step_ = 0;                        // what room_ loses to the next m: 4 across^2 (2 m + 1)
  int64_t k_ = 0;  // the value rounded exactly, half up: the largest k, Tie(k) <= room_
  int64_t tie_ = 0, tie_above_ = 0;  // Tie(k_), Tie(k_ + 1)
};

// An elliptic arc from start to end degrees, counter-clockwise on the y-down surface;
// radii are not negative.
void DrawEllipse(const Canvas& c, int64_t cx, int64_t cy, int64_t rx, int64_t ry, int start,
                 int end, uint16_t pattern, int half_width);

// How a fill sets a pixel: where its 8 x 8 pattern (aligned to the surface) has a bit,
// the fill colour; elsewhere colour 0 when clear_to_zero, else nothing.
struct FillPaint {
  const uint8_t* rows = nullptr;  // 8 rows, bit 7 leftmost
  uint8_t ink = 0;
  bool clear_to_zero = false;
};
FillPaint MakeFillPaint(const GraphicsDevice& g, int max_colour);

// Fills pixels xa to xb of row y with the fill.
void FillSpan(const Canvas& c, int64_t y, int64_t xa, int64_t xb, const FillPaint& paint);

// Fills the inside of an ellipse (its outline rows included).
void FillEllipseArea(const Canvas& c, int64_t cx, int64_t cy, int64_t rx, int64_t ry,
                     const FillPaint& paint);

// Fills the 4-connected region around the seed of pixels not of the border value,
// within the clip rectangle.
void FloodRegion(const Canvas& c, int64_t x, int64_t y, uint8_t border, const FillPaint& paint);

// Draws a recorded primitive again on c's pixels, in c's ink and write mode, within the
// clip rectangle it was drawn with (c's own is not used); fills come out solid. What a
// record holds then sets the pixels its drawing set.
void DrawAgain(Canvas c, const Primitive& p);

}  // namespace rw::raster
