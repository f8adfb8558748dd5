// The full redraw of the plan from the store. The screen is never repaired piece by
// piece: callers clear the drawing area and redraw.
#pragma once

#include "plan/plan_store.h"
#include "platform/graphics/graphics_device.h"

namespace rw {

// Draws record i (1 to 700) of the store in the drawing colour, at the scale of the
// store's header.
void DrawElement(GraphicsDevice& g, const PlanStore& plan, int i);
// Draws every element from record 1 to the end marker, re-establishes the next-slot and
// end-marker indices and puts the current line type back in force. Does not clear the
// area or draw the cursor.
void RedrawPlan(GraphicsDevice& g, PlanStore& plan, int current_line_type);

}  // namespace rw
