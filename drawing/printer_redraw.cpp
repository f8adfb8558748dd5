// The printer redraw.
#include "drawing/printer_redraw.h"

#include "drawing/element_drawer.h"

namespace rw {

void PrinterRedraw(GraphicsDevice& g, const PlanStore& plan, const PrintTransform& t) {
  const int scale_code = HeaderScaleCode(plan);
  const Pen pen{.gfx = g, .colour = kDrawingColour, .transform = t, .paint_line_type_pane = false};
  // Slot 701 always ends the walk, whatever the records hold.
  for (int i = 1; i <= kMaxElements && plan.records[i].kind != kKindEndMarker; ++i) {
    DrawElementWith(pen, plan.records[i], scale_code);
  }
}

}  // namespace rw
