// The instruction lines: three lines of guidance a tool writes in large letters at the
// top of the drawing area, shown only while the instructions setting is on (the caller
// asks). They are erased by writing them again in colour 0, or by the final clearing of
// the drawing area.
#pragma once

#include <string_view>

#include "platform/graphics/graphics_device.h"

namespace rw {

inline constexpr int kInstructionColour = 12;

// Writes the three lines centred at y 30, 80 and 130 in the triplex font at size 3, in
// the colour given; the colour in force comes back, the text style stays. An empty line
// draws nothing.
void ShowInstructions(GraphicsDevice& g, std::string_view line1, std::string_view line2,
                      std::string_view line3, int colour);

}  // namespace rw
