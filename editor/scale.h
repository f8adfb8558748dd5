// The plan's scale: the scale code (inches per pixel) and the feet-per-pixel factors.
#pragma once

#include <string>

#include "app/program.h"

namespace rw {

inline constexpr int kMinScaleCode = 1;
inline constexpr int kMaxScaleCode = 39;

// A scale code read from outside (a plan file's header) that is not 1 to 39 counts as 1,
// so nothing that divides or multiplies by it can go wild.
int SaneScaleCode(int scale_code);
// Sets both factors from the scale code and writes it into the header element.
void ApplyScaleCode(Program& p);
// The size screen's size line: width and height in feet for a scale code, each number
// right-aligned in `width` characters (0: as wide as it is).
std::string SizeLine(int scale_code, int base_width, int base_height, int width);
// Asks for the scale code of a new plan with + and -, Enter and Esc; runs with the drawing
// area cleared and leaves it cleared, the scale applied and the speed pane shown.
void NewPlanSizeScreen(Program& p);

}  // namespace rw
