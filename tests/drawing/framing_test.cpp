// Stud framing: where the studs fall at each scale, across or down the wall, on a square
// and on a framing of one point, and that it is always drawn solid thin.
#include "drawing/framing.h"

#include <gtest/gtest.h>

#include <vector>

#include "drawing/line_types.h"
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
