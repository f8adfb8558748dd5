// `roomwise export`: a plan drawn as its printout would be, onto a page kept in memory
// instead of a printer's, and written in one of the export formats (one row each: the
// file name's ending, the writer, what --help says of it), such as PDF or SVG (true size,
// as shapes) or PNG (the page's dots). The page is the print job's landscape page and the
// drawing is the print job's own (DrawPrintout) with the laser printer's page factors, so
// the file shows what the printer would print. The files are the kept page's
// (platform/graphics/kept_page.h), which the print system's PDF is too. The page is drawn
// in export_page.cpp, which needs no cairo, so the page in a browser has it too.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "app/plan_info.h"
#include "plan/plan_store.h"
#include "settings/printer_selection.h"
#include "platform/disk/dos.h"
#include "platform/graphics/graphics_device.h"
#include "platform/graphics/kept_page.h"

namespace rw {

enum class ExportFormat { Pdf, Svg, Png };

inline constexpr int kDefaultExportDpi = 150;
inline constexpr int kMinExportDpi = 25, kMaxExportDpi = 600;
inline constexpr double kMinPrintScale = 0.25, kMaxPrintScale = 4.0;

struct ExportSettings {
  ExportFormat format = ExportFormat::Pdf;
  bool scaled_printout = true;  // false: the screen's size, 10 inches across
  int dpi = kDefaultExportDpi;  // the page's dots per inch, which lines are as wide as
  double print_scale_x = 1.0, print_scale_y = 1.0;
  friend bool operator==(const ExportSettings&, const ExportSettings&) = default;
};

// The printout's page with the shapes drawn on it, in the page's dots.
using ExportedPage = KeptPage;

struct ExportFormatRow {
  ExportFormat format;
  std::string_view ending;  // of the output file's name, in lower case: ".pdf"
  std::string_view shows;   // what --help says the file shows: "true size as shapes"
  // The file's bytes; empty if cairo could not make them.
  std::string (*write)(const ExportedPage& page);
};

// Every export format, in the order --help names them.
std::span<const ExportFormatRow> ExportFormats();
// The format a file's name asks for by its ending (in any case).
std::optional<ExportFormat> ExportFormatOf(std::string_view file_name);

// The laser printer's page factors at this resolution: those of 150 dpi, the resolution
// the print job offers first, scaled.
PageFactors ExportPageFactors(int dpi);
// Draws the plan as the print job prints it on the laser printer at settings.dpi. The
// plan's scale code is put in force as the printer redraw does.
ExportedPage DrawExportPage(PlanStore& plan, const ExportSettings& settings);

// The title an exported file carries: the plan file's name without its directory and its
// .PLN ending, as well-formed UTF-8 with control characters masked ("HOUSE").
std::string PlanTitle(std::string_view plan_file);

// The bytes of the file in the format; empty if cairo could not make it.
std::string EncodeExport(const ExportedPage& page, ExportFormat format);

inline constexpr int kMinThumbnailSize = 1, kMaxThumbnailSize = 2048;

// A file manager's thumbnail of the plan: the screen-size printout without its caption,
// cut to the extents (drawing-area pixels) with a small margin, as a grey PNG whose
// larger side is `size` pixels (kept within the thumbnail sizes). An empty plan shows the
// whole drawing area.
std::string DrawThumbnailPng(PlanStore& plan, const PlanExtents& extents, int size);

// Writes the bytes as the file the path names (exactly; through a symbolic link, the file
// it leads to), replacing what it held; why not, in a few words, when it cannot. The
// bytes go into a new file beside it that is renamed over it once whole, so a write cut
// off or failing leaves the old file as it was and nothing under the name that is not
// whole. Only a regular file or a new one is written, never a device or a pipe (which
// could wait for ever).
std::optional<std::string> WriteExportFile(Dos& d, const std::string& path, std::string_view bytes);

}  // namespace rw
