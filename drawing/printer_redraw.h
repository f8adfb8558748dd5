// The printer redraw: the plan walked as the screen's redraw walks it, each element drawn
// onto the open printer page through the one element drawer with a printer pen.
#pragma once

#include "drawing/print_transform.h"
#include "plan/plan_store.h"
#include "platform/graphics/graphics_device.h"

namespace rw {

// Draws elements 1, 2, ... up to the end marker at the header's scale code in the
// drawing colour, with a pen whose corners and lengths go through the transform and whose
// line types set only their style (a page has no line-type pane). The store is left as
// it is.
void PrinterRedraw(GraphicsDevice& g, const PlanStore& plan, const PrintTransform& t);

}  // namespace rw
