// Dimension lines as drawn: a line with end ticks and, in a gap in the middle, its length
// in feet and inches. The same drawing serves the screen, undo and paper.
#pragma once

#include <string>

#include "drawing/element_drawer.h"

namespace rw {

// How far a tick reaches either side of the line, in device pixels on screen and paper.
inline constexpr int kDimensionTick = 5;

// The label across: the whole feet right-aligned in two characters, an apostrophe, and
// the rounded inches with a double quote unless under one inch (" 5'6\"", "12'").
std::string DimensionLabelAcross(int length, double feet_per_pixel);
// The label down, in two pieces: the feet with their apostrophe above the midpoint and
// the whole inches with a double quote below it (empty under one inch).
struct DownLabel {
  std::string feet, inches;
  friend bool operator==(const DownLabel&, const DownLabel&) = default;
};
DownLabel DimensionLabelDown(int length, double feet_per_pixel);

// The two halves of a dimension: the line pieces either side of the gap and the label.
// `length` is in plan pixels; the rest in device pixels.
void DimensionTextAcross(const Pen& pen, int mid_x, int x1, int y, int x2, int length,
                         double feet_per_pixel);
void DimensionTextDown(const Pen& pen, int mid_y, int y1, int x, int y2, int length,
                       double feet_per_pixel);

// Draws a dimension between two ends (device pixels) with the caller's colour and line
// style. The element as stored decides across or down and gives the length, so paper
// shows what the screen shows whatever the page factors.
void DrawDimension(const Pen& pen, int x1, int y1, int x2, int y2, const ElementRecord& stored,
                   int scale_code);

}  // namespace rw
