// The full redraw: the store walked in order, each element through the element drawer.
#include "drawing/redraw.h"

#include "drawing/element_drawer.h"
#include "drawing/line_types.h"

namespace rw {

namespace {

void DrawStoredElement(const Pen& pen, const PlanStore& plan, int i) {
  if (i < 1 || i > kMaxElements) return;
  DrawElementWith(pen, plan.records[i], HeaderScaleCode(plan));
}

}  // namespace

void DrawElement(GraphicsDevice& g, const PlanStore& plan, int i) {
  DrawStoredElement(Pen{.gfx = g}, plan, i);
}

void RedrawPlan(GraphicsDevice& g, PlanStore& plan, int current_line_type) {
  // Nothing is shown while the redraw runs, so the line-type pane, which each element's
  // line type would paint, is painted once at the end with the type that ends in force.
  const Pen pen{.gfx = g, .paint_line_type_pane = false};
  int i = 1;
  // Slot 701 always ends the walk, whatever the records hold.
  while (i <= kMaxElements && plan.records[i].kind != kKindEndMarker) {
    // What painting the pane left each element: copy mode, the position at the corner.
    SetWriteMode(g, kCopyPut);
    MoveTo(g, 0, 0);
    DrawStoredElement(pen, plan, i);
    ++i;
  }
  plan.next_slot = static_cast<int16_t>(i > kMaxElements ? kMaxElements : i);
  plan.end_marker_index = static_cast<int16_t>(i);
  LineTypeSetter(g, current_line_type);
}

}  // namespace rw
