// The printout: what one printed page shows, and the factors it is printed with.
#include "drawing/printout.h"

#include "drawing/printer_redraw.h"
#include "platform/printer/printer_kit.h"

namespace rw {

namespace {

constexpr double kScaledPrintoutFactor = 0.6698666;

}  // namespace

std::string ScaledInchesPerFoot(int scale_code) { return std::to_string(8 * scale_code); }

PageFactors ScaledPrintoutFactors(PageFactors driver) {
  return {driver.horizontal * kScaledPrintoutFactor, driver.vertical * kScaledPrintoutFactor};
}

PrintTransform PrintoutTransform(PageFactors f, double print_scale_x, double print_scale_y) {
  return PrintTransform{.printing = true,
                        .page_factor_x = f.horizontal * print_scale_x,
                        .page_factor_y = f.vertical * print_scale_y};
}

void DrawPrintout(GraphicsDevice& g, const PlanStore& plan, const PrintTransform& t,
                  bool scaled_printout) {
  PrinterRedraw(g, plan, t);
  if (!scaled_printout) return;
  SetTextStyle(g, kSmallFont, kHorizDir, 4);
  SetTextJustify(g, kCentreText, kCentreText);
  SizeTextHeight(g, PageY(t, TextHeight(g, "M")));
  // (320, 485) lies centred below the drawing area of the screen.
  OutTextXY(g, PageX(t, 320), PageY(t, 485),
            "Scale = 1 / " + ScaledInchesPerFoot(HeaderScaleCode(plan)) + " \" per foot");
}

}  // namespace rw
