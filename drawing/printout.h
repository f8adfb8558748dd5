// The printout: what a printed page shows (the plan through the printer redraw and, on
// a scaled printout, the scale caption) and the factors that size it. The print job and
// the export both draw their page with it.
#pragma once

#include <string>

#include "drawing/print_transform.h"
#include "plan/plan_store.h"
#include "platform/graphics/graphics_device.h"
#include "settings/printer_selection.h"

namespace rw {

// 8 times the plan's scale code, as the menu, its help and the caption name it.
std::string ScaledInchesPerFoot(int scale_code);

// A scaled printout's page factors: at print scales 1.0 a foot of a plan at scale code 1
// (12 screen pixels, 64 to the inch) comes out 1/8 inch long.
PageFactors ScaledPrintoutFactors(PageFactors driver);
// The transform a page is printed with: the page factors times the print scales.
PrintTransform PrintoutTransform(PageFactors f, double print_scale_x, double print_scale_y);
// What a page shows: the plan through the printer redraw on the open page and, on a
// scaled printout, the scale caption centred below the drawing. The print and the export
// both draw their page with it.
void DrawPrintout(GraphicsDevice& g, const PlanStore& plan, const PrintTransform& t,
                  bool scaled_printout);

}  // namespace rw
