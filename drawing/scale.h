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
// A length in pixels as the program always measured it: whole feet (cut) and the inches
// of the rest, through hundredths of a foot, so 12 pixels at scale code 1 read 1 ft 0 in.
struct FeetAndInches {
  long whole_feet = 0;
  double inches = 0;  // callers round
};
FeetAndInches MeasureFeetAndInches(int pixels, double feet_per_pixel);

// The size screen's size line: width and height in feet for a scale code, each number
// right-aligned in `width` characters (0: as wide as it is).
std::string SizeLine(int scale_code, int base_width, int base_height, int width);

}  // namespace rw
