// Scale code and feet-per-pixel factors.
#include "drawing/scale.h"

#include <cmath>
#include <cstdio>

namespace rw {

void ApplyScaleCode(ScaleState& s, PlanStore& plan) {
  s.scale_code = SaneScaleCode(s.scale_code);
  s.feet_per_pixel_x = s.scale_code * kBaseFeetPerPixel;
  s.feet_per_pixel_y = s.scale_code * kBaseFeetPerPixel;
  SetHeaderScaleCode(plan, s.scale_code);
}

FeetAndInches MeasureFeetAndInches(int pixels, double feet_per_pixel) {
  const double feet = std::abs(static_cast<double>(pixels)) * feet_per_pixel;
  const double whole = std::trunc(feet);
  return {static_cast<long>(whole), (feet * 100 - whole * 100) * 0.12};
}

std::string SizeLine(int scale_code, int base_width, int base_height, int width) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%*dft   x  %*dft", width, scale_code * base_width, width,
                scale_code * base_height);
  return buf;
}

}  // namespace rw
