// The one place that knows how each kind of element is drawn. The redraw, undo, the plan
// review and the printer redraw all draw through it and differ only in their pen.
#pragma once

#include "drawing/print_transform.h"
#include "drawing/screen_layout.h"
#include "plan/plan_store.h"
#include "platform/graphics/graphics_device.h"

namespace rw {

// What an element is drawn with: the device, the colour (the drawing colour draws, colour
// 0 takes an element off the screen again), the print transform (the identity on the
// screen) and whether the line-type setter paints its pane (not on paper).
struct Pen {
  GraphicsDevice& gfx;
  int colour = kDrawingColour;
  PrintTransform transform{};
  bool paint_line_type_pane = true;
};

// Puts a line type's style in force for the pen, with its pane sample where the pen has one.
void SetPenLineType(const Pen& pen, int line_type);
// The colour an erase line takes under a pen: it wipes with the drawing colour's pen and
// draws its stroke back with the erasing one.
int EraseLineColour(const Pen& pen);
// Draws record e at the plan's scale code (dimension labels, framing and figures read it).
// Leaves the drawing colour in force; the line style is the caller's.
void DrawElementWith(const Pen& pen, const ElementRecord& e, int scale_code);

}  // namespace rw
