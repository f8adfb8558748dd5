// The full redraw: the store walked in order, each element through the element drawer.
#include "drawing/redraw.h"

#include "drawing/element_drawer.h"
#include "drawing/line_types.h"

namespace rw {

void DrawElement(GraphicsDevice& g, PlanStore& plan, ScaleState& scale, int i) {
  if (i < 1 || i > kMaxElements) return;
  scale.scale_code = HeaderScaleCode(plan);
  ApplyScaleCode(scale, plan);
  DrawElementWith(Pen{.gfx = g}, plan.records[i], i, scale);
}

void RedrawPlan(GraphicsDevice& g, PlanStore& plan, ScaleState& scale, int current_line_type) {
  int i = 1;
  // Slot 701 always ends the walk, whatever the records hold.
  while (i <= kMaxElements && plan.records[i].kind != kKindEndMarker) {
    DrawElement(g, plan, scale, i);
    ++i;
  }
  plan.next_slot = static_cast<int16_t>(i > kMaxElements ? kMaxElements : i);
  plan.end_marker_index = static_cast<int16_t>(i);
  LineTypeSetter(g, current_line_type);
}

}  // namespace rw
