// Describing a plan file: a look at its first bytes and its length for the header test
// and the records, then the plan as the program would load it, counted and measured.
#include "app/plan_info.h"

#include <algorithm>
#include <filesystem>
#include <map>
#include <memory>
#include <span>
#include <sstream>
#include <system_error>
#include <utility>

#include "app/shown_text.h"
#include "drawing/dimension_drawing.h"
#include "drawing/figure_catalogue.h"
#include "drawing/figure_drawing.h"
#include "drawing/scale.h"
#include "drawing/screen_layout.h"
#include "plan/plan_file.h"
#include "platform/backends/pc.h"

namespace rw {

namespace {

// The header test reads 128-byte blocks: a file shorter than one has no header to pass.
constexpr long kHeaderBlockBytes = 128;

// Turns a failed open into a status the user can act on. The two not-found codes settle it at
// once; for any other code the file system is asked what the path is, since a directory or a
// device also fails to open.
PlanFileStatus OpenTrouble(int io_result, const std::string& path) {
  if (io_result == kIoFileNotFound || io_result == kIoPathNotFound) return PlanFileStatus::Missing;
  std::error_code ec;
  // The overload with an error code reports trouble through ec instead of throwing, so a path that
  // cannot be examined simply ends as CannotOpen.
  const auto status = std::filesystem::status(path, ec);
  if (ec) return PlanFileStatus::CannotOpen;
  if (std::filesystem::is_directory(status)) return PlanFileStatus::Directory;
  // The exists test comes first because a path with nothing behind it is not a regular file
  // either; without it, a file that vanished after the open attempt would be called NotRegular.
  if (std::filesystem::exists(status) && !std::filesystem::is_regular_file(status)) {
    return PlanFileStatus::NotRegular;
  }
  return PlanFileStatus::CannotOpen;
}

// The file's length and first bytes, through the same disk services the load uses.
PlanFileStatus Probe(Dos& d, const std::string& path, PlanInfo& info) {
  RecordFile f;
  Assign(f, path);
  // The record size of 1 makes FileSize and BlockRead count in bytes rather than in plan records.
  Reset(d, f, 1);
  const int opened = IOResult(d);
  if (opened != kIoOk) return OpenTrouble(opened, path);
  info.size_bytes = FileSize(d, f);
  uint8_t first[kHeaderTestBytes] = {};
  int got = 0;
  BlockRead(d, f, first, kHeaderTestBytes, got);
  const bool read_ok = IOResult(d) == kIoOk;
  // The read's result is taken before closing and judged after it, so the file is closed even when
  // the read failed, and trouble in closing counts as ReadTrouble too.
  Close(d, f);
  if (!read_ok || IOResult(d) != kIoOk) return PlanFileStatus::ReadTrouble;
  // An empty file gives no first byte and reports 0, the same value as a file that begins with a
  // zero byte.
  info.header_byte = got > 0 ? first[0] : 0;
  info.header_test = info.size_bytes >= kHeaderBlockBytes &&
                     PassesHeaderTest(std::span<const uint8_t>(first, static_cast<size_t>(got)));
  // The division drops a trailing part: with 83-byte records, 200 bytes are 2 records with 34
  // bytes over, so whole_records is false. The size test keeps an empty file, whose remainder is
  // also 0, from counting as whole.
  info.records = info.size_bytes / kRecordBytes;
  info.whole_records = info.size_bytes > 0 && info.size_bytes % kRecordBytes == 0;
  return PlanFileStatus::Readable;
}

// The cast relies on the enumerators up to Dimension standing in the same order as the kind
// numbers of the plan file. Kinds between kKindDimension and kKindFigureBase have no enumerator
// and become Other.
CountedKind CountedKindOf(uint8_t kind) {
  if (kind >= kKindFigureBase) return CountedKind::Figure;
  if (kind <= kKindDimension) return static_cast<CountedKind>(kind);
  return CountedKind::Other;
}

// Widens the rectangle to hold one point. The first point must replace the zeros, or (0, 0) would
// count as part of the drawing: after (5, 9) alone both corners are (5, 9), and (3, 12) then makes
// it 3 to 5 by 9 to 12.
void Include(PlanExtents& e, int x, int y) {
  if (!e.any) {
    e = {true, x, y, x, y};
    return;
  }
  e.min_x = std::min(e.min_x, x);
  e.min_y = std::min(e.min_y, y);
  e.max_x = std::max(e.max_x, x);
  e.max_y = std::max(e.max_y, y);
}

// Where a figure reaches around its reference point, found by drawing it on a screen of
// its own: what the program draws is the figure, whatever its steps add up to.
class FigureBounds {
 public:
  // One scale code holds for the object's whole life, which is why the cache key needs only index
  // and rotation. The device must have its screen before InitGraph runs on it.
  explicit FigureBounds(int scale_code) : scale_code_(scale_code) {
    gfx_.pc = pc_.get();
    RegisterFont(gfx_, SmallFontImage());
    int driver = kVga, mode = kVgaHi;
    InitGraph(gfx_, driver, mode, "");
  }

  // The reach of the figure drawn at (0, 0); nothing for an index past the catalogue.
  PlanExtents Reach(int index, int rotation) {
    const auto key = std::make_pair(index, rotation);
    if (const auto found = cache_.find(key); found != cache_.end()) return found->second;
    // Viewport, colour and line style are set anew for each figure, so nothing an earlier drawing
    // left behind affects this one. The clearing matters most: leftover pixels would be measured
    // as part of the new figure.
    SetViewPort(gfx_, 0, 0, GetMaxX(gfx_), GetMaxY(gfx_), true);
    ClearViewPort(gfx_);
    SetColor(gfx_, kDrawingColour);
    SetLineStyle(gfx_, kSolidLn, 0, kNormWidth);
    // Drawing from the middle leaves room on all sides, as a figure may reach left of or above its
    // reference point. Subtracting the middle again gives offsets that can be negative: a pixel at
    // cx - 4 is reported as x = -4.
    const int cx = kScreenWidth / 2, cy = kScreenHeight / 2;
    DrawFigure(Pen{.gfx = gfx_}, cx, cy, index, rotation, scale_code_);
    PlanExtents reach;
    for (int y = 0; y < kScreenHeight; ++y) {
      for (int x = 0; x < kScreenWidth; ++x) {
        if (pc_->framebuffer[y * kScreenWidth + x] != 0) Include(reach, x - cx, y - cy);
      }
    }
    // An empty reach is kept as well, so an index that draws nothing is scanned only once. The
    // scan visits the whole screen, and a plan may repeat a figure many times.
    cache_.emplace(key, reach);
    return reach;
  }

 private:
  std::unique_ptr<Pc> pc_ = std::make_unique<Pc>();
  GraphicsDevice gfx_;
  int scale_code_;
  std::map<std::pair<int, int>, PlanExtents> cache_;
};

// Adds one element's bounds, reading the record's coordinates by kind. Two opposite corners are
// enough, because Include keeps the minimum and maximum of each axis separately.
void IncludeElement(PlanExtents& e, const ElementRecord& r, FigureBounds& figures) {
  switch (CountedKindOf(r.kind)) {
    case CountedKind::Circle:
      // Here x2 is the radius, used on both axes: centre (100, 80) with x2 = 10 gives (90, 70) and
      // (110, 90). An oval has its second radius in y2.
      Include(e, r.x1 - r.x2, r.y1 - r.x2);
      Include(e, r.x1 + r.x2, r.y1 + r.x2);
      break;
    case CountedKind::Oval:
      Include(e, r.x1 - r.x2, r.y1 - r.y2);
      Include(e, r.x1 + r.x2, r.y1 + r.y2);
      break;
    case CountedKind::Text:
      Include(e, r.x1, r.y1);
      // Both ends use y1, so a text adds its width but not the height of its letters.
      Include(e, r.x2, r.y1);
      break;
    case CountedKind::Figure: {
      // Figures are drawn at (x1, y2), as the element drawer places them.
      Include(e, r.x1, r.y2);
      const PlanExtents reach = figures.Reach(FigureIndex(r.kind), FigureRotation(r.kind));
      // The reference point is already in, so a figure that draws nothing still counts as a point.
      // Otherwise the two corners of its reach are shifted to where the figure stands.
      if (reach.any) {
        Include(e, r.x1 + reach.min_x, r.y2 + reach.min_y);
        Include(e, r.x1 + reach.max_x, r.y2 + reach.max_y);
      }
      break;
    }
    case CountedKind::Other:
      break;
    default:
      Include(e, r.x1, r.y1);
      Include(e, r.x2, r.y2);
      break;
  }
}

void Describe(const PlanStore& store, PlanInfo& info) {
  info.scale_code = HeaderScaleCode(store);
  // What the whole screen spans at one inch a pixel, as the new-plan size screen says.
  info.width_feet = info.scale_code * static_cast<int>((kScreenWidth - 1) * kBaseFeetPerPixel);
  // The feet are cut to whole numbers before the scale code multiplies them: a 640-pixel width at
  // one inch a pixel is 53.25 feet, taken as 53, so scale code 2 shows 106.
  info.height_feet = info.scale_code * static_cast<int>((kScreenHeight - 1) * kBaseFeetPerPixel);
  FigureBounds figures(info.scale_code);
  std::map<int, int> figure_counts;
  // Elements start at slot 1. The walk stops at the end marker, or after the last slot when there
  // is none.
  for (int i = 1; i < kStoreSlots && store.records[i].kind != kKindEndMarker; ++i) {
    const ElementRecord& r = store.records[i];
    ++info.elements;
    ++info.by_kind[static_cast<int>(CountedKindOf(r.kind))];
    // Counted by catalogue index alone, so the same figure in different rotations shares one
    // count. The map's ascending keys give info.figures its catalogue order.
    if (r.kind >= kKindFigureBase) ++figure_counts[FigureIndex(r.kind)];
    IncludeElement(info.extents, r, figures);
  }
  for (const auto& [index, count] : figure_counts) {
    const std::string_view name = FigureName(index);
    info.figures.push_back(
        {index, name.empty() ? "figure " + std::to_string(index) : std::string(name), count});
  }
}

// Feet and inches as the program's dimension labels write them, without the padding.
std::string Length(int pixels, int scale_code) {
  std::string label = DimensionLabelAcross(pixels, scale_code * kBaseFeetPerPixel);
  // If the label were all spaces, the search would return npos and the erase would leave an empty
  // string.
  label.erase(0, label.find_first_not_of(' '));
  return label;
}

}  // namespace

PlanFileStatus ReadPlanInfo(Dos& d, const std::string& path, PlanInfo& info) {
  // The store is large: it lives on the heap.
  auto store = std::make_unique<PlanStore>();
  return ReadPlanWithInfo(d, path, info, *store);
}

PlanFileStatus ReadPlanWithInfo(Dos& d, const std::string& path, PlanInfo& info, PlanStore& store) {
  // Starting from a fresh PlanInfo keeps results of an earlier call out, which matters since
  // by_kind, figures and extents are added to. On a failure, info holds the path and whatever
  // Probe had set by then, and the scale code is still the default.
  info = PlanInfo{};
  info.file = path;
  const PlanFileStatus probed = Probe(d, path, info);
  // Until here the store is untouched, so a failed probe leaves the caller's plan as it was; after
  // ClearPlan its old contents are gone even if the load then fails.
  if (probed != PlanFileStatus::Readable) return probed;
  ClearPlan(store, kMinScaleCode);
  switch (ReadPlanFile(d, path, store)) {
    case PlanReadStatus::Ok:
      break;
    case PlanReadStatus::CannotOpen:
      return PlanFileStatus::CannotOpen;
    case PlanReadStatus::ReadTrouble:
      return PlanFileStatus::ReadTrouble;
    case PlanReadStatus::NotAPlan:
      // The loader gives one answer for both cases; the record count from Probe tells them apart.
      // Exactly kStoreSlots records is not too long, one more is.
      return info.records > kStoreSlots ? PlanFileStatus::TooLong : PlanFileStatus::NotAPlan;
  }
  Describe(store, info);
  return PlanFileStatus::Readable;
}

std::string_view PlanFileProblem(PlanFileStatus status) {
  switch (status) {
    case PlanFileStatus::Readable:
      return "a readable plan";
    case PlanFileStatus::Missing:
      return "no such file";
    case PlanFileStatus::Directory:
      return "is a directory, not a plan file";
    case PlanFileStatus::NotRegular:
      return "is not a regular file";
    case PlanFileStatus::CannotOpen:
      return "cannot be opened for reading";
    case PlanFileStatus::NotAPlan:
      return "not a plan file (not whole records, and it fails the header test)";
    case PlanFileStatus::TooLong:
      return "not a plan file (more records than a plan holds)";
    case PlanFileStatus::ReadTrouble:
      return "could not be read (disk trouble)";
  }
  return "cannot be read";
}

std::string_view CountedKindName(CountedKind kind) {
  // The order must match CountedKind, since the enumerator is the index. A new kind needs its name
  // here and a larger kCountedKinds. PlanInfoJson derives its keys from these names, so renaming
  // one changes what scripts read.
  constexpr std::string_view kNames[kCountedKinds] = {
      "line",          "erase line", "text",      "rectangle", "circle", "oval",
      "area deletion", "framing",    "dimension", "figure",    "other",
  };
  return kNames[static_cast<int>(kind)];
}

std::string PlanInfoText(const PlanInfo& info) {
  std::ostringstream out;
  out << ShownName(info.file) << "\n";
  out << "  file:         " << info.size_bytes << " bytes, " << info.records << " whole record"
      << (info.records == 1 ? "" : "s") << (info.whole_records ? "" : " and a part") << "\n";
  out << "  header test:  " << (info.header_test ? "passes" : "fails") << " (first byte "
      << info.header_byte << ")\n";
  out << "  scale code:   " << info.scale_code << " (plan size " << info.width_feet << " by "
      << info.height_feet << " feet)\n";
  out << "  elements:     " << info.elements << " of " << kMaxElements << "\n";
  for (int k = 0; k < kCountedKinds; ++k) {
    const auto kind = static_cast<CountedKind>(k);
    // Other gets a row only when something was counted there, while the remaining kinds show even
    // a zero. The JSON keeps all of them, so its keys do not vary from plan to plan.
    if (kind == CountedKind::Other && info.by_kind[k] == 0) continue;
    std::string name(CountedKindName(kind));
    name.resize(16, ' ');
    out << "    " << name << info.by_kind[k] << "\n";
  }
  out << "  figures:" << (info.figures.empty() ? "      none" : "") << "\n";
  for (const FigureCount& f : info.figures) {
    std::string name = f.name;
    // Pads to 16 columns but leaves at least one space, so a long name is never cut or run into
    // its count: 9 characters become 16, and 20 become 21.
    name.resize(std::max<size_t>(name.size() + 1, 16), ' ');
    out << "    " << name << f.count << "\n";
  }
  const PlanExtents& e = info.extents;
  out << "  extents:      ";
  if (!e.any) {
    out << "none\n";
  } else {
    // The lengths are distances between the outermost pixels: x from 10 to 130 is 120 pixels,
    // which is 10 feet at one inch a pixel and scale code 1.
    out << "x " << e.min_x << " to " << e.max_x << ", y " << e.min_y << " to " << e.max_y << " ("
        << Length(e.max_x - e.min_x, info.scale_code) << " by "
        << Length(e.max_y - e.min_y, info.scale_code) << ")\n";
  }
  return out.str();
}

// Writes "readable": true unconditionally, so call it only after a Readable status;
// PlanProblemJson serves the others. Both carry "file" and "readable", so a script can test the
// latter before reading on.
std::string PlanInfoJson(const PlanInfo& info) {
  std::ostringstream out;
  out << "{\"file\": " << JsonString(info.file) << ", \"readable\": true";
  out << ", \"bytes\": " << info.size_bytes << ", \"records\": " << info.records
      << ", \"whole_records\": " << (info.whole_records ? "true" : "false");
  out << ", \"header_byte\": " << info.header_byte
      << ", \"header_test\": " << (info.header_test ? "true" : "false");
  out << ", \"scale_code\": " << info.scale_code
      << ", \"plan_size_feet\": {\"width\": " << info.width_feet
      << ", \"height\": " << info.height_feet << "}";
  out << ", \"elements\": " << info.elements << ", \"kinds\": {";
  for (int k = 0; k < kCountedKinds; ++k) {
    // Keys a script can write as they are: "area_deletion".
    std::string key(CountedKindName(static_cast<CountedKind>(k)));
    std::replace(key.begin(), key.end(), ' ', '_');
    out << (k ? ", " : "") << JsonString(key) << ": " << info.by_kind[k];
  }
  out << "}, \"figures\": [";
  for (size_t i = 0; i < info.figures.size(); ++i) {
    const FigureCount& f = info.figures[i];
    out << (i ? ", " : "") << "{\"index\": " << f.index << ", \"name\": " << JsonString(f.name)
        << ", \"count\": " << f.count << "}";
  }
  out << "], \"extents\": ";
  const PlanExtents& e = info.extents;
  if (!e.any) {
    out << "null";
  } else {
    out << "{\"min_x\": " << e.min_x << ", \"min_y\": " << e.min_y << ", \"max_x\": " << e.max_x
        << ", \"max_y\": " << e.max_y << "}";
  }
  out << "}\n";
  return out.str();
}

std::string PlanProblemJson(std::string_view file, PlanFileStatus status) {
  return "{\"file\": " + JsonString(file) +
         ", \"readable\": false, \"reason\": " + JsonString(PlanFileProblem(status)) + "}\n";
}

}  // namespace rw
