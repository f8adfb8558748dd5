// The measured-line read-out: how far the cursor is from the line anchor, across and
// down, in feet and inches at the plan's scale, shown in the read-out pane.
#pragma once

#include <array>
#include <string>

#include "core/program.h"

namespace rw {

// The texts the pane writes one after the other for a cursor dx, dy pixels from the
// anchor: " Horiz", feet, " ft", inches, " in", "  Vert", feet, " ft", inches, " in      ".
// Feet are cut, inches rounded, each right-aligned in three characters (wider if needed).
std::array<std::string, 10> ReadoutTexts(int dx, int dy, double feet_per_pixel_x,
                                         double feet_per_pixel_y);
// Writes the read-out of the cursor against the line anchor into its pane.
void ShowReadout(Program& p);
void ClearReadout(Program& p);

}  // namespace rw
