// The plan's scale: the scale code (one pixel stands for that many inches) and the
// feet-per-pixel factors that dimension labels, the read-out and the speed pane use.
#pragma once

#include <string>

#include "plan/plan_store.h"

namespace rw {

inline constexpr double kBaseFeetPerPixel = 0.0833335;

struct ScaleState {
  int scale_code = 1;
  double feet_per_pixel_x = kBaseFeetPerPixel;
  double feet_per_pixel_y = kBaseFeetPerPixel;
};

// Sets both factors from the scale code and writes it into the header element.
void ApplyScaleCode(ScaleState& s, PlanStore& plan);
// The size screen's size line: width and height in feet for a scale code, each number
// right-aligned in `width` characters (0: as wide as it is).
std::string SizeLine(int scale_code, int base_width, int base_height, int width);

}  // namespace rw
