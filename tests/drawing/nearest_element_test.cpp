// The nearest-element measure: the distance to what each kind draws, which kinds cannot
// be reached, the order of several (ties to the one made later, none outside the area),
// and a figure's extent against the pixels it draws.
#include "drawing/nearest_element.h"

#include <gtest/gtest.h>

#include <string>

#include "drawing/figure_catalogue.h"
#include "drawing/figure_drawing.h"
#include "tests/support/drawing_screen.h"
#include "tests/support/records.h"

namespace rw {
namespace {

using test::MakeRecord;

// Corners are inclusive: 640 columns by 470 rows, the same rows and columns the ink scan further
// down reads.
constexpr PixelBox kArea{0, 0, 639, 469};

// Each record goes through ShapeOf at scale code 1 and the shape is then measured by DistanceTo,
// so a wrong answer may come from either step.
TEST(NearestElement, DistanceToWhatEachKindDraws) {
  struct Case {
    const char* name;
    ElementRecord e;
    int x, y;
    double want;
    // A text record does not carry its drawn size, so the text cases supply it here; the other
    // kinds leave it zero.
    TextSize text = {};
  };
  // Where the numbers come from: an oval's record holds its centre and then its two radii, so
  // (340, 240) against radius 40 is sqrt(3200) - 40 = 16.5685. A text of 40 by 8 at (100, 100)
  // covers x 100 to 139 and starts at y 96, being centred on its point, which gives 150 - 139 = 11
  // and 96 - 90 = 6. With equal extents a dimension runs down its first column, so (100, 125) lies
  // on it; along the first row it would be 25 away.
  const Case cases[] = {
      {"line, beside its middle", MakeRecord(kKindLine, 10, 10, 110, 10), 60, 20, 10},
      {"line, beyond its end", MakeRecord(kKindLine, 10, 10, 110, 10), 120, 10, 10},
      {"line, diagonal", MakeRecord(kKindLine, 0, 0, 100, 100), 100, 0, 70.7107},
      {"line of no length", MakeRecord(kKindLine, 50, 50, 50, 50), 53, 54, 5},
      {"erase line, as a line", MakeRecord(kKindEraseLine, 10, 10, 110, 10), 60, 0, 10},
      {"rectangle, inside: the nearest side", MakeRecord(kKindRectangle, 100, 100, 200, 150), 110,
       125, 10},
      {"rectangle, on a side", MakeRecord(kKindRectangle, 100, 100, 200, 150), 150, 150, 0},
      {"rectangle, off a corner", MakeRecord(kKindRectangle, 100, 100, 200, 150), 90, 90, 14.1421},
      {"framing, corners given the other way", MakeRecord(kKindFraming, 200, 150, 100, 100), 150,
       140, 10},
      {"area deletion, its sides", MakeRecord(kKindAreaDeletion, 100, 100, 200, 150), 150, 120, 20},
      {"oval, from its centre", MakeRecord(kKindOval, 300, 200, 50, 30), 300, 200, 30},
      {"oval, out along the long axis", MakeRecord(kKindOval, 300, 200, 50, 30), 365, 200, 15},
      {"oval, on the curve", MakeRecord(kKindOval, 300, 200, 50, 30), 300, 230, 0},
      {"oval, off the curve's shoulder", MakeRecord(kKindOval, 300, 200, 40, 40), 340, 240,
       16.5685},
      {"oval of no size", MakeRecord(kKindOval, 300, 200, 0, 0), 303, 204, 5},
      {"text, inside its box", MakeRecord(kKindText, 100, 100, 0, 100), 120, 102, 0, {40, 8}},
      {"text, right of its box", MakeRecord(kKindText, 100, 100, 0, 100), 150, 100, 11, {40, 8}},
      {"text, above its box", MakeRecord(kKindText, 100, 100, 0, 100), 110, 90, 6, {40, 8}},
      {"dimension across, along its first row", MakeRecord(kKindDimension, 100, 100, 200, 130), 150,
       110, 10},
      {"dimension down, along its first column", MakeRecord(kKindDimension, 100, 100, 120, 200),
       110, 150, 10},
      {"dimension, equal extents are down", MakeRecord(kKindDimension, 100, 100, 150, 150), 100,
       125, 0},
      // The chair at rotation 1 reaches from (182, 85) to (218, 115) round (200, 100).
      {"figure, inside its extent", MakeRecord(FigureKind(3, 1), 200, 100, 200, 100), 200, 100, 0},
      {"figure, beside its extent", MakeRecord(FigureKind(3, 1), 200, 100, 200, 100), 228, 100, 10},
  };
  for (const Case& c : cases) {
    const ElementShape shape = ShapeOf(c.e, 1, c.text);
    // The tolerance covers expected values written to four decimals, such as 70.7107 for 100 /
    // sqrt(2).
    EXPECT_NEAR(DistanceTo(shape, c.x, c.y), c.want, 1e-3) << c.name;
  }
}

// Two things must hold for such a kind: its shape has no form, and NearestFirst leaves it out of
// the order.
TEST(NearestElement, KindsThatDrawNothingCannotBeReached) {
  const struct {
    const char* name;
    uint8_t kind;
  } cases[] = {{"circle record", kKindCircle},
               {"end marker", kKindEndMarker},
               {"header", 11},
               {"figure index 21", 155},
               {"last kind", 255}};
  for (const auto& c : cases) {
    const ElementShape shape = ShapeOf(MakeRecord(c.kind, 100, 100, 100, 100), 1);
    EXPECT_EQ(shape.form, ElementShape::Form::None) << c.name;
    // The record's corners and the point asked about are both (100, 100), well inside the area, so
    // neither distance nor the area can be what leaves the list empty.
    const PlacedShape placed[] = {{1, shape}};
    EXPECT_TRUE(NearestFirst(placed, 100, 100, kArea).empty()) << c.name;
  }
}

// All cases are measured from (50, 20), and the expected lists hold slots, not positions in the
// input.
TEST(NearestElement, OrderNearestFirstTiesToTheLaterNothingOutsideTheArea) {
  // The slot stands for the order of making: a higher slot is a later element and wins a tie.
  const auto line = [](int slot, int x1, int y1, int x2, int y2) {
    return PlacedShape{slot, ShapeOf(MakeRecord(kKindLine, x1, y1, x2, y2), 1)};
  };
  struct Case {
    const char* name;
    std::vector<PlacedShape> shapes;
    std::vector<int> want;
  };
  // In the tie either side, slots 4 and 6 are both 10 away and slot 5 is 20 away, hence 6, 4, 5.
  // Of the lines left out, one lies past the right edge and the other is both left of and above
  // the area.
  const Case cases[] = {
      {"nearest first, whatever the slots",
       {line(1, 0, 50, 600, 50), line(2, 0, 30, 600, 30), line(3, 0, 25, 600, 25)},
       {3, 2, 1}},
      {"the same line twice: the later first",
       {line(1, 0, 10, 99, 10), line(2, 0, 10, 99, 10)},
       {2, 1}},
      {"equal distances either side: the later first",
       {line(4, 0, 10, 99, 10), line(5, 0, 0, 99, 0), line(6, 0, 30, 99, 30)},
       {6, 4, 5}},
      {"wholly outside the area: left out",
       {line(1, 700, 10, 800, 10), line(2, 0, 400, 99, 400), line(3, -50, -5, -1, -40)},
       {2}},
      {"partly inside: taken", {line(1, 600, 10, 900, 10)}, {1}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(NearestFirst(c.shapes, 50, 20, kArea), c.want) << c.name;
  }
}

// Every figure, turned and at two scales: its extent holds every pixel it draws, and
// reaches no further than a pixel beyond them except where an arc's circle stands for
// the arc.
TEST(NearestElement, FigureExtentHoldsWhatTheFigureDraws) {
  // A second scale shows that the extent shrinks or grows along with the drawing.
  for (int scale : {1, 2}) {
    for (int index = 0; index < kFigureCount; ++index) {
      for (int rotation = 1; rotation <= 4; ++rotation) {
        const std::string name = "figure " + std::to_string(index) + " rotation " +
                                 std::to_string(rotation) + " scale " + std::to_string(scale);
        // A new screen for each figure, since ink left by the one before would widen the bounds
        // found below.
        DrawingScreen s;
        // (320, 235) is the middle of the area, giving the figure equal room on all sides.
        DrawFigure(Pen{.gfx = s.p.gfx}, 320, 235, index, rotation, scale);
        // The bounds start inside out, so the first inked pixel replaces all four sides and later
        // ones can only widen them.
        PixelBox ink{639, 469, 0, 0};
        for (int y = 0; y < 470; ++y) {
          for (int x = 0; x < 640; ++x) {
            if (s.Pixel(x, y) != 0)
              ink = {std::min(ink.x1, x), std::min(ink.y1, y), std::max(ink.x2, x),
                     std::max(ink.y2, y)};
          }
        }
        const auto extent = FigureExtent(320, 235, index, rotation, scale);
        // Stops here when there is no extent, because the lines below dereference it.
        ASSERT_TRUE(extent.has_value()) << name;
        // These four checks go one way only: the extent may be larger than the ink but must not
        // cut any of it off.
        EXPECT_LE(extent->x1, ink.x1) << name;
        EXPECT_LE(extent->y1, ink.y1) << name;
        EXPECT_GE(extent->x2, ink.x2) << name;
        EXPECT_GE(extent->y2, ink.y2) << name;
        // A single arc step anywhere in the description exempts the figure from the tightness
        // check.
        bool has_arc = false;
        for (const FigureStep& step : FigureDescription(index)) has_arc |= step.op == StepOp::Arc;
        if (!has_arc) {
          // The slack on the left and right is added together, so one spare pixel on each side
          // gives 1 + 1 = 2 and passes. Neither term can hide the other, as a negative one has
          // already failed above.
          EXPECT_LE(ink.x1 - extent->x1 + extent->x2 - ink.x2, 2) << name;
          EXPECT_LE(ink.y1 - extent->y1 + extent->y2 - ink.y2, 2) << name;
        }
      }
    }
  }
}

}  // namespace
}  // namespace rw
