// The status strip's panes that say how the editor stands: the speed pane and the help
// pane. The read-out and the line-type pane have their own homes.
#pragma once

#include <string>
#include <string_view>

#include "platform/graphics/graphics_device.h"

namespace rw {

// What the speed pane says: one pixel in inches at speed 0, else one step in feet.
std::string SpeedPaneText(int scale_code, int speed);
void ShowSpeedPane(GraphicsDevice& g, int scale_code, int speed);
void ShowHelpPane(GraphicsDevice& g);
// A label and a number with two decimals in eight characters, in the read-out pane (the
// running total of square feet, the review's operation number).
void ShowLabelledNumber(GraphicsDevice& g, std::string_view label, double value);
// The number as that pane writes it, with two decimals in eight characters.
std::string LabelledNumberText(double value);
// The panes shown again after a tool that used the whole strip.
void RestoreStatusPanes(GraphicsDevice& g, int scale_code, int speed, int line_type);
// Puts the drawing screen's panes and separator up on a freshly opened graphics screen,
// with the drawing area as the viewport and the solid thin line type in force.
void LayOutDrawingScreen(GraphicsDevice& g, int scale_code, int speed);

}  // namespace rw
