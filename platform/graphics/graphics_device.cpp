// The drawing library's set-up, state and figure operations (text is in
// graphics_text.cpp, the pixel work in graphics_raster.cpp). The screen is Pc::framebuffer;
// a printer page is a surface of its own, opened by InitGraph with a printer driver and
// printed by CloseGraph through the printer kit (printer_kit.h).
#include "platform/graphics/graphics_device.h"

#include <algorithm>
#include <cstdlib>

#include "platform/graphics/clamp.h"
#include "platform/graphics/graphics_raster.h"
#include "platform/printer/printer_kit.h"
#include "platform/printer/printer_page.h"

namespace rw {

namespace {

// The images the program hands to RegisterFont and RegisterDriver. They are recognised
// by address, so a pointer that is not one of them is never read; a printer driver's
// image is its row of the kit's drivers.
struct ProgramImage {
  char magic[8];
  int kind;
  int number;
};
enum ImageKind { kFontImage = 1, kScreenDriverImage = 2 };

constexpr ProgramImage kSmallFontData{
    {'R', 'W', 'I', 'M', 'A', 'G', 'E', 0}, kFontImage, kSmallFont};
constexpr ProgramImage kTriplexFontData{
    {'R', 'W', 'I', 'M', 'A', 'G', 'E', 0}, kFontImage, kTriplexFont};
constexpr ProgramImage kScreenDriverData{
    {'R', 'W', 'I', 'M', 'A', 'G', 'E', 0}, kScreenDriverImage, kVga};

int HalfWidth(const GraphicsDevice& g) { return g.line_thickness == kThickWidth ? 1 : 0; }

// True when nothing of the box between two viewport points, grown by margin, can be seen.
// Tested before a canvas is made: a wall of studs may hold thousands of rectangles that
// run far off the screen, and each must cost next to nothing.
bool OutOfSight(const GraphicsDevice& g, int x1, int y1, int x2, int y2, int margin) {
  const SightBox s = InSight(g);
  return int64_t{std::min(x1, x2)} - margin > s.x2 || int64_t{std::max(x1, x2)} + margin < s.x1 ||
         int64_t{std::min(y1, y2)} - margin > s.y2 || int64_t{std::max(y1, y2)} + margin < s.y1;
}

int64_t Magnitude(int v) { return std::llabs(static_cast<long long>(v)); }

// The defaults every InitGraph starts from, on whatever surface is now active.
void ResetState(GraphicsDevice& g) {
  g.view = ViewPort{0, 0, g.surface.width - 1, g.surface.height - 1, true};
  g.colour = g.surface.max_colour;
  g.write_mode = kCopyPut;
  g.line_style = kSolidLn;
  g.line_pattern = 0xFFFF;
  g.line_thickness = kNormWidth;
  g.fill_style = kSolidFill;
  g.fill_colour = g.surface.max_colour;
  g.text = TextSettings{};
  g.user_mult_x = g.user_div_x = g.user_mult_y = g.user_div_y = 1;
  g.cur_x = g.cur_y = 0;
}

void UseScreenSurface(GraphicsDevice& g) { g.surface = Surface{}; }

// Back to text mode from the graphics screen. Like the PC's mode switch it starts a blank
// text screen (attribute 7, cursor home), so the next text screen shows nothing of the
// one before the drawing. Already in text mode, there is no switch and nothing changes.
void LeaveGraphicsScreen(GraphicsDevice& g) {
  if (g.pc == nullptr || g.pc->display_mode != DisplayMode::Graphics) return;
  Pc& pc = *g.pc;
  pc.display_mode = DisplayMode::Text;
  for (size_t i = 0; i < pc.cells.size(); i += 2) {
    pc.cells[i] = ' ';
    pc.cells[i + 1] = 7;
  }
  pc.cursor_column = 1;
  pc.cursor_row = 1;
}

// Prints the open page. The device is back on the screen before the driver starts, so
// whatever happens while it prints (a key script that ends at its question) leaves no
// half-closed page behind.
void EndPrinterPage(GraphicsDevice& g) {
  const Surface page = std::move(g.surface);
  UseScreenSurface(g);
  PrintPage(g, page);
}

// A blank page of that geometry, every dot blank paper.
Surface PageSurface(const PrinterPageGeometry& page) {
  Surface s;
  s.printer_page = true;
  s.width = page.width;
  s.height = page.height;
  s.max_colour = 1;
  s.page_pixels.assign(static_cast<size_t>(page.width) * static_cast<size_t>(page.height), 0);
  // Width to height of one dot: narrower dots where the horizontal resolution is higher.
  s.aspect_x = static_cast<int>((10000LL * page.dpi_y + page.dpi_x / 2) / page.dpi_x);
  s.aspect_y = 10000;
  return s;
}

}  // namespace

void OpenKeptPage(GraphicsDevice& g, const PrinterPageGeometry& page) {
  if (g.surface.printer_page) EndPrinterPage(g);
  g.surface = PageSurface(page);
  g.initialised = true;
  ResetState(g);
}

Surface TakeKeptPage(GraphicsDevice& g) {
  Surface page = std::move(g.surface);
  UseScreenSurface(g);
  g.initialised = false;
  return page;
}

void DetectGraph(GraphicsDevice& g, int& driver, int& mode) {
  driver = g.detected_driver;
  mode = g.detected_mode;
  g.graph_result = g.detected_driver > 0 ? kGraphOk : kGraphNotDetected;
}

const void* SmallFontImage() { return &kSmallFontData; }
const void* TriplexFontImage() { return &kTriplexFontData; }
const void* ScreenDriverImage() { return &kScreenDriverData; }

const void* PrinterDriverImage(std::string_view name) { return FindPrinterDriver(name); }

int RegisterFont(GraphicsDevice& g, const void* image) {
  if (image == &kSmallFontData) {
    g.small_font_registered = true;
    return kSmallFont;
  }
  if (image == &kTriplexFontData) {
    g.triplex_font_registered = true;
    return kTriplexFont;
  }
  g.graph_result = kGraphInvalidFont;
  return kGraphInvalidFont;
}

int RegisterDriver(GraphicsDevice& g, const void* image) {
  if (image == &kScreenDriverData) {
    g.screen_driver_registered = true;
    return kVga;
  }
  for (const PrinterDriver* printer : PrinterDrivers()) {
    if (image == printer) return InstallUserDriver(g, printer->name);
  }
  g.graph_result = kGraphInvalidDriver;
  return kGraphInvalidDriver;
}

int InstallUserDriver(GraphicsDevice& g, std::string_view name) {
  const PrinterDriver* known = FindPrinterDriver(name);
  if (known == nullptr) {
    g.graph_result = kGraphDriverNotFound;
    return kGraphDriverNotFound;
  }
  const auto found = std::find(g.user_drivers.begin(), g.user_drivers.end(), known);
  if (found != g.user_drivers.end()) {
    return kFirstUserDriver + static_cast<int>(found - g.user_drivers.begin());
  }
  g.user_drivers.push_back(known);
  return kFirstUserDriver + static_cast<int>(g.user_drivers.size()) - 1;
}

void InitGraph(GraphicsDevice& g, int& driver, int& mode, std::string_view /*path*/) {
  g.graph_result = kGraphOk;
  int d = driver, m = mode;
  if (d == kDetect) {
    d = g.detected_driver;
    m = g.detected_mode;
    if (d <= 0) {
      g.graph_result = kGraphNotDetected;
      return;
    }
  }
  const int user_index = d - kFirstUserDriver;
  if (d == kVga) {
    if (m != kVgaHi) {
      g.graph_result = kGraphInvalidMode;
      return;
    }
    if (g.pc == nullptr) {
      g.graph_result = kGraphNotDetected;
      return;
    }
    if (g.surface.printer_page) EndPrinterPage(g);
    UseScreenSurface(g);
    g.pc->framebuffer.fill(0);
    g.pc->background_colour = 0;
    g.pc->display_mode = DisplayMode::Graphics;
  } else if (user_index >= 0 && user_index < static_cast<int>(g.user_drivers.size())) {
    const PrinterPageGeometry page = PageGeometry(*g.user_drivers[user_index], m);
    if (!page.valid) {
      g.graph_result = kGraphInvalidMode;
      return;
    }
    if (g.surface.printer_page) EndPrinterPage(g);
    g.surface = PageSurface(page);
    OpenPrinterPage(g);
  } else {
    g.graph_result = (d > 0 && d < kFirstUserDriver) ? kGraphDriverNotFound : kGraphInvalidDriver;
    return;
  }
  driver = d;
  mode = m;
  g.driver = d;
  g.mode = m;
  g.surface.driver = d;
  g.surface.mode = m;
  g.initialised = true;
  ResetState(g);
}

int GraphResult(GraphicsDevice& g) {
  const int result = g.graph_result;
  g.graph_result = kGraphOk;
  return result;
}

std::string GraphErrorMsg(int code) {
  switch (code) {
    case kGraphOk:
      return "No error";
    case kGraphNotInitialised:
      return "Graphics not initialised (call InitGraph first)";
    case kGraphNotDetected:
      return "No graphics hardware detected";
    case kGraphDriverNotFound:
      return "Graphics driver not found";
    case kGraphInvalidDriver:
      return "Invalid graphics driver";
    case kGraphNoMemory:
      return "Not enough memory for the graphics driver";
    case kGraphFontNotFound:
      return "Font not found";
    case kGraphInvalidMode:
      return "Invalid graphics mode for this driver";
    case kGraphError:
      return "Graphics error";
    case kGraphIoError:
      return "Graphics input/output error";
    case kGraphInvalidFont:
      return "Invalid font image";
    case kGraphInvalidFontNumber:
      return "Invalid font number";
    default:
      return "Graphics error number " + std::to_string(code);
  }
}

void SetActivePage(GraphicsDevice& g, int page) {
  if (page != 0) g.graph_result = kGraphError;
}

void SetVisualPage(GraphicsDevice& g, int page) {
  if (page != 0) g.graph_result = kGraphError;
}

void CloseGraph(GraphicsDevice& g) {
  g.initialised = false;
  if (g.surface.printer_page) {
    EndPrinterPage(g);
  } else {
    LeaveGraphicsScreen(g);
  }
}

void RestoreCrtMode(GraphicsDevice& g) {
  if (!g.surface.printer_page) LeaveGraphicsScreen(g);
}

void SetViewPort(GraphicsDevice& g, int x1, int y1, int x2, int y2, bool clip) {
  if (x1 < 0 || y1 < 0 || x1 > x2 || y1 > y2 || x2 > GetMaxX(g) || y2 > GetMaxY(g)) {
    g.graph_result = kGraphError;
    return;
  }
  g.view = ViewPort{x1, y1, x2, y2, clip};
  g.cur_x = g.cur_y = 0;
}

ViewPort GetViewSettings(const GraphicsDevice& g) { return g.view; }

void ClearViewPort(GraphicsDevice& g) {
  raster::Canvas c = raster::MakeCanvas(g, 0, false);
  if (!raster::IsEmpty(c)) {
    // The viewport itself, whether it clips or not.
    const raster::SurfaceRef s = raster::ActiveSurface(g);
    c.clip_x1 = std::max<int64_t>(0, g.view.x1);
    c.clip_y1 = std::max<int64_t>(0, g.view.y1);
    c.clip_x2 = std::min<int64_t>(s.width - 1, g.view.x2);
    c.clip_y2 = std::min<int64_t>(s.height - 1, g.view.y2);
    raster::FillRect(c, c.clip_x1, c.clip_y1, c.clip_x2, c.clip_y2);
  }
  g.cur_x = g.cur_y = 0;
}

void SetColor(GraphicsDevice& g, int colour) {
  g.colour = raster::InkFor(g.surface.max_colour, colour);
}

int GetColor(const GraphicsDevice& g) { return g.colour; }

int GetMaxColor(const GraphicsDevice& g) { return g.surface.max_colour; }

void SetBkColor(GraphicsDevice& g, int colour) {
  if (g.pc != nullptr) g.pc->background_colour = static_cast<uint8_t>(colour & 0x0F);
}

void SetWriteMode(GraphicsDevice& g, int mode) {
  if (mode != kCopyPut && mode != kXorPut) {
    g.graph_result = kGraphError;
    return;
  }
  g.write_mode = mode;
}

void SetLineStyle(GraphicsDevice& g, int style, uint16_t pattern, int thickness) {
  uint16_t bits = 0;
  switch (style) {
    case kSolidLn:
      bits = 0xFFFF;
      break;
    case kDottedLn:
      bits = kDottedPattern;
      break;
    case kUserBitLine:
      bits = pattern;
      break;
    default:
      g.graph_result = kGraphError;
      return;
  }
  if (thickness != kNormWidth && thickness != kThickWidth) {
    g.graph_result = kGraphError;
    return;
  }
  g.line_style = style;
  g.line_pattern = bits;
  g.line_thickness = thickness;
}

void SetFillStyle(GraphicsDevice& g, int pattern, int colour) {
  if (pattern < kEmptyFill || pattern > kLastFillStyle) {
    g.graph_result = kGraphError;
    return;
  }
  g.fill_style = pattern;
  g.fill_colour = raster::InkFor(g.surface.max_colour, colour);
}

void GetAspectRatio(const GraphicsDevice& g, int& x_aspect, int& y_aspect) {
  x_aspect = g.surface.aspect_x;
  y_aspect = g.surface.aspect_y;
}

SightBox InSight(const GraphicsDevice& g) {
  const ViewPort& v = g.view;
  const int right = v.clip ? std::min(v.x2, g.surface.width - 1) : g.surface.width - 1;
  const int bottom = v.clip ? std::min(v.y2, g.surface.height - 1) : g.surface.height - 1;
  return {v.clip ? 0 : -v.x1, v.clip ? 0 : -v.y1, right - v.x1, bottom - v.y1};
}

int GetMaxX(const GraphicsDevice& g) { return g.surface.width - 1; }
int GetMaxY(const GraphicsDevice& g) { return g.surface.height - 1; }

void Line(GraphicsDevice& g, int x1, int y1, int x2, int y2) {
  const raster::Canvas c = raster::MakeCanvas(g, g.colour, g.write_mode == kXorPut);
  raster::DrawLine(c, c.origin_x + x1, c.origin_y + y1, c.origin_x + x2, c.origin_y + y2,
                   g.line_pattern, HalfWidth(g));
}

namespace {

// Rectangle once it may be seen; apart, so that the test before it costs no set-up.
[[gnu::noinline]] void RectangleInSight(GraphicsDevice& g, int x1, int y1, int x2, int y2) {
  const raster::Canvas c = raster::MakeCanvas(g, g.colour, g.write_mode == kXorPut);
  raster::DrawRectangle(c, c.origin_x + x1, c.origin_y + y1, c.origin_x + x2, c.origin_y + y2,
                        g.line_pattern, HalfWidth(g));
}

}  // namespace

void Rectangle(GraphicsDevice& g, int x1, int y1, int x2, int y2) {
  if (!OutOfSight(g, x1, y1, x2, y2, HalfWidth(g))) RectangleInSight(g, x1, y1, x2, y2);
}

void RectangleRow(GraphicsDevice& g, int x1, int y1, int x2, int y2, int pitch, int count) {
  if (count <= 0) return;
  const raster::Canvas c = raster::MakeCanvas(g, g.colour, g.write_mode == kXorPut);
  raster::DrawRectangleRow(c, c.origin_x + x1, c.origin_y + y1, c.origin_x + x2, c.origin_y + y2,
                           pitch, count, g.line_pattern, HalfWidth(g));
}

void Circle(GraphicsDevice& g, int x, int y, int radius) { Arc(g, x, y, 0, 360, radius); }

void Arc(GraphicsDevice& g, int x, int y, int start_angle, int end_angle, int radius) {
  // Round on paper too: the vertical radius follows the dots' aspect.
  const int64_t rx = Magnitude(radius);
  const int64_t ry = (rx * g.surface.aspect_x + std::max(g.surface.aspect_y, 1) / 2) /
                     std::max(g.surface.aspect_y, 1);
  const raster::Canvas c = raster::MakeCanvas(g, g.colour, false);
  raster::DrawEllipse(c, c.origin_x + x, c.origin_y + y, rx, ry, start_angle, end_angle,
                      g.line_pattern, HalfWidth(g));
}

void Ellipse(GraphicsDevice& g, int x, int y, int start_angle, int end_angle, int x_radius,
             int y_radius) {
  const raster::Canvas c = raster::MakeCanvas(g, g.colour, false);
  raster::DrawEllipse(c, c.origin_x + x, c.origin_y + y, Magnitude(x_radius), Magnitude(y_radius),
                      start_angle, end_angle, g.line_pattern, HalfWidth(g));
}

void FillEllipse(GraphicsDevice& g, int x, int y, int x_radius, int y_radius) {
  const raster::Canvas c = raster::MakeCanvas(g, g.colour, false);
  const raster::FillPaint paint = raster::MakeFillPaint(g, g.surface.max_colour);
  const int64_t cx = c.origin_x + x, cy = c.origin_y + y;
  raster::FillEllipseArea(c, cx, cy, Magnitude(x_radius), Magnitude(y_radius), paint);
  raster::DrawEllipse(c, cx, cy, Magnitude(x_radius), Magnitude(y_radius), 0, 360, g.line_pattern,
                      HalfWidth(g));
}

void FloodFill(GraphicsDevice& g, int x, int y, int border) {
  const raster::Canvas c = raster::MakeCanvas(g, g.fill_colour, false);
  const raster::FillPaint paint = raster::MakeFillPaint(g, g.surface.max_colour);
  raster::FloodRegion(c, c.origin_x + x, c.origin_y + y,
                      raster::InkFor(g.surface.max_colour, border), paint);
}

void MoveTo(GraphicsDevice& g, int x, int y) {
  g.cur_x = x;
  g.cur_y = y;
}

void MoveRel(GraphicsDevice& g, int dx, int dy) {
  g.cur_x = ClampTo<int>(int64_t{g.cur_x} + dx);
  g.cur_y = ClampTo<int>(int64_t{g.cur_y} + dy);
}

void LineRel(GraphicsDevice& g, int dx, int dy) {
  const int x2 = ClampTo<int>(int64_t{g.cur_x} + dx), y2 = ClampTo<int>(int64_t{g.cur_y} + dy);
  Line(g, g.cur_x, g.cur_y, x2, y2);
  g.cur_x = x2;
  g.cur_y = y2;
}

int GetPixel(const GraphicsDevice& g, int x, int y) {
  const auto s = raster::ActiveSurface(g);
  const int64_t ax = int64_t{g.view.x1} + x, ay = int64_t{g.view.y1} + y;
  if (s.pixels == nullptr || ax < 0 || ay < 0 || ax >= s.width || ay >= s.height) return 0;
  return s.pixels[ay * s.width + ax];
}

void PutPixel(GraphicsDevice& g, int x, int y, int colour) {
  const raster::Canvas c = raster::MakeCanvas(g, colour, false);
  raster::Plot(c, c.origin_x + x, c.origin_y + y);
}

}  // namespace rw
