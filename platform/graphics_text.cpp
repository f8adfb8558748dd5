// Text of the drawing library: the text state, the metrics and the drawing of the three
// fonts. Font 0 is the 8 x 8 bitmap set, each pixel a size x size block; fonts 1 and 2
// are stroked, scaled from font units. Sizes are fixed by the height of the capitals
// (TextHeight): triplex 16 rows at size 3, small 6 rows at size 4, so the prompts of
// the drawing screen fit their rows and the small font sits inside the 8-row panes.
// Glyph origins are rounded from the running advance in font units, so TextWidth of a
// string is exactly the advance OutText makes.
#include <algorithm>
#include <climits>

#include "platform/font_data.h"
#include "platform/graphics_device.h"
#include "platform/graphics_raster.h"

namespace rw {

namespace {

using Wide = __int128;

constexpr int kMaxCharSize = 10;
// Size 0 multiplies the size-4 height by the user factors; factors beyond this are cut.
constexpr int64_t kMaxUserFactor = 1000;

// round(v * num / den) with halves upward; den > 0.
int64_t ScaleRound(int64_t v, int64_t num, int64_t den) {
  const Wide a = Wide{2} * v * num + den, b = Wide{2} * den;
  Wide q = a / b;
  if (a % b != 0 && a < 0) --q;
  return static_cast<int64_t>(q);
}

// How the current text style maps a string to pixels.
struct TextScale {
  const StrokeFont* strokes = nullptr;  // null: the bitmap font
  int64_t cell = 8;                     // bitmap: pixels per glyph side
  int64_t height = 8;                   // TextHeight
  int64_t sx_num = 1, sx_den = 1;       // stroked: font units to pixels across
  int64_t sy_num = 1, sy_den = 1;       // and down
};

// Height of the capitals of a stroked font at a size from 1 to 10.
int64_t StrokedHeight(int font, int64_t size) {
  return font == TriplexFont ? (32 * size + 3) / 6 : (3 * size + 1) / 2;
}

// Width to height of a stroked font in quarters: the small font is drawn a quarter wider
// than its design, which keeps its few rows of pixels legible.
int64_t Widening(int font) { return font == SmallFont ? 5 : 4; }

TextScale ScaleFor(const GraphicsDevice& g) {
  TextScale s;
  const int64_t size = std::clamp<int64_t>(g.text.char_size, 0, kMaxCharSize);
  if (g.text.font != TriplexFont && g.text.font != SmallFont) {
    s.cell = 8 * std::max<int64_t>(size, 1);
    s.height = s.cell;
    return s;
  }
  s.strokes = g.text.font == TriplexFont ? &kTriplexStrokes : &kSmallStrokes;
  const int64_t cap_units = s.strokes->baseline - s.strokes->cap_top;
  if (size > 0) {
    s.height = StrokedHeight(g.text.font, size);
    s.sx_num = (s.height - 1) * Widening(g.text.font);
    s.sx_den = cap_units * 4;
  } else {
    const int64_t base = StrokedHeight(g.text.font, 4);
    const int64_t div_x = std::max(g.user_div_x, 1), div_y = std::max(g.user_div_y, 1);
    const int64_t mult_x = std::clamp<int64_t>(g.user_mult_x, 0, kMaxUserFactor * div_x);
    const int64_t mult_y = std::clamp<int64_t>(g.user_mult_y, 0, kMaxUserFactor * div_y);
    s.height = std::max<int64_t>(1, ScaleRound(base, mult_y, div_y));
    s.sx_num = (base - 1) * Widening(g.text.font) * mult_x;
    s.sx_den = cap_units * 4 * div_x;
  }
  s.sy_num = s.height - 1;
  s.sy_den = cap_units;
  return s;
}

const StrokeGlyph& GlyphOf(const StrokeFont& font, unsigned char ch) {
  const int index = ch - 32;
  return font.glyphs[(index >= 0 && index < font.glyph_count) ? index : 0];
}

// Advance of the string in font units (stroked) or pixels (bitmap).
int64_t AdvanceUnits(const TextScale& s, std::string_view text) {
  if (s.strokes == nullptr) return s.cell * static_cast<int64_t>(text.size());
  int64_t units = 0;
  for (const char ch : text) {
    const StrokeGlyph& glyph = GlyphOf(*s.strokes, static_cast<unsigned char>(ch));
    units += glyph.right - glyph.left;
  }
  return units;
}

int64_t WidthOf(const TextScale& s, std::string_view text) {
  const int64_t units = AdvanceUnits(s, text);
  return s.strokes == nullptr ? units : ScaleRound(units, s.sx_num, s.sx_den);
}

// Where a box of the given size starts when justified at p.
int64_t Justify(int64_t p, int64_t size, int how, bool vertical) {
  const bool at_start = vertical ? how == kTopText : how == kLeftText;
  const bool at_end = vertical ? how == kBottomText : how == kRightText;
  if (at_start) return p;
  if (at_end) return p - size;
  return p - (size - 1) / 2;
}

void DrawBitmapText(const raster::Canvas& c, const TextScale& s, int64_t left, int64_t top,
                    std::string_view text) {
  if (top > c.clip_y2 || top + s.cell <= c.clip_y1) return;
  const int64_t block = s.cell / 8;
  for (size_t k = 0; k < text.size(); ++k) {
    const int64_t x0 = left + s.cell * static_cast<int64_t>(k);
    if (x0 > c.clip_x2) break;
    if (x0 + s.cell <= c.clip_x1) continue;
    const uint8_t* rows = kGlyphs8x8[static_cast<unsigned char>(text[k])];
    for (int r = 0; r < 8; ++r) {
      for (int b = 0; b < 8; ++b) {
        if (!((rows[r] >> (7 - b)) & 1)) continue;
        for (int64_t dy = 0; dy < block; ++dy) {
          raster::DrawSpan(c, top + r * block + dy, x0 + b * block, x0 + (b + 1) * block - 1,
                           0xFFFF, 0);
        }
      }
    }
  }
}

void DrawStrokedText(const raster::Canvas& c, const TextScale& s, int64_t left, int64_t top,
                     std::string_view text) {
  const StrokeFont& font = *s.strokes;
  auto to_row = [&](int64_t uy) { return top + ScaleRound(uy - font.cap_top, s.sy_num, s.sy_den); };
  // Nothing of a glyph reaches beyond 8 units above the capitals or below the descenders.
  if (to_row(font.cap_top - 8) > c.clip_y2 || to_row(font.descender + 8) < c.clip_y1) return;
  int64_t units = 0;
  for (const char ch : text) {
    const StrokeGlyph& glyph = GlyphOf(font, static_cast<unsigned char>(ch));
    // Each glyph starts on a whole pixel, so it looks the same wherever it stands.
    const int64_t origin = left + ScaleRound(units, s.sx_num, s.sx_den);
    auto to_column = [&](int64_t ux) {
      return origin + ScaleRound(ux - glyph.left, s.sx_num, s.sx_den);
    };
    units += glyph.right - glyph.left;
    if (to_column(glyph.left - 8) > c.clip_x2) break;
    if (to_column(glyph.right + 8) < c.clip_x1) continue;
    const int8_t* p = font.points + 2 * glyph.first_point;
    bool pen_down = false;
    int64_t px = 0, py = 0;
    for (int i = 0; i < glyph.point_count; ++i, p += 2) {
      if (p[0] == -128 && p[1] == -128) {
        pen_down = false;
        continue;
      }
      const int64_t x = to_column(p[0]), y = to_row(p[1]);
      if (pen_down) {
        raster::DrawLine(c, px, py, x, y, 0xFFFF, 0);
      } else {
        raster::Put(c, x, y);
      }
      px = x, py = y, pen_down = true;
    }
  }
}

void DrawText(GraphicsDevice& g, int64_t x, int64_t y, std::string_view text) {
  const raster::Canvas c = raster::MakeCanvas(g, g.colour, false);
  if (raster::IsEmpty(c) || text.empty()) return;
  const TextScale s = ScaleFor(g);
  const int64_t left = c.origin_x + Justify(x, WidthOf(s, text), g.text.horizontal, false);
  const int64_t top = c.origin_y + Justify(y, s.height, g.text.vertical, true);
  if (s.strokes == nullptr) {
    DrawBitmapText(c, s, left, top, text);
  } else {
    DrawStrokedText(c, s, left, top, text);
  }
}

int ClampToInt(int64_t v) { return static_cast<int>(std::clamp<int64_t>(v, INT_MIN, INT_MAX)); }

}  // namespace

void SetTextStyle(GraphicsDevice& g, int font, int direction, int char_size) {
  if (font != kDefaultFont && font != TriplexFont && font != SmallFont) {
    g.graph_result = kGraphInvalidFontNumber;
    return;
  }
  if (direction != HorizDir || char_size < 0) {
    g.graph_result = kGraphError;
    return;
  }
  g.text.font = font;
  g.text.direction = direction;
  g.text.char_size = std::min(char_size, kMaxCharSize);
}

TextSettings GetTextSettings(const GraphicsDevice& g) { return g.text; }

void SetUserCharSize(GraphicsDevice& g, int mult_x, int div_x, int mult_y, int div_y) {
  if (mult_x < 0 || mult_y < 0 || div_x < 1 || div_y < 1) {
    g.graph_result = kGraphError;
    return;
  }
  g.user_mult_x = mult_x;
  g.user_div_x = div_x;
  g.user_mult_y = mult_y;
  g.user_div_y = div_y;
}

void SetTextJustify(GraphicsDevice& g, int horizontal, int vertical) {
  if (horizontal < kLeftText || horizontal > kRightText || vertical < kBottomText ||
      vertical > kTopText) {
    g.graph_result = kGraphError;
    return;
  }
  g.text.horizontal = horizontal;
  g.text.vertical = vertical;
}

void OutText(GraphicsDevice& g, std::string_view text) {
  DrawText(g, g.cur_x, g.cur_y, text);
  if (g.text.horizontal == kLeftText && g.text.direction == HorizDir) {
    g.cur_x = ClampToInt(int64_t{g.cur_x} + WidthOf(ScaleFor(g), text));
  }
}

void OutTextXY(GraphicsDevice& g, int x, int y, std::string_view text) { DrawText(g, x, y, text); }

int TextWidth(const GraphicsDevice& g, std::string_view text) {
  return ClampToInt(WidthOf(ScaleFor(g), text));
}

int TextHeight(const GraphicsDevice& g, std::string_view) { return ClampToInt(ScaleFor(g).height); }

}  // namespace rw
