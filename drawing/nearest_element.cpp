// The nearest-element measure. An oval's curve has no closed form for the distance to a
// point, so it is searched: sampled a pixel apart, then narrowed round the best sample.
#include "drawing/nearest_element.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <numbers>

#include "drawing/dimension_drawing.h"
#include "drawing/figure_drawing.h"
#include "drawing/screen_layout.h"

namespace rw {

namespace {

using Form = ElementShape::Form;

ElementShape SegmentShape(int x1, int y1, int x2, int y2, const PixelBox& box) {
  return {.form = Form::Segment, .x1 = x1, .y1 = y1, .x2 = x2, .y2 = y2, .box = box};
}

// A dimension is drawn along y1 when it is wider than tall, otherwise along x1, with
// its ticks either side.
ElementShape DimensionShape(const ElementRecord& e) {
  if (std::abs(e.x1 - e.x2) > std::abs(e.y1 - e.y2)) {
    return SegmentShape(
        e.x1, e.y1, e.x2, e.y1,
        PixelBox::Spanning(e.x1, e.y1 - kDimensionTick, e.x2, e.y1 + kDimensionTick));
  }
  return SegmentShape(e.x1, e.y1, e.x1, e.y2,
                      PixelBox::Spanning(e.x1 - kDimensionTick, e.y1, e.x1 + kDimensionTick, e.y2));
}

double Hypot(double dx, double dy) { return std::sqrt(dx * dx + dy * dy); }

double DistanceToSegment(const ElementShape& s, int x, int y) {
  const double dx = s.x2 - s.x1, dy = s.y2 - s.y1;
  const double length2 = dx * dx + dy * dy;
  // t is the point's projection along the segment, 0 at the first end and 1 at the second. A
  // segment of no length takes t = 0, which avoids dividing by zero and measures to its single
  // point. Clamping measures to an end beyond the stroke: from (0, 0) to (10, 0), the point (13,
  // 4) gives t = 1.3, held to 1, and distance 5.
  double t = length2 == 0 ? 0 : ((x - s.x1) * dx + (y - s.y1) * dy) / length2;
  t = std::clamp(t, 0.0, 1.0);
  return Hypot(x - (s.x1 + t * dx), y - (s.y1 + t * dy));
}

// 0 inside the box.
double DistanceToBox(const PixelBox& b, int x, int y) {
  // At most one of the two differences is positive on a normalised box, and the 0 wins between the
  // edges. With x from 10 to 20, x = 25 gives max(-15, 0, 5) = 5.
  const int dx = std::max({b.x1 - x, 0, x - b.x2});
  const int dy = std::max({b.y1 - y, 0, y - b.y2});
  return Hypot(dx, dy);
}

double DistanceToSides(const PixelBox& b, int x, int y) {
  // From outside, the nearest point of the box lies on a side, so the box distance serves. Inside,
  // that would be 0, so the smallest gap to a side is taken instead.
  if (x < b.x1 || x > b.x2 || y < b.y1 || y > b.y2) return DistanceToBox(b, x, y);
  return std::min({x - b.x1, b.x2 - x, y - b.y1, b.y2 - y});
}

// The curve is symmetric in both axes, so the point is folded into the first quadrant
// and the quarter from angle 0 to a right angle searched.
double DistanceToCurve(const PixelBox& b, int x, int y) {
  const double rx = (b.x2 - b.x1) / 2.0, ry = (b.y2 - b.y1) / 2.0;
  const double px = std::abs(x - (b.x1 + rx)), py = std::abs(y - (b.y1 + ry));
  const auto at = [&](double t) { return Hypot(px - rx * std::cos(t), py - ry * std::sin(t)); };
  constexpr double kQuarter = std::numbers::pi / 2;
  // The larger radius times the quarter angle bounds the quarter curve's length, so samples lie
  // about a pixel apart: radius 100 gives 157. The floor of 8 also keeps the step's divisor above
  // 0 for an oval with no radii, and the cap of 4096 bounds the work on huge ones.
  const int samples = std::clamp(static_cast<int>(std::max(rx, ry) * kQuarter), 8, 4096);
  const double step = kQuarter / samples;
  int best = 0;
  for (int i = 1; i <= samples; ++i) {
    if (at(i * step) < at(best * step)) best = i;
  }
  // The search runs between the best sample's neighbours, held within the quarter. Each round
  // drops the third next to the worse probe, so 40 rounds shrink the bracket to less than a
  // millionth of its width.
  double lo = std::max(0.0, (best - 1) * step), hi = std::min(kQuarter, (best + 1) * step);
  for (int i = 0; i < 40; ++i) {
    const double a = lo + (hi - lo) / 3, c = hi - (hi - lo) / 3;
    if (at(a) < at(c)) {
      hi = c;
    } else {
      lo = a;
    }
  }
  // The best sample stays a candidate, so narrowing can never give a worse answer than sampling
  // did.
  return std::min(at(best * step), at((lo + hi) / 2));
}

}  // namespace

ElementShape ShapeOf(const ElementRecord& e, int scale_code, TextSize text) {
  const PixelBox corners = PixelBox::Spanning(e.x1, e.y1, e.x2, e.y2);
  switch (e.kind) {
    case kKindLine:
    case kKindEraseLine:
      return SegmentShape(e.x1, e.y1, e.x2, e.y2, corners);
    // The box includes both edges: height 8 runs from y1 - 4 to y1 + 3. An empty text still gets a
    // box one pixel wide.
    case kKindText:
      // Drawn from x1, its middle on y1.
      return {.form = Form::Solid,
              .box = {e.x1, e.y1 - text.height / 2, e.x1 + std::max(text.width - 1, 0),
                      e.y1 + (text.height - 1) / 2}};
    case kKindRectangle:
    case kKindFraming:
    case kKindAreaDeletion:
      return {.form = Form::Sides, .box = corners};
    case kKindOval: {
      // An oval's record holds its centre in x1, y1 and its radii in x2, y2, so the spanned
      // corners do not apply to it.
      const int rx = std::abs(e.x2), ry = std::abs(e.y2);
      return {.form = Form::Curve, .box = {e.x1 - rx, e.y1 - ry, e.x1 + rx, e.y1 + ry}};
    }
    case kKindDimension:
      return DimensionShape(e);
    default:
      if (e.kind >= kKindFigureBase) {
        // A figure's reference point is x1 with y2, not y1.
        if (const auto box =
                FigureExtent(e.x1, e.y2, FigureIndex(e.kind), FigureRotation(e.kind), scale_code)) {
          return {.form = Form::Solid, .box = *box};
        }
      }
      return {};
  }
}

double DistanceTo(const ElementShape& shape, int x, int y) {
  switch (shape.form) {
    case Form::Segment:
      return DistanceToSegment(shape, x, y);
    case Form::Sides:
      return DistanceToSides(shape.box, x, y);
    case Form::Curve:
      return DistanceToCurve(shape.box, x, y);
    case Form::Solid:
      return DistanceToBox(shape.box, x, y);
    case Form::None:
      break;
  }
  return HUGE_VAL;
}

std::vector<int> NearestFirst(std::span<const PlacedShape> shapes, int x, int y,
                              const PixelBox& area) {
  struct Ranked {
    int64_t distance;  // in 1/1024 pixel, so that equal distances compare equal
    int slot;
  };
  std::vector<Ranked> ranked;
  for (const PlacedShape& s : shapes) {
    // Shapes without a form must go before the rounding below, since their distance is HUGE_VAL,
    // which llround cannot turn into an integer.
    if (s.shape.form == Form::None || !s.shape.box.Meets(area)) continue;
    ranked.push_back({std::llround(DistanceTo(s.shape, x, y) * 1024), s.slot});
  }
  std::sort(ranked.begin(), ranked.end(), [](const Ranked& a, const Ranked& b) {
    return a.distance != b.distance ? a.distance < b.distance : a.slot > b.slot;
  });
  std::vector<int> slots;
  for (const Ranked& r : ranked) slots.push_back(r.slot);
  return slots;
}

ElementShape ShapeOnScreen(GraphicsDevice& g, const ElementRecord& e, int scale_code) {
  SelectPaneFont(g);
  if (e.kind != kKindText) return ShapeOf(e, scale_code);
  // The height comes from "M" whatever the text says, so its letters do not change the box's
  // height.
  return ShapeOf(e, scale_code, {TextWidth(g, e.Text()), TextHeight(g, "M")});
}

std::vector<PlacedShape> PlanShapes(GraphicsDevice& g, const PlanStore& plan) {
  const int scale_code = HeaderScaleCode(plan);
  std::vector<PlacedShape> shapes;
  // Slots count from 1 and match the indexes of plan.records. The bound is tested before the
  // record is read, so a plan with no end marker still stops at kMaxElements.
  for (int i = 1; i <= kMaxElements && plan.records[i].kind != kKindEndMarker; ++i) {
    shapes.push_back({i, ShapeOnScreen(g, plan.records[i], scale_code)});
  }
  return shapes;
}

}  // namespace rw
