// The export's page and its PNG (see plan_export.h): the printout drawn on a kept page
// with the laser printer's factors, and the page's dots written through the program's
// own PNG writer. Nothing here needs cairo, so the page in a browser prints through it.
#include <algorithm>

#include "app/plan_export.h"
#include "drawing/printout.h"
#include "platform/graphics/png_writer.h"
#include "settings/printer_models.h"

namespace rw {

namespace {

// The laser printer's page factors at 150 dpi, the resolution the print job offers
// first; other resolutions scale them.
PageFactors ExportPageFactors(int dpi) {
  const PrinterModel& laser = PrinterModelOf(kDriverHplj2);
  const PageFactors f = ModePageFactors(laser, PrinterModeOf(laser, kResolution150));
  const double k = dpi / 150.0;
  return {f.horizontal * k, f.vertical * k};
}

}  // namespace

ExportedPage DrawExportPage(PlanStore& plan, const ExportSettings& settings) {
  ExportedPage out;
  out.dpi = std::clamp(settings.dpi, kMinExportDpi, kMaxExportDpi);
  GraphicsDevice g;  // a kept page needs no screen
  OpenKeptPage(g, LandscapePage(out.dpi));
  g.record = &out.shapes;
  PageFactors factors = ExportPageFactors(out.dpi);
  if (settings.scaled_printout) factors = ScaledPrintoutFactors(factors);
  const PrintTransform t =
      PrintoutTransform(factors, settings.print_scale_x, settings.print_scale_y);
  DrawPrintout(g, plan, t, settings.scaled_printout);
  g.record = nullptr;
  out.page = TakeKeptPage(g);
  return out;
}

std::string EncodePagePng(const Surface& page) {
  // Index 0 is blank paper; every other index is ink.
  constexpr Rgb kPaperAndInk[] = {{0xFF, 0xFF, 0xFF}, {0x00, 0x00, 0x00}};
  const std::vector<uint8_t> bytes =
      EncodePng(page.page_pixels, page.width, page.height, kPaperAndInk);
  return {bytes.begin(), bytes.end()};
}

}  // namespace rw
