// Stud framing.
#include "drawing/framing.h"

#include "drawing/line_types.h"

namespace rw {

StudSpacing StudSpacingFor(int scale_code) {
  // A damaged header may hold any scale code; the divisor must not be 0.
  const int code = SaneScaleCode(scale_code);
  return {static_cast<uint8_t>(16 / code), static_cast<uint8_t>(code <= 1 ? 2 : 1)};
}

void DrawFraming(const Pen& pen, int x1, int y1, int x2, int y2, int scale_code) {
  GraphicsDevice& g = pen.gfx;
  SetLineStyleForType(g, kLineSolidThin);
  // The studs a rectangle would refuse as out of sight are not walked. Its pen is thin, so
  // what it refuses is exactly what lies outside the sight.
  const SightBox s = InSight(g);
  const FramingBoxes f =
      LayOutFraming(x1, y1, x2, y2, scale_code, pen.transform, Box{s.x1, s.y1, s.x2, s.y2});
  Rectangle(g, f.outline.x1, f.outline.y1, f.outline.x2, f.outline.y2);
  if (f.across) {
    // Side by side, the studs' sides are stored a row of the screen at a time.
    const Box& b = f.first_stud;
    RectangleRow(g, b.x1, b.y1, b.x2, b.y2, f.pitch, f.count);
  } else {
    for (int k = 0; k < f.count; ++k) {
      const Box b = f.Stud(k);
      Rectangle(g, b.x1, b.y1, b.x2, b.y2);
    }
  }
  Rectangle(g, f.end_stud.x1, f.end_stud.y1, f.end_stud.x2, f.end_stud.y2);
}

}  // namespace rw
