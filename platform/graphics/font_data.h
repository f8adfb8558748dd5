// Glyph tables generated at build time from freely licensed font data in Debian's
// packages (see NOTICE). Bitmap glyph sets cover the 256 characters of code page 437,
// one byte a row from the top, bit 7 the leftmost pixel. Stroked fonts cover the
// printable characters 32 to 126.
#pragma once

#include <cstdint>

namespace rw {

extern const uint8_t kGlyphs8x8[256][8];
extern const uint8_t kGlyphs8x16[256][16];

// One stroked glyph: its advance bounds, a run of points in StrokeFont::points
// (first_point and point_count count x, y pairs) and, in a hinted font, its keys in
// StrokeFont::keys: x_key_count x positions, then y_key_count y positions, each list
// rising.
struct StrokeGlyph {
  int8_t left = 0;   // left bound relative to the glyph's origin column
  int8_t right = 0;  // right bound; the advance is right - left
  uint16_t first_point = 0;
  uint16_t point_count = 0;
  uint16_t first_key = 0;
  uint8_t x_key_count = 0;
  uint8_t y_key_count = 0;
};

// Keys are where a glyph has a straight stem or bar, turns back, or (y only) meets a
// guide line of the font: the top of capitals, the x-height, the baseline or the
// descenders. A hinted font is drawn by putting its keys on whole pixels first and the
// other points between them, so that a glyph a few pixels high keeps its stems, bars
// and counters. No glyph has more than this many keys on one axis.
inline constexpr int kMaxStrokeKeys = 32;

// Point flag: a stroke ends here and touches no other stroke of the glyph.
inline constexpr uint8_t kStrokeFreeEnd = 1;

// Points are x, y pairs in font units, y downward; the pair (-128, -128) lifts the pen.
struct StrokeFont {
  const StrokeGlyph* glyphs = nullptr;  // index: character - 32
  const int8_t* points = nullptr;
  int glyph_count = 0;
  int cap_top = 0;    // y of the top of capitals
  int baseline = 0;   // y of the baseline
  int descender = 0;  // y of the lowest descender
  // Hints; null in a font drawn by plain rounding.
  const int8_t* keys = nullptr;
  const uint8_t* point_flags = nullptr;  // one per point
};

extern const StrokeFont kTriplexStrokes;
extern const StrokeFont kSmallStrokes;

}  // namespace rw
