// The export: the printout drawn on a kept page with its display list attached, written
// as one of the kept page's files (platform/graphics/kept_page.h).
#include "app/plan_export.h"

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <vector>

#include "drawing/printout.h"
#include "platform/console/chars.h"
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

// An output file needs a name before its ending: ".pdf" alone is not one.
bool EndsWithAnyCase(std::string_view name, std::string_view ending) {
  return name.size() > ending.size() && HasEndingAnyCase(name, ending);
}

// One row a format, in the order --help names them.
constexpr ExportFormatRow kFormats[] = {
    {ExportFormat::Pdf, ".pdf", "true size as shapes", KeptPagePdf},
    {ExportFormat::Svg, ".svg", "true size as shapes", KeptPageSvg},
    {ExportFormat::Png, ".png", "as the page's dots", KeptPagePng},
};

}  // namespace

std::span<const ExportFormatRow> ExportFormats() { return kFormats; }

std::optional<ExportFormat> ExportFormatOf(std::string_view file_name) {
  for (const ExportFormatRow& row : kFormats) {
    if (EndsWithAnyCase(file_name, row.ending)) return row.format;
  }
  return std::nullopt;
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

std::string EncodeExport(const ExportedPage& page, ExportFormat format) {
  for (const ExportFormatRow& row : kFormats) {
    if (row.format == format) return row.write(page);
  }
  return {};
}

std::optional<std::string> WriteExportFile(const std::string& path, std::string_view bytes) {
  struct stat st {};
  if (stat(path.c_str(), &st) == 0) {
    if (S_ISDIR(st.st_mode)) return "is a directory";
    if (!S_ISREG(st.st_mode)) return "is not a regular file";
  }
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (f == nullptr) return std::string("cannot be written (") + std::strerror(errno) + ")";
  const bool written = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
  const int write_errno = errno;
  const bool closed = std::fclose(f) == 0;
  if (written && closed) return std::nullopt;
  const int why = written ? errno : write_errno;
  std::remove(path.c_str());
  return std::string("cannot be written (") + std::strerror(why) + ")";
}

}  // namespace rw
