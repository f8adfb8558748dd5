// The drawing library: every pixel of the program is drawn through these operations.
// It draws onto the screen's framebuffer (Pc::framebuffer) or, while printing, onto a
// printer page. Coordinates are integer pixels, origin top-left, y downward, relative
// to the current viewport, which always clips. Any coordinate or radius, however far
// off the screen, draws only what is visible; the work is bounded by the visible area.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/backends/pc.h"
#include "platform/printer/printer_output.h"
#include "platform/printer/printer_page.h"

namespace rw {

namespace raster {
struct DrawRecord;
}
struct GlyphCache;  // graphics_text.cpp

// Driver numbers and modes.
inline constexpr int kDetect = 0;
inline constexpr int kEga = 3;
inline constexpr int kVga = 9;
inline constexpr int kVgaHi = 2;
// InstallUserDriver numbers the printer drivers from here, in the order first installed.
inline constexpr int kFirstUserDriver = 10;

// Result codes of GraphResult; 0 is success, errors are negative.
inline constexpr int kGraphOk = 0;
inline constexpr int kGraphNotInitialised = -1;
inline constexpr int kGraphNotDetected = -2;
inline constexpr int kGraphDriverNotFound = -3;
inline constexpr int kGraphInvalidDriver = -4;
inline constexpr int kGraphNoMemory = -5;
inline constexpr int kGraphFontNotFound = -8;
inline constexpr int kGraphInvalidMode = -10;
inline constexpr int kGraphError = -11;
inline constexpr int kGraphIoError = -12;
inline constexpr int kGraphInvalidFont = -13;
inline constexpr int kGraphInvalidFontNumber = -14;

// Write modes.
inline constexpr int kCopyPut = 0;
inline constexpr int kXorPut = 1;

// Line styles and widths.
inline constexpr int kSolidLn = 0;
inline constexpr int kDottedLn = 1;
inline constexpr int kUserBitLine = 4;  // the pattern given to SetLineStyle, bit 15 first
inline constexpr uint16_t kDottedPattern = 0xCCCC;  // two pixels on, two off
inline constexpr int kNormWidth = 1;
inline constexpr int kThickWidth = 3;

// Fill styles. Styles 0 to 11 exist: 0 fills with colour 0, 1 solid, the others are
// 8 x 8 patterns aligned to the surface whose set bits take the fill colour and whose
// clear bits leave the picture as it was (7 is the square hatch).
inline constexpr int kEmptyFill = 0;
inline constexpr int kSolidFill = 1;
inline constexpr int kHatchFill = 7;
inline constexpr int kLastFillStyle = 11;

// Fonts, direction, justification.
inline constexpr int kDefaultFont = 0;
inline constexpr int kTriplexFont = 1;
inline constexpr int kSmallFont = 2;
inline constexpr int kHorizDir = 0;
inline constexpr int kUserCharSize = 0;  // char size 0: the SetUserCharSize factors
inline constexpr int kLeftText = 0;
inline constexpr int kCentreText = 1;
inline constexpr int kRightText = 2;
inline constexpr int kBottomText = 0;
inline constexpr int kTopText = 2;

struct ViewPort {
  int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  bool clip = true;
  friend bool operator==(const ViewPort&, const ViewPort&) = default;
};

struct TextSettings {
  int font = kDefaultFont;
  int direction = kHorizDir;
  int char_size = 1;
  int horizontal = kLeftText;
  int vertical = kTopText;
  friend bool operator==(const TextSettings&, const TextSettings&) = default;
};

// A surface to draw on: the screen, or a printer page (a 1-bit raster held one byte per
// pixel, 0 blank paper, 1 ink).
struct Surface {
  int width = kScreenWidth;
  int height = kScreenHeight;
  int max_colour = 15;
  std::vector<uint8_t> page_pixels;  // a printer page's pixels, row by row
  bool printer_page = false;         // false: the screen (Pc::framebuffer)
  int driver = kVga;                 // the driver and mode that opened the surface
  int mode = kVgaHi;
  // GetAspectRatio: width to height of one pixel, as x_aspect / y_aspect.
  int aspect_x = 10000;
  int aspect_y = 10000;
};

struct GraphicsDevice {
  Pc* pc = nullptr;
  // Where printer pages go and the console their driver talks on (printer_output.h).
  PrinterOutput printer;

  // What DetectGraph reports; tests set another driver (kEga) to see the refusal path.
  int detected_driver = kVga;
  int detected_mode = kVgaHi;

  bool initialised = false;
  int graph_result = kGraphOk;
  int driver = kVga;
  int mode = kVgaHi;
  bool small_font_registered = false;
  bool triplex_font_registered = false;
  bool screen_driver_registered = false;
  std::vector<const PrinterDriver*> user_drivers;  // as InstallUserDriver first took them

  Surface surface;

  ViewPort view{0, 0, kScreenWidth - 1, kScreenHeight - 1, true};
  int colour = 15;
  int write_mode = kCopyPut;
  int line_style = kSolidLn;
  uint16_t line_pattern = 0xFFFF;
  int line_thickness = kNormWidth;
  int fill_style = kSolidFill;
  int fill_colour = 15;
  TextSettings text;
  int user_mult_x = 1, user_div_x = 1, user_mult_y = 1, user_div_y = 1;
  int cur_x = 0, cur_y = 0;  // current position, viewport-relative

  // The benchmarks attach a record of every primitive drawn (graphics_raster.h).
  raster::DrawRecord* record = nullptr;
  // The pixels of the glyphs at the text sizes drawn last, made when first drawn.
  std::shared_ptr<GlyphCache> glyph_cache;
};

// Set-up.
void DetectGraph(GraphicsDevice& g, int& driver, int& mode);
// The font and driver images that are part of the program.
const void* SmallFontImage();
const void* TriplexFontImage();
const void* ScreenDriverImage();
// The image of a printer driver of the kit (printer_page.h) by its name; nullptr for a
// name the kit does not have.
const void* PrinterDriverImage(std::string_view name);
// Hand an image to the library; returns the font or driver number, negative when the
// pointer is not such an image. Only the program's own images are accepted: a pointer is
// compared with them, never read. Registering a printer driver image also installs it.
int RegisterFont(GraphicsDevice& g, const void* image);
int RegisterDriver(GraphicsDevice& g, const void* image);
// Makes a named driver (a printer driver) available; returns its driver number, or a
// negative result for a name the library does not know. Repeatable with the same name.
int InstallUserDriver(GraphicsDevice& g, std::string_view name);
// Opens the device for driver/mode; the path is not used (everything is in memory).
// The screen driver switches the display to graphics; a printer driver opens a page and
// reads the driver configuration held in memory (printer_kit.h); the text screen stays shown.
// Either starts from the defaults: whole surface as viewport, colour GetMaxColor, copy
// mode, solid thin lines, solid fill in GetMaxColor, default font size 1, left/top text.
// On an error GraphResult says why and driver and mode are left as they were.
void InitGraph(GraphicsDevice& g, int& driver, int& mode, std::string_view path);
// Returns the last error code and resets it to kGraphOk.
int GraphResult(GraphicsDevice& g);
std::string GraphErrorMsg(int code);
void SetActivePage(GraphicsDevice& g, int page);
void SetVisualPage(GraphicsDevice& g, int page);
// Closes the device: the screen goes back to text mode; a printer page is encoded for
// its printer and sent through g.printer, with the driver's progress display and its
// questions on the console; it returns once the page is printed or given up. Leaving
// the graphics screen, either of these starts a blank text screen (attribute 7, cursor
// home), as the PC's mode switch does; in text mode they leave it as it is.
void CloseGraph(GraphicsDevice& g);
void RestoreCrtMode(GraphicsDevice& g);
// A page to keep rather than print (an export): opens a blank page of that geometry as
// InitGraph opens a printer's, from the same defaults, with no driver and no port; a
// record attached meanwhile keeps its shapes. TakeKeptPage ends it and hands it back,
// leaving the device on the screen, unopened.
void OpenKeptPage(GraphicsDevice& g, const PrinterPageGeometry& page);
Surface TakeKeptPage(GraphicsDevice& g);

// State. SetViewPort takes only viewports on the surface (else GraphResult says so) and,
// like ClearViewPort, moves the current position to the viewport's corner. Unknown line,
// fill, write-mode, font, size and justification values are reported by GraphResult
// and leave the state as it was; text is horizontal only, sizes above 10 are 10.
void SetViewPort(GraphicsDevice& g, int x1, int y1, int x2, int y2, bool clip);
ViewPort GetViewSettings(const GraphicsDevice& g);
void ClearViewPort(GraphicsDevice& g);
void SetColor(GraphicsDevice& g, int colour);
int GetColor(const GraphicsDevice& g);
int GetMaxColor(const GraphicsDevice& g);
void SetBkColor(GraphicsDevice& g, int colour);
void SetWriteMode(GraphicsDevice& g, int mode);
void SetLineStyle(GraphicsDevice& g, int style, uint16_t pattern, int thickness);
void SetFillStyle(GraphicsDevice& g, int pattern, int colour);
void SetTextStyle(GraphicsDevice& g, int font, int direction, int char_size);
TextSettings GetTextSettings(const GraphicsDevice& g);
void SetUserCharSize(GraphicsDevice& g, int mult_x, int div_x, int mult_y, int div_y);
void SetTextJustify(GraphicsDevice& g, int horizontal, int vertical);
void GetAspectRatio(const GraphicsDevice& g, int& x_aspect, int& y_aspect);
// What can be seen, in viewport coordinates, corners included: the viewport's part of the
// surface when it clips, else the whole surface. A figure wholly outside draws nothing, so
// a drawing of many parts can leave out at once those that fall outside.
struct SightBox {
  int x1 = 0, y1 = 0, x2 = -1, y2 = -1;
};
SightBox InSight(const GraphicsDevice& g);
int GetMaxX(const GraphicsDevice& g);
int GetMaxY(const GraphicsDevice& g);

// Drawing. Angles are degrees counter-clockwise from the positive x axis (90 is up).
// The write mode applies to Line, Rectangle and LineRel, which set each pixel of a figure
// once, so exclusive-or twice restores the picture; the line style (pattern, width 1 or 3)
// applies to every outline. Circles follow the surface's aspect ratio.
void Line(GraphicsDevice& g, int x1, int y1, int x2, int y2);
void Rectangle(GraphicsDevice& g, int x1, int y1, int x2, int y2);
// count rectangles of one size side by side, the k-th between (x1 + k * pitch, y1) and
// (x2 + k * pitch, y2): what Rectangle draws for each in turn, drawn a row of pixels at a
// time, as a wall's studs are.
void RectangleRow(GraphicsDevice& g, int x1, int y1, int x2, int y2, int pitch, int count);
void Circle(GraphicsDevice& g, int x, int y, int radius);
void Arc(GraphicsDevice& g, int x, int y, int start_angle, int end_angle, int radius);
void Ellipse(GraphicsDevice& g, int x, int y, int start_angle, int end_angle, int x_radius,
             int y_radius);
void FillEllipse(GraphicsDevice& g, int x, int y, int x_radius, int y_radius);
void FloodFill(GraphicsDevice& g, int x, int y, int border);
void MoveTo(GraphicsDevice& g, int x, int y);
void MoveRel(GraphicsDevice& g, int dx, int dy);
void LineRel(GraphicsDevice& g, int dx, int dy);
inline int GetX(const GraphicsDevice& g) { return g.cur_x; }
inline int GetY(const GraphicsDevice& g) { return g.cur_y; }
// Text. TextWidth is exactly the advance OutText makes; TextHeight is the height of the
// capitals (the whole cell for the default font). Justification places that box: left
// or top on x or y, centre with its middle column or row on it, right or bottom ending
// just before it. Descenders of the stroked fonts hang below the box. The stroked fonts
// cover characters 32 to 126; others take the width of a blank and draw nothing.
void OutText(GraphicsDevice& g, std::string_view text);
void OutTextXY(GraphicsDevice& g, int x, int y, std::string_view text);
int TextWidth(const GraphicsDevice& g, std::string_view text);
int TextHeight(const GraphicsDevice& g, std::string_view text);
int GetPixel(const GraphicsDevice& g, int x, int y);
void PutPixel(GraphicsDevice& g, int x, int y, int colour);

}  // namespace rw
