// Drawing of the furniture and fixture figures in their four rotations: the catalogue's
// steps interpreted at the plan's scale, every length through the pen's print transform.
// The same drawing serves the redraw, undo (in colour 0), the picker and printing.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "drawing/element_drawer.h"
#include "drawing/pixel_box.h"

namespace rw {

// Every graphics call a figure makes, in order, written as the call and its arguments
// ("LineRel 24 0"), for looking a figure over without reading pixels.
using FigureTrace = std::vector<std::string>;

// A figure length in pixels: units divided by the scale code, truncated toward zero.
int ScaleUnits(int units, int scale_code);

// Draws figure index 0 to 20 around the reference point (x, y), in rotation 1 to 4, with
// the colour, write mode, line style and fill style in force. Other indexes draw nothing;
// rotation 0, which the program never makes, is drawn as rotation 1. The reference point
// is in pixels already and is not scaled.
void DrawFigure(const Pen& pen, int x, int y, int figure_index, int rotation, int scale_code,
                FigureTrace* trace = nullptr);

// The box a figure covers on the screen when DrawFigure draws it there: the ends of its
// strokes and the boxes of its ellipses, arcs and circles. Empty for an index that draws
// nothing.
std::optional<PixelBox> FigureExtent(int x, int y, int figure_index, int rotation, int scale_code);

}  // namespace rw
