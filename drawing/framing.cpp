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
  const Box sight{s.x1, s.y1, s.x2, s.y2};
  ForEachFramingBox(x1, y1, x2, y2, scale_code, pen.transform, sight,
                    [&g](const Box& b) { Rectangle(g, b.x1, b.y1, b.x2, b.y2); });
}

}  // namespace rw
