// Scale code and feet-per-pixel factors.
#include "drawing/scale.h"

#include <cstdio>

namespace rw {

void ApplyScaleCode(ScaleState& s, PlanStore& plan) {
  s.scale_code = SaneScaleCode(s.scale_code);
  s.feet_per_pixel_x = s.scale_code * kBaseFeetPerPixel;
  s.feet_per_pixel_y = s.scale_code * kBaseFeetPerPixel;
  SetHeaderScaleCode(plan, s.scale_code);
}

std::string SizeLine(int scale_code, int base_width, int base_height, int width) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%*dft   x  %*dft", width, scale_code * base_width, width,
                scale_code * base_height);
  return buf;
}

}  // namespace rw
