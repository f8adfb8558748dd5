// Which element stands nearest a point, measured to what each one draws: a line's
// segment, a rectangle's sides, an oval's curve, a text's box, a figure's extent. The
// measure is pure; only the size of a text, which its font decides, is measured on the
// device, by the caller or by PlanShapes.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "drawing/pixel_box.h"
#include "plan/plan_store.h"
#include "platform/graphics/graphics_device.h"

namespace rw {

// What an element draws, as far as reaching it goes.
struct ElementShape {
  enum class Form : uint8_t {
    None,     // draws nothing on the screen: it cannot be reached
    Segment,  // the stroke from (x1, y1) to (x2, y2)
    Sides,    // the four sides of the box
    Curve,    // the ellipse that fills the box
    Solid,    // the whole box: a point inside it is on the element
  };
  Form form = Form::None;
  int x1 = 0, y1 = 0, x2 = 0, y2 = 0;  // a segment's ends
  PixelBox box;                        // all it covers; the highlight goes round it
};

// A text's size as drawn, in the small font the plan's texts are drawn in.
struct TextSize {
  int width = 0, height = 0;
};

// The shape of a record at the plan's scale code; `text` is used for a text alone.
ElementShape ShapeOf(const ElementRecord& e, int scale_code, TextSize text = {});
// How far (x, y) is from what the shape draws, in pixels.
double DistanceTo(const ElementShape& shape, int x, int y);

struct PlacedShape {
  int slot = 0;
  ElementShape shape;
};
// The slots of the shapes that reach into `area`, nearest to (x, y) first; of two at the
// same distance the one made later, drawn over the other, comes first.
std::vector<int> NearestFirst(std::span<const PlacedShape> shapes, int x, int y,
                              const PixelBox& area);

// The shape of a record as the device draws it, a text measured in its font (the text
// style is left as texts are drawn).
ElementShape ShapeOnScreen(GraphicsDevice& g, const ElementRecord& e, int scale_code);
// The shapes of the plan's elements, slot 1 to the end marker, as ShapeOnScreen.
std::vector<PlacedShape> PlanShapes(GraphicsDevice& g, const PlanStore& plan);

}  // namespace rw
