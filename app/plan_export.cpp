// The export: the printout drawn on a kept page (export_page.cpp), written as one of the
// kept page's files (platform/graphics/kept_page.h).
#include "app/plan_export.h"

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <vector>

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

std::string EncodeExport(const ExportedPage& page, ExportFormat format) {
  for (const ExportFormatRow& row : kFormats) {
    if (row.format == format) return row.write(page);
  }
  return {};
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
