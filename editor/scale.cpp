// Scale code and feet-per-pixel factors.
#include "editor/scale.h"

namespace rw {

int SaneScaleCode(int scale_code) {
  return (scale_code < kMinScaleCode || scale_code > kMaxScaleCode) ? kMinScaleCode : scale_code;
}

void ApplyScaleCode(Program& p) {
  p.scale.scale_code = SaneScaleCode(p.scale.scale_code);
  p.scale.feet_per_pixel_x = p.scale.scale_code * kBaseFeetPerPixel;
  p.scale.feet_per_pixel_y = p.scale.scale_code * kBaseFeetPerPixel;
  SetHeaderScaleCode(p.plan, p.scale.scale_code);
}

}  // namespace rw
