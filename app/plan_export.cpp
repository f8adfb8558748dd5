// The export: the printout drawn on a kept page (export_page.cpp), written as one of the
// kept page's files (platform/graphics/kept_page.h).
#include "app/plan_export.h"

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <vector>

#include "app/shown_text.h"
#include "drawing/printout.h"
#include "platform/console/chars.h"

namespace rw {

namespace {

// An output file needs a name before its ending: ".pdf" alone is not one.
bool EndsWithAnyCase(std::string_view name, std::string_view ending) {
  return name.size() > ending.size() && HasEndingAnyCase(name, ending);
}

// What a disk result code means for a file that could not be written, in the system's
// own words.
std::string WhyNotWritten(int code) {
  switch (code) {
    case kIoFileNotFound:
    case kIoPathNotFound:
      return std::strerror(ENOENT);
    case kIoAccessDenied:
      return std::strerror(EACCES);
    case kIoTooManyFiles:
      return std::strerror(EMFILE);
    case kIoDiskWriteError:
      return std::strerror(ENOSPC);
    default:
      return std::strerror(EIO);
  }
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

std::string PlanTitle(std::string_view plan_file) {
  std::string_view name = plan_file.substr(plan_file.rfind('/') + 1);
  if (EndsWithAnyCase(name, ".pln")) name.remove_suffix(4);
  return ShownUtf8(name);
}

std::string EncodeExport(const ExportedPage& page, ExportFormat format) {
  for (const ExportFormatRow& row : kFormats) {
    if (row.format == format) return row.write(page);
  }
  return {};
}

std::string DrawThumbnailPng(PlanStore& plan, const PlanExtents& extents, int size) {
  size = std::clamp(size, kMinThumbnailSize, kMaxThumbnailSize);
  // Only the page is drawn: extents beyond it (a plan's coordinates are outside input)
  // are cut to it, which also bounds the work below.
  const PrinterPageGeometry page_dots = LandscapePage(150);
  const PageFactors at_150 = ExportPageFactors(150);
  const int page_x = static_cast<int>(page_dots.width / at_150.horizontal);
  const int page_y = static_cast<int>(page_dots.height / at_150.vertical);
  PlanExtents e =
      extents.any ? extents : PlanExtents{true, 0, 0, kScreenWidth - 1, kScreenHeight - 1};
  e.min_x = std::clamp(e.min_x, 0, page_x), e.max_x = std::clamp(e.max_x, e.min_x, page_x);
  e.min_y = std::clamp(e.min_y, 0, page_y), e.max_y = std::clamp(e.max_y, e.min_y, page_y);
  // A margin of a twentieth of the larger side, and a pixel at least, so the edges show.
  const int margin = std::max(1, std::max(e.max_x - e.min_x, e.max_y - e.min_y) / 20);
  const double x0 = e.min_x - margin, y0 = e.min_y - margin;
  const double across = e.max_x - e.min_x + 1 + 2 * margin;
  const double down = e.max_y - e.min_y + 1 + 2 * margin;
  // Drawn at the resolution that gives the larger side `size` dots or more, as far as the
  // export's resolutions go, then averaged down to `size`.
  const double per_pixel_at_150 = at_150.horizontal;
  const int dpi = std::clamp(
      static_cast<int>(std::ceil(size * 150.0 / (std::max(across, down) * per_pixel_at_150))),
      kMinExportDpi, kMaxExportDpi);
  ExportSettings settings;
  settings.format = ExportFormat::Png;
  settings.scaled_printout = false;
  settings.dpi = dpi;
  const ExportedPage page = DrawExportPage(plan, settings);
  // The dots from the margin's start to its end, each end's line a dot wide.
  const PageFactors f = ExportPageFactors(dpi);
  const double left = std::round(x0 * f.horizontal), top = std::round(y0 * f.vertical);
  const double dots_across = std::round((x0 + across - 1) * f.horizontal) + 1 - left;
  const double dots_down = std::round((y0 + down - 1) * f.vertical) + 1 - top;
  // Each thumbnail pixel is darker the more of its dots are ink, a thin line's share
  // made more of (the square root) so that it still shows when the picture is small.
  const double scale = size / std::max(dots_across, dots_down);
  const int width = std::max(1, static_cast<int>(std::lround(dots_across * scale)));
  const int height = std::max(1, static_cast<int>(std::lround(dots_down * scale)));
  const double dots_x = dots_across / width, dots_y = dots_down / height;
  std::vector<uint8_t> grey(static_cast<size_t>(width) * height);
  const Surface& dots = page.page;
  for (int ty = 0; ty < height; ++ty) {
    const int sy0 = static_cast<int>(std::floor(top + ty * dots_y));
    const int sy1 = std::max(sy0 + 1, static_cast<int>(std::floor(top + (ty + 1) * dots_y)));
    for (int tx = 0; tx < width; ++tx) {
      const int sx0 = static_cast<int>(std::floor(left + tx * dots_x));
      const int sx1 = std::max(sx0 + 1, static_cast<int>(std::floor(left + (tx + 1) * dots_x)));
      int ink = 0, all = 0;
      for (int sy = sy0; sy < sy1; ++sy) {
        for (int sx = sx0; sx < sx1; ++sx) {
          ++all;
          // Beyond the page is paper.
          if (sx >= 0 && sy >= 0 && sx < dots.width && sy < dots.height) {
            ink += dots.page_pixels[static_cast<size_t>(sy) * dots.width + sx] != 0;
          }
        }
      }
      grey[static_cast<size_t>(ty) * width + tx] =
          static_cast<uint8_t>(std::lround(255 * (1 - std::sqrt(double(ink) / all))));
    }
  }
  return GreyPng(grey, width, height);
}

std::optional<std::string> WriteExportFile(Dos& d, const std::string& path,
                                           std::string_view bytes) {
  struct stat st {};
  if (stat(path.c_str(), &st) == 0) {
    if (S_ISDIR(st.st_mode)) return "is a directory";
    if (!S_ISREG(st.st_mode)) return "is not a regular file";
  }
  const int code = ReplaceFile(d, path, 1, [&](Dos& disk, RecordFile& f) {
    // In pieces, since a write counts its bytes in an int.
    constexpr size_t kPiece = size_t{1} << 20;
    for (size_t at = 0; at < bytes.size(); at += kPiece) {
      BlockWrite(disk, f, bytes.data() + at, static_cast<int>(std::min(kPiece, bytes.size() - at)));
      if (const int result = IOResult(disk); result != kIoOk) return result;
    }
    return kIoOk;
  });
  return code == kIoOk
             ? std::nullopt
             : std::optional<std::string>("cannot be written (" + WhyNotWritten(code) + ")");
}

}  // namespace rw
