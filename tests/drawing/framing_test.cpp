// Stud framing: where the studs fall at each scale, across or down the wall, on a square
// and on a framing of one point; that the studs walked for what can be seen are exactly
// those of the whole wall in sight; and that it is always drawn solid thin.
#include "drawing/framing.h"

#include <gtest/gtest.h>

#include <tuple>
#include <vector>

#include "drawing/line_types.h"
#include "platform/graphics/display_list.h"
#include "tests/support/drawing_screen.h"
#include "tests/support/records.h"

namespace rw {
namespace {

std::vector<Box> FramingBoxes(Box corners, int scale_code, PrintTransform t = {}) {
  std::vector<Box> out;
  ForEachFramingBox(corners.x1, corners.y1, corners.x2, corners.y2, scale_code, t,
                    [&out](const Box& b) { out.push_back(b); });
  return out;
}

TEST(Framing, StudsAtEachScale) {
  struct Case {
    const char* name;
    Box corners;
    int scale_code;
    PrintTransform transform;
    bool across;              // studs stand along x
    std::vector<int> starts;  // where each stud begins, before the end stud
    int width;
    Box end_stud;
  };
  const Case cases[] = {
      {"scale 1: pitch 16, width 2",
       {100, 100, 200, 110},
       1,
       {},
       true,
       {100, 116, 132, 148, 164, 180, 196},
       2,
       {198, 100, 200, 110}},
      {"scale 2: pitch 8, width 1",
       {0, 0, 40, 5},
       2,
       {},
       true,
       {0, 8, 16, 24, 32},
       1,
       {39, 0, 40, 5}},
      {"scale 3: pitch 5", {0, 0, 20, 5}, 3, {}, true, {0, 5, 10, 15}, 1, {19, 0, 20, 5}},
      {"scale 5: pitch 3, still drawn", {0, 0, 9, 2}, 5, {}, true, {0, 3, 6}, 1, {8, 0, 9, 2}},
      {"scale 6: pitch 2, end stud only", {0, 0, 40, 5}, 6, {}, true, {}, 1, {39, 0, 40, 5}},
      {"scale 8: pitch 2, end stud only", {0, 0, 40, 5}, 8, {}, true, {}, 1, {39, 0, 40, 5}},
      {"scale 9: pitch 1", {0, 0, 40, 5}, 9, {}, true, {}, 1, {39, 0, 40, 5}},
      {"scale 39: pitch 0", {0, 0, 40, 5}, 39, {}, true, {}, 1, {39, 0, 40, 5}},
      {"square: studs along x", {10, 10, 50, 50}, 1, {}, true, {10, 26, 42}, 2, {48, 10, 50, 50}},
      {"taller than wide: studs along y",
       {10, 10, 20, 50},
       1,
       {},
       false,
       {10, 26, 42},
       2,
       {10, 48, 20, 50}},
      {"corners given right to left",
       {200, 110, 100, 100},
       1,
       {},
       true,
       {100, 116, 132, 148, 164, 180, 196},
       2,
       {198, 100, 200, 110}},
      {"corners coincide: outline and end stud",
       {50, 50, 50, 50},
       1,
       {},
       true,
       {},
       2,
       {48, 50, 50, 50}},
      {"printing: pitch and width times the page factor",
       {0, 0, 100, 10},
       1,
       {true, 2.5, 1.0},
       true,
       {0, 40, 80},
       5,
       {95, 0, 100, 10}},
      {"printing down: the vertical factor",
       {0, 0, 10, 100},
       1,
       {true, 1.0, 2.0},
       false,
       {0, 32, 64, 96},
       4,
       {0, 96, 10, 100}},
  };
  for (const Case& c : cases) {
    const std::vector<Box> boxes = FramingBoxes(c.corners, c.scale_code, c.transform);
    ASSERT_EQ(boxes.size(), c.starts.size() + 2) << c.name;
    EXPECT_EQ(boxes.front(), c.corners) << c.name << ": the outline as given";
    const int lo =
        c.across ? std::min(c.corners.y1, c.corners.y2) : std::min(c.corners.x1, c.corners.x2);
    const int hi =
        c.across ? std::max(c.corners.y1, c.corners.y2) : std::max(c.corners.x1, c.corners.x2);
    for (size_t i = 0; i < c.starts.size(); ++i) {
      const int s = c.starts[i];
      const Box want = c.across ? Box{s, lo, s + c.width, hi} : Box{lo, s, hi, s + c.width};
      EXPECT_EQ(boxes[i + 1], want) << c.name << ", stud " << i;
    }
    EXPECT_EQ(boxes.back(), c.end_stud) << c.name << ": the end stud";
  }
}

bool Meets(const Box& b, const Box& sight) {
  return std::min(b.x1, b.x2) <= sight.x2 && std::max(b.x1, b.x2) >= sight.x1 &&
         std::min(b.y1, b.y2) <= sight.y2 && std::max(b.y1, b.y2) >= sight.y1;
}

// The studs walked for a sight box are those of the whole wall that meet it, in order, with
// the outline and the end stud always: at the box's edges (a stud whose far side just
// touches it, or just misses), far off on every side, and from one end of the 16-bit
// coordinates to the other.
TEST(Framing, StudsWalkedForASightAreTheWholeWallsInSight) {
  constexpr Box kScreen{0, 0, 639, 479};
  struct Case {
    const char* name;
    Box corners;
    int scale_code;
    PrintTransform transform;
    Box sight;
  };
  const Case cases[] = {
      {"inside", {100, 100, 300, 110}, 1, {}, kScreen},
      {"crossing the left edge", {-37, 100, 300, 110}, 1, {}, kScreen},
      {"a stud's far side on the left edge", {-18, 100, 300, 110}, 1, {}, kScreen},
      {"a stud's far side a pixel short of the left edge", {-19, 100, 300, 110}, 1, {}, kScreen},
      {"a stud starting on the right edge", {15, 100, 800, 110}, 1, {}, kScreen},
      {"a stud starting a pixel past the right edge", {16, 100, 800, 110}, 1, {}, kScreen},
      {"crossing both edges", {-1000, 100, 1000, 110}, 2, {}, {100, 50, 579, 409}},
      {"a sight off the origin", {-1000, 100, 1000, 110}, 3, {}, {-100, -50, 379, 409}},
      {"far left", {-32768, 100, -1000, 110}, 1, {}, kScreen},
      {"far right", {1000, 100, 32767, 110}, 1, {}, kScreen},
      {"far above", {-32768, -32768, 32767, -1000}, 1, {}, kScreen},
      {"far below", {-32768, 1000, 32767, 32767}, 1, {}, kScreen},
      {"just above, by a pixel", {-500, -20, 500, -1}, 1, {}, kScreen},
      {"touching the top", {-500, -20, 500, 0}, 1, {}, kScreen},
      {"the whole 16-bit range", {-32768, -32768, 32767, 32767}, 1, {}, kScreen},
      {"the whole range, given backwards", {32767, 32767, -32768, -32768}, 2, {}, kScreen},
      {"the whole range down", {-32768, -32768, -32000, 32767}, 1, {}, kScreen},
      {"down, crossing the bottom", {10, 300, 20, 5000}, 1, {}, kScreen},
      {"down, far right", {5000, -32768, 5100, 32767}, 1, {}, kScreen},
      {"on paper, wide studs", {-32768, 0, 32767, 10}, 1, {true, 7.5, 3.0}, {0, 0, 2399, 3299}},
      {"on paper, down", {0, -32768, 10, 32767}, 1, {true, 3.0, 4.2}, {0, 0, 2399, 3299}},
      {"the extremes of the sight itself", {-32768, 0, 32767, 10}, 1, {}, {-32768, 0, 32767, 10}},
      {"an empty sight", {-32768, -32768, 32767, 32767}, 1, {}, {1, 1, 0, 0}},
      // The pitch rounds to nothing on so small a page: no studs, and nothing divides by it.
      {"on paper, studs of no pitch", {-37, 100, 300, 110}, 1, {true, 0.01, 0.01}, kScreen},
  };
  for (const Case& c : cases) {
    std::vector<Box> want;
    const std::vector<Box> whole = FramingBoxes(c.corners, c.scale_code, c.transform);
    for (size_t i = 1; i + 1 < whole.size(); ++i) {
      if (Meets(whole[i], c.sight)) want.push_back(whole[i]);
    }
    std::vector<Box> walked;
    ForEachFramingBox(c.corners.x1, c.corners.y1, c.corners.x2, c.corners.y2, c.scale_code,
                      c.transform, c.sight, [&walked](const Box& b) { walked.push_back(b); });
    ASSERT_GE(walked.size(), 2u) << c.name;
    EXPECT_EQ(walked.front(), whole.front()) << c.name << ": the outline";
    EXPECT_EQ(walked.back(), whole.back()) << c.name << ": the end stud";
    const std::vector<Box> studs(walked.begin() + 1, walked.end() - 1);
    EXPECT_EQ(studs, want) << c.name << ": " << studs.size() << " studs walked, " << want.size()
                           << " of " << whole.size() - 2 << " in sight";
  }
}

// Drawn, a framing sets the pixels and keeps the primitives that drawing every box of the
// whole wall does, in the drawing area, through a clipping viewport and one that does not
// clip (where the surface beyond the viewport can be seen).
TEST(Framing, DrawnAsTheWholeWallIs) {
  struct Case {
    const char* name;
    ViewPort view;
    Box corners;
  };
  const Case cases[] = {
      {"the whole range, the drawing area", kDrawingArea, {-32768, -32768, 32767, 32767}},
      {"the whole range, a clipping viewport",
       {100, 50, 579, 409, true},
       {-32768, -32768, 32767, 32767}},
      {"the whole range down, a viewport that does not clip",
       {100, 50, 579, 409, false},
       {-150, -32768, 200, 32767}},
      {"crossing a viewport that does not clip",
       {100, 50, 579, 409, false},
       {-1000, 20, 1000, 300}},
      {"down, crossing a viewport that does not clip",
       {100, 50, 579, 409, false},
       {20, -1000, 300, 1000}},
      {"a stud's far side on the viewport's edge", {100, 50, 579, 409, true}, {-18, 20, 1000, 300}},
      {"a stud's far side a pixel short of it", {100, 50, 579, 409, true}, {-19, 20, 1000, 300}},
  };
  const auto fields = [](const raster::Primitive& p) {
    return std::tie(p.kind, p.x1, p.y1, p.x2, p.y2, p.start, p.end, p.pattern, p.half_width, p.ink,
                    p.exclusive_or, p.clip_x1, p.clip_y1, p.clip_x2, p.clip_y2);
  };
  for (const Case& c : cases) {
    DrawingScreen drawn, whole;
    raster::DrawRecord drawn_record, whole_record;
    SetViewPort(drawn.p.gfx, c.view);
    SetViewPort(whole.p.gfx, c.view);
    drawn.p.gfx.record = &drawn_record;
    DrawFraming(Pen{.gfx = drawn.p.gfx}, c.corners.x1, c.corners.y1, c.corners.x2, c.corners.y2, 1);
    whole.p.gfx.record = &whole_record;
    ForEachFramingBox(c.corners.x1, c.corners.y1, c.corners.x2, c.corners.y2, 1, {},
                      [&](const Box& b) { Rectangle(whole.p.gfx, b.x1, b.y1, b.x2, b.y2); });
    EXPECT_EQ(drawn.p.pc.framebuffer, whole.p.pc.framebuffer) << c.name;
    EXPECT_GT(whole_record.primitives.size(), 0u) << c.name;
    ASSERT_EQ(drawn_record.primitives.size(), whole_record.primitives.size()) << c.name;
    for (size_t i = 0; i < whole_record.primitives.size(); ++i) {
      EXPECT_TRUE(fields(drawn_record.primitives[i]) == fields(whole_record.primitives[i]))
          << c.name << ", primitive " << i;
    }
  }
}

TEST(Framing, DrawnSolidThinWhateverItsLineType) {
  DrawingScreen s;
  DrawElementWith(Pen{.gfx = s.p.gfx},
                  test::MakeRecord(kKindFraming, 100, 100, 200, 110, kLineDotted),
                  HeaderScaleCode(s.p.plan));
  for (int x = 100; x <= 200; ++x) {
    EXPECT_EQ(s.Pixel(x, 100), kDrawingColour) << "top edge, x=" << x;
  }
  // Each stud's two sides run the full height; inside a stud's width only the edges.
  for (int y = 100; y <= 110; ++y) {
    EXPECT_EQ(s.Pixel(116, y), kDrawingColour) << "y=" << y;
    EXPECT_EQ(s.Pixel(118, y), kDrawingColour) << "y=" << y;
    EXPECT_EQ(s.Pixel(198, y), kDrawingColour) << "end stud, y=" << y;
  }
  EXPECT_EQ(s.Pixel(117, 105), 0);
  EXPECT_EQ(s.Pixel(120, 105), 0);
  EXPECT_EQ(s.p.gfx.line_style, kSolidLn);
  EXPECT_EQ(s.p.gfx.line_thickness, kNormWidth);
}

}  // namespace
}  // namespace rw
