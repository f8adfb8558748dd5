// The 640 x 480 picture a back-end shows, built from the PC's state with no window system
// behind it: the framebuffer's colour indices through the palette, or the text cells as
// 8 x 16 glyphs with the hardware cursor. The window and the page both show it; each
// packs a colour the way its own surface wants it (the window ARGB, the page's canvas
// RGBA bytes).
//
// Choices made here:
// - The 80 x 25 text screen (640 x 400 pixels of 8 x 16 glyphs) sits in the middle of the
//   640 x 480 picture with 40 black rows above and below, so both screens share one
//   whole-number scale and nothing is stretched unevenly.
// - Attribute bit 7 gives a bright background; nothing blinks, the cursor included.
// - Cursor shapes in the classic 8-line values (0 to 7) cover twice as many lines of the
//   16-line cell; larger values are taken as lines of the 16-line cell. A start line
//   with bit 5 set, or after the end line, hides the cursor.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/backends/pc.h"
#include "platform/graphics/palette.h"

namespace rw {

// A rectangle of the 640 x 480 picture; empty when it has no pixels.
struct PictureRect {
  int x = 0, y = 0, w = 0, h = 0;
  bool Empty() const { return w <= 0 || h <= 0; }
  friend bool operator==(const PictureRect&, const PictureRect&) = default;
};

inline constexpr PictureRect kWholePicture{0, 0, kScreenWidth, kScreenHeight};

// One colour as a pixel of the picture.
using PackColour = uint32_t (*)(Rgb);
// Alpha, red, green, blue from the top byte down (a window's texture).
constexpr uint32_t Argb(Rgb c) {
  return 0xFF000000u | uint32_t{c.r} << 16 | uint32_t{c.g} << 8 | c.b;
}
// Red, green, blue, alpha as bytes in a little-endian machine's memory (a canvas's
// image data).
constexpr uint32_t Rgba(Rgb c) {
  return 0xFF000000u | uint32_t{c.b} << 16 | uint32_t{c.g} << 8 | c.r;
}

// True when the state would show the same picture as the one already shown.
bool SamePicture(const Pc& shown, const Pc& pc);

// Bands of changed rows more than this many unchanged rows apart are shown as rectangles
// of their own: a cursor mark and a status pane far below it are two small rectangles,
// not one that spans the drawing between them.
inline constexpr int kBandGap = 8;

// The rectangles that together hold every pixel in which two framebuffers differ, top to
// bottom: for each band of changed rows, the smallest rectangle around its changes. None
// when the framebuffers are the same.
void ChangedRects(const uint8_t* shown, const uint8_t* now, std::vector<PictureRect>& rects);

// The smallest rectangle that holds all of them; empty for none.
PictureRect Bounds(const std::vector<PictureRect>& rects);

// The 16 colours the framebuffer's indices show under a background colour, packed.
struct ShownColours {
  uint32_t packed[16];
  ShownColours(uint8_t background_colour, PackColour pack);
};

// Converts the rectangle r of the framebuffer into the colours it shows (640 to a row),
// leaving every other pixel of the picture as it was.
void ConvertGraphics(const Pc& pc, PictureRect r, uint32_t* picture, PackColour pack = Argb);

// The rectangle of the picture over the text cells in which two text screens differ, and
// over the cursor's cells when it moved or changed its shape; empty when both show the
// same.
PictureRect ChangedText(const Pc& shown, const Pc& now);

// Draws the text screen's cells that r touches, whole, with the cursor where it stands
// among them, into the picture (640 to a row); the rows above and below the text that r
// touches are black.
void ConvertText(const Pc& pc, PictureRect r, uint32_t* picture, PackColour pack = Argb);

// The rows of the graphics screen above the status strip: the drawing area, where the
// cursor mark is the pointer, so the system's pointer is hidden over it.
inline constexpr int kDrawingRows = 470;
constexpr bool PointerOverDrawing(const Pc& pc, int x, int y) {
  return pc.display_mode == DisplayMode::Graphics && x >= 0 && x < kScreenWidth && y >= 0 &&
         y < kDrawingRows;
}

// A fast spin of the wheel counts as this many notches at the most.
inline constexpr int kMostWheelNotches = 5;

// Draws the whole picture of whichever screen the display mode shows.
void BuildPicture(const Pc& pc, uint32_t* picture, PackColour pack = Argb);

}  // namespace rw
