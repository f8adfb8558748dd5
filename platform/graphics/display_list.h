// The display list: every primitive the graphics device draws while a record is attached
// (GraphicsDevice::record), in order, in surface coordinates. It is what the page looks
// like as shapes rather than pixels: the export turns it into vector drawing and the
// benchmarks replay it in a reference renderer. Text in a stroked font comes as its
// strokes; fills keep their colour but not their pattern (the pages draw only solid ones).
// Only what can be seen is kept, so a plan whose walls run far off the page makes a list
// as long as what shows: a primitive wholly outside its clip is left out, spans and fills
// are cut to the clip, a rectangle's far edges come in to just beyond it with its pattern
// in step; lines and ellipses are kept whole, since their ends cannot move in exactly.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace rw::raster {

// One primitive as drawn, with the clip rectangle (inclusive) and ink it was drawn with.
// An ellipse, outline or filled, keeps its centre in x1, y1 and its radii in x2, y2; a
// span is row y1 from x1 to x2 with its pattern starting at x = start.
struct Primitive {
  enum class Kind : uint8_t {
    Point,
    Line,
    Span,
    Rectangle,
    Ellipse,
    FillSpan,
    FillRect,
    FillEllipse
  };
  Kind kind = Kind::Point;
  int64_t x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  int start = 0, end = 0;  // an ellipse's arc
  uint16_t pattern = 0xFFFF;
  int half_width = 0;
  uint8_t ink = 0;
  bool exclusive_or = false;
  int64_t clip_x1 = 0, clip_y1 = 0, clip_x2 = -1, clip_y2 = -1;
};

// A glyph of a stroked font as drawn: its strokes are primitives first to first + count - 1
// (those that can be seen), placed from (x, y), the glyph's origin on the text's top row.
// Glyphs of one text size share a size number, and look the same wherever they stand; a
// glyph drawn wholly inside its clip has every stroke kept. A renderer that caches glyphs
// can draw the text as glyphs rather than strokes.
struct GlyphMark {
  size_t first = 0, count = 0;
  unsigned char ch = 0;
  int64_t x = 0, y = 0;
  uint32_t size = 0;
  bool whole = false;
};

struct DrawRecord {
  std::vector<Primitive> primitives;
  std::vector<GlyphMark> glyphs;  // in the order drawn
};

// Line patterns run from bit 15; step i of a line uses bit 15 - i mod 16.
inline bool PatternOn(uint16_t pattern, int64_t step) {
  return (pattern >> (15 - (step & 15))) & 1;
}

}  // namespace rw::raster
