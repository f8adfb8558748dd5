// The figure catalogue: the 21 furniture and fixture figures as sequences of drawing
// steps in figure units (one unit is one inch, one pixel at scale code 1), relative to
// the figure's reference point, x to the right and y downward. The steps are data; the
// figure drawing interprets them, with its scaling and rotation.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

namespace rw {

inline constexpr int kFigureCount = 21;

enum class StepOp : uint8_t {
  Reference,       // R: back to the reference point
  Move,            // M dx dy: relative move
  Line,            // L dx dy: relative line
  Ellipse,         // E rx ry: ellipse on the current position
  Arc,             // A r: 40-degree arc on the current position, turning with the figure
  Circle,          // C r: circle on the current position
  FillEllipse,     // F rx ry: filled ellipse on the current position, never turned
  ColourZero,      // set colour 0, to cut a gap
  DrawingColour,   // set the drawing colour
  NoteColour,      // note the colour in force
  NotedColour,     // set the colour noted
  DottedStyle,     // set the dotted line style
  SolidThinStyle,  // set the solid thin line style
  SolidFillZero,   // set solid fill in colour 0 (left set after the figure)
};

struct FigureStep {
  StepOp op = StepOp::Reference;
  int a = 0;
  int b = 0;
  friend bool operator==(const FigureStep&, const FigureStep&) = default;
};

// The description of figure index 0 to 20; empty for any other index.
std::span<const FigureStep> FigureDescription(int figure_index);
// The figure's name as the picker shows it; empty for any other index.
std::string_view FigureName(int figure_index);

}  // namespace rw
