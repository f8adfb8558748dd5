// Clipping in the rasteriser: a shape clipped to a window sets, inside it, exactly the
// pixels of the same shape clipped only far beyond the window, its pattern keeping its
// phase; what a record keeps of it lies near what can be seen and draws the
// same pixels again; and shapes out of sight leave nothing in the record.
#include "platform/graphics/graphics_raster.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <string>
#include <tuple>
#include <vector>

#include "tests/support/screen.h"

namespace rw::raster {
namespace {

// The window is a drawing area's size inside a larger area, whose own edges are so far
// beyond it that the pixels inside the window cannot depend on which of the two clips.
constexpr int64_t kWidth = 1280, kHeight = 960;
constexpr int64_t kWx1 = 320, kWy1 = 245, kWx2 = 959, kWy2 = 714;

// A busy background, so that exclusive-or meets every kind of pixel.
std::vector<uint8_t> BusyArea() {
  std::vector<uint8_t> pixels(static_cast<size_t>(kWidth * kHeight));
  for (int64_t i = 0; i < kWidth * kHeight; ++i) {
    pixels[static_cast<size_t>(i)] = static_cast<uint8_t>((i * 7 + i / kWidth * 3) & 15);
  }
  return pixels;
}

Canvas CanvasOn(std::vector<uint8_t>& pixels, bool windowed, bool exclusive_or) {
  Canvas c;
  c.pixels = pixels.data();
  c.width = kWidth;
  c.clip_x1 = windowed ? kWx1 : 0, c.clip_y1 = windowed ? kWy1 : 0;
  c.clip_x2 = windowed ? kWx2 : kWidth - 1, c.clip_y2 = windowed ? kWy2 : kHeight - 1;
  c.ink = 9;
  c.exclusive_or = exclusive_or;
  return c;
}

struct Shape {
  std::string name;
  std::function<void(const Canvas&)> draw;
};

// Window coordinates to the area's.
int64_t X(int64_t x) { return kWx1 + x; }
int64_t Y(int64_t y) { return kWy1 + y; }

// Lines and outlines in every style and width, each crossing one edge of the window or
// more, some by thousands of pixels; patterns of 16 steps whose phase shows a shift.
std::vector<Shape> Shapes() {
  std::vector<Shape> shapes;
  struct Ends {
    int64_t x1, y1, x2, y2;
  };
  const Ends lines[] = {{-1500, 37, 300, 200},
                        {100, 100, 2500, 700},
                        {50, -600, 90, 1000},
                        {-1999, 5, 2700, 460},
                        {0, -300, 0, 600},
                        {-100, 469, 900, 469},
                        {639, 500, -1000, -650},
                        // Both ends inside the far area, so that there they are drawn with
                        // no clipping at all.
                        {-200, -100, 800, 500},
                        {300, -200, 100, 600},
                        {700, 300, -250, 301}};
  const Ends rectangles[] = {
      {-1990, -690, 2790, 620},  // every edge far out
      {-1900, 40, 300, 300},    {100, -650, 400, 200},   {500, 300, 2700, 620},
      {-1, -1, 640, 470},       {17, -600, 19, 1000},  // a stud
      {-1800, 100, 2700, 101},  {-1800, 100, 2700, 102}, {300, -690, 301, 1000}};
  struct Arc {
    int64_t cx, cy, rx, ry;
    int start, end;
  };
  const Arc arcs[] = {{0, 0, 300, 200, 0, 360},
                      {600, 400, 250, 150, 30, 300},
                      {320, -100, 500, 350, 200, 340},
                      {-50, 235, 700, 240, 340, 20},
                      {320, 235, 1500, 600, 0, 360}};
  for (const uint16_t pattern : {uint16_t{0xFFFF}, kDottedPattern, uint16_t{0xE4C8}}) {
    for (const int hw : {0, 1}) {
      const std::string style =
          " pattern " + std::to_string(pattern) + " half width " + std::to_string(hw);
      for (const Ends& e : lines) {
        shapes.push_back({"line " + std::to_string(e.x1) + "," + std::to_string(e.y1) + style,
                          [=](const Canvas& c) {
                            DrawLine(c, X(e.x1), Y(e.y1), X(e.x2), Y(e.y2), pattern, hw);
                          }});
      }
      for (const Ends& e : rectangles) {
        shapes.push_back({"rectangle " + std::to_string(e.x1) + "," + std::to_string(e.y1) + " " +
                              std::to_string(e.x2) + "," + std::to_string(e.y2) + style,
                          [=](const Canvas& c) {
                            DrawRectangle(c, X(e.x1), Y(e.y1), X(e.x2), Y(e.y2), pattern, hw);
                          }});
      }
      for (const Arc& a : arcs) {
        shapes.push_back({"arc " + std::to_string(a.cx) + "," + std::to_string(a.cy) + style,
                          [=](const Canvas& c) {
                            DrawEllipse(c, X(a.cx), Y(a.cy), a.rx, a.ry, a.start, a.end, pattern,
                                        hw);
                          }});
      }
      shapes.push_back({"span" + style, [=](const Canvas& c) {
                          DrawSpan(c, Y(30), X(-1500), X(800), pattern, X(-1503));
                        }});
    }
  }
  // Solid, as a record keeps fills; patterns are aligned to the surface, not to a shape.
  static constexpr uint8_t kSolid[8] = {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};
  const FillPaint solid{.rows = kSolid, .ink = 9};
  shapes.push_back({"fill ellipse",
                    [=](const Canvas& c) { FillEllipseArea(c, X(630), Y(10), 120, 90, solid); }});
  shapes.push_back(
      {"fill rectangle", [](const Canvas& c) { FillRect(c, X(-1000), Y(-500), X(100), Y(50)); }});
  shapes.push_back(
      {"fill span", [=](const Canvas& c) { FillSpan(c, Y(5), X(-1000), X(2000), solid); }});
  return shapes;
}

// The first pixel where got differs from want inside the window, or from outside
// outside it, as text; empty when there is none.
std::string FirstDifference(const std::vector<uint8_t>& got, const std::vector<uint8_t>& want,
                            const std::vector<uint8_t>& outside) {
  for (int64_t y = 0; y < kHeight; ++y) {
    const size_t row = static_cast<size_t>(y * kWidth);
    const bool rows_in = y >= kWy1 && y <= kWy2;
    auto same = [&](int64_t x1, int64_t x2, const std::vector<uint8_t>& expected) {
      return std::equal(got.begin() + row + x1, got.begin() + row + x2 + 1,
                        expected.begin() + row + x1);
    };
    if (rows_in ? same(0, kWx1 - 1, outside) && same(kWx1, kWx2, want) &&
                      same(kWx2 + 1, kWidth - 1, outside)
                : same(0, kWidth - 1, outside)) {
      continue;
    }
    for (int64_t x = 0; x < kWidth; ++x) {
      const uint8_t expected = rows_in && x >= kWx1 && x <= kWx2 ? want[row + x] : outside[row + x];
      if (got[row + x] != expected) {
        return "at " + std::to_string(x - kWx1) + "," + std::to_string(y - kWy1) +
               " of the window: " + std::to_string(got[row + x]) + " for " +
               std::to_string(expected);
      }
    }
  }
  return "";
}

// Each shape drawn clipped far away, clipped to the window with a record attached, and
// drawn again from that record.
TEST(RasterClipping, AClippedShapeAndItsRecordSetThePixelsOfTheShapeClippedFarAway) {
  const std::vector<uint8_t> background = BusyArea();
  std::vector<uint8_t> far(background.size()), clipped(background.size()), again(background.size());
  for (const bool exclusive_or : {false, true}) {
    for (const Shape& shape : Shapes()) {
      const std::string name = shape.name + (exclusive_or ? " exclusive-or" : "");
      far = background, clipped = background, again = background;
      shape.draw(CanvasOn(far, false, exclusive_or));
      DrawRecord record;
      Canvas c = CanvasOn(clipped, true, exclusive_or);
      c.record = &record;
      shape.draw(c);
      EXPECT_EQ(FirstDifference(clipped, far, background), "") << name;

      for (const Primitive& p : record.primitives) {
        Canvas replay = CanvasOn(again, true, p.exclusive_or);
        replay.ink = p.ink;
        DrawAgain(replay, p);
        // Straight-edged shapes are kept cut down to just beyond the window.
        if (p.kind == Primitive::Kind::Rectangle || p.kind == Primitive::Kind::Span ||
            p.kind == Primitive::Kind::FillRect || p.kind == Primitive::Kind::FillSpan) {
          for (const int64_t x : {p.x1, p.x2}) {
            EXPECT_TRUE(x >= kWx1 - 64 && x <= kWx2 + 64) << name << " keeps x " << x - kWx1;
          }
          for (const int64_t y : {p.y1, p.y2}) {
            EXPECT_TRUE(y >= kWy1 - 64 && y <= kWy2 + 64) << name << " keeps y " << y - kWy1;
          }
        }
      }
      EXPECT_EQ(FirstDifference(again, clipped, clipped), "") << name << " drawn from its record";
    }
  }
}

// A row of rectangles sets the pixels and keeps the primitives of each rectangle drawn in
// turn: studs of a wall from one end of the coordinates to the other, rectangles wider
// than their pitch, sides that meet, sides cut by the window, more sides to a row than are
// stored together, a pitch backwards, and rows wholly out of sight.
TEST(RasterRows, ARowOfRectanglesIsEachRectangleDrawnInTurn) {
  struct Row {
    const char* name;
    int64_t x1, y1, x2, y2, pitch, count;
  };
  const Row rows[] = {
      {"studs of a far wall", -32768, -32768, -32766, 32767, 16, 4096},
      {"studs given right to left and upside down", 2, 300, 0, -40, 16, 50},
      {"wider than the pitch", -20, 10, -15, 400, 3, 300},
      {"sides that meet", -5, 10, -4, 300, 7, 120},
      {"a pitch of one", 600, -10, 602, 200, 1, 80},
      {"more sides to a row than are stored together", -3, 20, -1, 100, 3, 400},
      {"wide sides, many of them", -30, 20, -24, 100, 9, 100},
      {"cut by the window at both ends", -9, -20, 0, 490, 13, 60},
      {"flat: its edges meet", -100, 200, -90, 201, 12, 80},
      {"a pitch backwards", 700, 30, 702, 90, -16, 60},
      {"wholly left", -5000, 10, -4998, 400, 16, 100},
      {"wholly above", 0, -900, 2, -800, 16, 40},
      {"none", 0, 0, 2, 400, 16, 0},
  };
  const std::vector<uint8_t> background = BusyArea();
  std::vector<uint8_t> each(background.size()), row(background.size());
  const auto fields = [](const Primitive& p) {
    return std::tie(p.kind, p.x1, p.y1, p.x2, p.y2, p.pattern, p.half_width, p.ink, p.exclusive_or,
                    p.clip_x1, p.clip_y1, p.clip_x2, p.clip_y2);
  };
  for (const bool exclusive_or : {false, true}) {
    for (const uint16_t pattern : {uint16_t{0xFFFF}, kDottedPattern, uint16_t{0xE4C8}}) {
      for (const int hw : {0, 1}) {
        for (const Row& r : rows) {
          const std::string name = std::string(r.name) + " pattern " + std::to_string(pattern) +
                                   " half width " + std::to_string(hw) +
                                   (exclusive_or ? " exclusive-or" : "");
          each = background, row = background;
          DrawRecord each_record, row_record;
          Canvas c = CanvasOn(each, true, exclusive_or);
          c.record = &each_record;
          for (int64_t k = 0; k < r.count; ++k) {
            DrawRectangle(c, X(r.x1 + k * r.pitch), Y(r.y1), X(r.x2 + k * r.pitch), Y(r.y2),
                          pattern, hw);
          }
          c = CanvasOn(row, true, exclusive_or);
          c.record = &row_record;
          DrawRectangleRow(c, X(r.x1), Y(r.y1), X(r.x2), Y(r.y2), r.pitch, r.count, pattern, hw);
          EXPECT_EQ(FirstDifference(row, each, background), "") << name;
          ASSERT_EQ(row_record.primitives.size(), each_record.primitives.size()) << name;
          for (size_t i = 0; i < each_record.primitives.size(); ++i) {
            EXPECT_TRUE(fields(row_record.primitives[i]) == fields(each_record.primitives[i]))
                << name << ", primitive " << i;
          }
        }
      }
    }
  }
}

// ---- Ellipses -------------------------------------------------------------------------

// What a half extent is: the rounded square root, worked out in doubles.
int64_t RoundedHalfExtent(int64_t along, int64_t across, int64_t m) {
  if (along == 0) return across;
  const double q = static_cast<double>(m) / static_cast<double>(along);
  return std::llround(static_cast<double>(across) * std::sqrt(std::max(0.0, 1.0 - q * q)));
}

TEST(RasterEllipses, HalfExtentsSteppedInIntegersAreThoseOfTheRoundedSquareRoot) {
  for (int64_t along = 0; along <= 150; ++along) {
    for (int64_t across = 0; across <= 150; ++across) {
      HalfExtents steps(along, across);
      for (int64_t m = 0; m <= along + 2; ++m) {
        ASSERT_EQ(steps.At(m), RoundedHalfExtent(along, across, m))
            << "along " << along << " across " << across << " m " << m;
      }
    }
  }
  // Larger radii, the largest among them, walked whole and in strides that skip and
  // restart: exact to 4095, and beyond it where the double formula's rounding decides.
  const std::pair<int64_t, int64_t> large[] = {
      {4095, 4095},   {4095, 1},  {1, 4095},  {4000, 2047},   {3001, 3333},   {4096, 4095},
      {32767, 32767}, {32767, 1}, {1, 32767}, {30000, 20001}, {12345, 23456}, {32767, 32766}};
  for (const auto& [along, across] : large) {
    for (const int64_t stride : {1, 3, 11}) {
      HalfExtents steps(along, across);
      for (int64_t m = 0; m <= along + 1; m += stride) {
        ASSERT_EQ(steps.At(m), RoundedHalfExtent(along, across, m))
            << "along " << along << " across " << across << " m " << m;
      }
    }
  }
}

// A blank square of pixels to draw an ellipse on, around its centre.
struct Square {
  explicit Square(int64_t side) : side(side), pixels(static_cast<size_t>(side * side)) {}
  int64_t Centre() const { return side / 2; }
  Canvas Whole() {
    Canvas c;
    c.pixels = pixels.data();
    c.width = side;
    c.clip_x1 = 0, c.clip_y1 = 0, c.clip_x2 = side - 1, c.clip_y2 = side - 1;
    c.ink = 9;
    return c;
  }
  void Clear() { std::fill(pixels.begin(), pixels.end(), 0); }
  bool At(int64_t x, int64_t y) const { return pixels[static_cast<size_t>(y * side + x)] != 0; }

  int64_t side;
  std::vector<uint8_t> pixels;
};

// An outline wholly in sight is drawn by a walk of its own; drawn in four pieces, each
// clipped to a quarter around its centre, it must come out the same.
TEST(RasterEllipses, AnOutlineInSightIsTheSameAsItsClippedQuarters) {
  Square whole(96), pieces(96);
  const int64_t centre = whole.Centre();
  for (int64_t rx = 0; rx <= 40; ++rx) {
    for (int64_t ry = 0; ry <= 40; ++ry) {
      for (const uint16_t pattern : {uint16_t{0xFFFF}, kDottedPattern, uint16_t{0xE4C8}}) {
        for (const int hw : {0, 1}) {
          whole.Clear(), pieces.Clear();
          DrawEllipse(whole.Whole(), centre, centre, rx, ry, 0, 360, pattern, hw);
          for (const bool left : {false, true}) {
            for (const bool top : {false, true}) {
              Canvas quarter = pieces.Whole();
              (left ? quarter.clip_x2 : quarter.clip_x1) = left ? centre - 1 : centre;
              (top ? quarter.clip_y2 : quarter.clip_y1) = top ? centre - 1 : centre;
              DrawEllipse(quarter, centre, centre, rx, ry, 0, 360, pattern, hw);
            }
          }
          ASSERT_EQ(whole.pixels, pieces.pixels)
              << "radii " << rx << "," << ry << " pattern " << pattern << " half width " << hw;
        }
      }
    }
  }
}

// An arc is the part of its whole outline whose directions, on the circle the ellipse is a
// stretch of, lie within the sweep counter-clockwise from its start.
TEST(RasterEllipses, AnArcIsThePartOfTheOutlineWithinItsSweep) {
  auto within = [](int start, int end, double dx, double up) {
    const int64_t from = ((start % 360) + 360) % 360, to = ((end % 360) + 360) % 360;
    const double span = static_cast<double>(((to - from) % 360 + 360) % 360);
    double angle = std::atan2(up, dx) * 180 / 3.14159265358979323846;
    if (angle < 0) angle += 360;
    double from_start = angle - static_cast<double>(from);
    if (from_start < 0) from_start += 360;
    return from_start <= span + 1e-9;
  };
  const std::pair<int64_t, int64_t> radii[] = {{60, 40}, {37, 90}, {50, 50}, {120, 3}};
  Square whole(256), arc(256);
  const int64_t centre = whole.Centre();
  for (const auto& [rx, ry] : radii) {
    whole.Clear();
    DrawEllipse(whole.Whole(), centre, centre, rx, ry, 0, 360, 0xFFFF, 0);
    for (int start = -30; start < 360; start += 15) {
      for (const int span : {0, 15, 45, 90, 135, 180, 225, 270, 315, 345}) {
        const int end = start + span;
        arc.Clear();
        DrawEllipse(arc.Whole(), centre, centre, rx, ry, start, end, 0xFFFF, 0);
        for (int64_t y = centre - ry; y <= centre + ry; ++y) {
          for (int64_t x = centre - rx; x <= centre + rx; ++x) {
            const bool on = whole.At(x, y) && within(start, end, double((x - centre) * ry),
                                                     double((centre - y) * rx));
            ASSERT_EQ(arc.At(x, y), on) << "radii " << rx << "," << ry << " arc " << start << " to "
                                        << end << " at " << x - centre << "," << y - centre;
          }
        }
      }
    }
  }
}

// A wall of framing from one end of the coordinates to the other: of its 4,096 studs only
// those in sight are drawn or kept, through a clipping viewport or the screen's edge.
TEST(RasterClipping, OnlyTheStudsInSightOfAFarWallAreKept) {
  constexpr int kVx1 = 100, kVy1 = 50, kVx2 = 579, kVy2 = 409;
  for (const bool clip : {true, false}) {
    test::Screen s;
    SetViewPort(s.g, kVx1, kVy1, kVx2, kVy2, clip);
    DrawRecord record;
    s.g.record = &record;
    for (int x = INT16_MIN; x < INT16_MAX; x += 16) Rectangle(s.g, x, INT16_MIN, x + 2, INT16_MAX);
    s.g.record = nullptr;
    const int lo = clip ? kVx1 : 0, hi = clip ? kVx2 : kScreenWidth - 1;
    const int top = clip ? kVy1 : 0, bottom = clip ? kVy2 : kScreenHeight - 1;
    // Studs start every 16 columns from INT16_MIN, a multiple of 16, in viewport terms.
    size_t in_sight = 0;
    for (int x = lo - 2; x <= hi; ++x) in_sight += (x - kVx1) % 16 == 0;
    EXPECT_EQ(record.primitives.size(), in_sight) << "clip " << clip;
    for (int x = 0; x < kScreenWidth; ++x) {
      const int step = ((x - kVx1) % 16 + 16) % 16;
      const bool side = x >= lo && x <= hi && (step == 0 || step == 2);
      int ink = 0;
      for (int y = 0; y < kScreenHeight; ++y) ink += s.At(x, y) != 0;
      EXPECT_EQ(ink, side ? bottom - top + 1 : 0) << "column " << x << " clip " << clip;
    }
  }
}

// Whatever is asked to draw wholly out of sight draws nothing and keeps nothing.
TEST(RasterClipping, ShapesOutOfSightLeaveNothingInTheRecord) {
  const std::pair<const char*, std::function<void(GraphicsDevice&)>> calls[] = {
      {"line", [](GraphicsDevice& g) { Line(g, -5000, -10, 5000, -1); }},
      {"dotted thick line",
       [](GraphicsDevice& g) {
         SetLineStyle(g, kDottedLn, 0, kThickWidth);
         Line(g, 201, -32768, 32767, -2);
       }},
      {"rectangle", [](GraphicsDevice& g) { Rectangle(g, -32768, 201, 32767, 32767); }},
      {"circle", [](GraphicsDevice& g) { Circle(g, -3000, 100, 2000); }},
      {"ellipse", [](GraphicsDevice& g) { Ellipse(g, 100, 3000, 0, 360, 300, 2800); }},
      {"fill ellipse", [](GraphicsDevice& g) { FillEllipse(g, 700, 100, 400, 50); }},
      {"pixel", [](GraphicsDevice& g) { PutPixel(g, -1, 0, 4); }},
      {"text",
       [](GraphicsDevice& g) {
         for (int font : {kDefaultFont, kTriplexFont, kSmallFont}) {
           SetTextStyle(g, font, 0, 4);
           OutTextXY(g, -32768, 50, std::string(71, 'W'));
           OutTextXY(g, 50, 32767, "far below");
         }
       }},
  };
  for (const auto& [name, call] : calls) {
    test::Screen s;
    SetViewPort(s.g, 100, 50, 299, 199, true);
    DrawRecord record;
    s.g.record = &record;
    call(s.g);
    EXPECT_TRUE(record.primitives.empty()) << name << " kept " << record.primitives.size();
    EXPECT_TRUE(s.Ink().empty()) << name;
  }
}

}  // namespace
}  // namespace rw::raster
