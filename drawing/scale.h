// The plan's scale, worked out where it is used from the scale code (one pixel stands
// for that many inches), which lives in the plan's header element alone: the feet per
// pixel, lengths in feet and inches, and the size screen's size line.
#pragma once

#include <string>

namespace rw {

inline constexpr double kBaseFeetPerPixel = 0.0833335;

// Feet per pixel at a scale code, across and down alike.
constexpr double FeetPerPixel(int scale_code) { return scale_code * kBaseFeetPerPixel; }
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
