// The export's page (see plan_export.h): the printout drawn on a kept page with the laser
// printer's factors. Nothing here needs cairo, so the page in a browser prints through it.
#include <algorithm>

#include "app/plan_export.h"
#include "drawing/printout.h"
#include "settings/printer_models.h"

namespace rw {

PageFactors ExportPageFactors(int dpi) {
  const PrinterModel& laser = PrinterModelOf(kDriverHplj2);
  const PageFactors f = ModePageFactors(laser, PrinterModeOf(laser, kResolution150));
  const double k = dpi / 150.0;
  return {f.horizontal * k, f.vertical * k};
}

ExportedPage DrawExportPage(PlanStore& plan, const ExportSettings& settings) {
  const int dpi = std::clamp(settings.dpi, kMinExportDpi, kMaxExportDpi);
  PageFactors factors = ExportPageFactors(dpi);
  if (settings.scaled_printout) factors = ScaledPrintoutFactors(factors);
  const PrintTransform t =
      PrintoutTransform(factors, settings.print_scale_x, settings.print_scale_y);
  return DrawKeptPage(
      dpi, [&](GraphicsDevice& g) { DrawPrintout(g, plan, t, settings.scaled_printout); });
}

}  // namespace rw
