// Measuring at a scale code, and the size line.
#include "drawing/scale.h"

#include <cmath>
#include <cstdio>

namespace rw {

FeetAndInches MeasureFeetAndInches(int pixels, double feet_per_pixel) {
  const double feet = std::abs(static_cast<double>(pixels)) * feet_per_pixel;
  const double whole = std::trunc(feet);
  // The rest is taken in hundredths of a foot, each 0.12 inch: 30 pixels at scale code 1 are
  // 2.500005 feet, so 2 whole feet and 50.0005 hundredths, about 6.00006 inches.
  return {static_cast<long>(whole), (feet * 100 - whole * 100) * 0.12};
}

std::string SizeLine(int scale_code, int base_width, int base_height, int width) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%*dft   x  %*dft", width, scale_code * base_width, width,
                scale_code * base_height);
  return buf;
}

}  // namespace rw
