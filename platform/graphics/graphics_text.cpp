// Text of the drawing library: the text state, the metrics and the drawing of the three
// fonts. Font 0 is the 8 x 8 bitmap set, each pixel a size x size block; fonts 1 and 2
// are stroked, scaled from font units. Sizes are fixed by the height of the capitals
// (TextHeight): triplex 16 rows at size 3, small 6 rows at size 4, so the prompts of
// the drawing screen fit their rows and the small font sits inside the 8-row panes.
// Glyph origins are rounded from the running advance in font units, and TextWidth lays a
// string out as OutText does (LayOut), so it is exactly the advance OutText makes. The
// small font is read at a few pixels high: it carries hints, its glyphs are fitted to the
// pixel grid (FitAxis, ForEachPoint) and its letters keep a blank column between them.
// Triplex, and text too small to be made legible, is drawn by plain rounding.
#include <algorithm>
#include <bit>
#include <climits>
#include <cstdint>
#include <cstring>
#include <memory>
#include <utility>
#include <vector>

#include "platform/graphics/clamp.h"
#include "platform/graphics/font_data.h"
#include "platform/graphics/graphics_device.h"
#include "platform/graphics/graphics_raster.h"

namespace rw {

namespace {

using Wide = __int128;

constexpr int kMaxCharSize = 10;
// Size 0 multiplies the size-4 height by the user factors; factors beyond this are cut.
constexpr int64_t kMaxUserFactor = 1000;

// round(a / b) from the doubled numerator a = 2 v num + den and b = 2 den, halves upward.
template <typename Int>
int64_t RoundedQuotient(Int a, Int b) {
  Int q = a / b;
  if (a % b != 0 && a < 0) --q;
  return static_cast<int64_t>(q);
}

// round(v * num / den) with halves upward; den > 0. Font units and scale factors are
// small, so the product nearly always fits in 64 bits, whose division is many times
// cheaper; huge user sizes take the 128-bit one.
int64_t ScaleRound(int64_t v, int64_t num, int64_t den) {
  constexpr int64_t kLimit = int64_t{1} << 30;
  if (v > -kLimit && v < kLimit && num > -kLimit && num < kLimit && den < kLimit) {
    return RoundedQuotient<int64_t>(2 * v * num + den, 2 * den);
  }
  return RoundedQuotient<Wide>(Wide{2} * v * num + den, Wide{2} * den);
}

// How the current text style maps a string to pixels.
struct TextScale {
  const StrokeFont* strokes = nullptr;  // null: the bitmap font
  int64_t cell = 8;                     // bitmap: pixels per glyph side
  int64_t height = 8;                   // TextHeight
  int64_t sx_num = 1, sx_den = 1;       // stroked: font units to pixels across
  int64_t sy_num = 1, sy_den = 1;       // and down
  bool hinted = false;                  // stroked: fitted to the pixel grid (FitGlyph)
};

// Below this many pixels to the capitals, across or down, no letter can be made legible,
// and a blank column between letters would only spread the text: such text is drawn by
// plain rounding.
constexpr int64_t kMinHintedPixels = 5;

// Height of the capitals of a stroked font at a size from 1 to 10.
int64_t StrokedHeight(int font, int64_t size) {
  return font == kTriplexFont ? (32 * size + 3) / 6 : (3 * size + 1) / 2;
}

// Width to height of a stroked font in quarters: the small font is drawn a quarter wider
// than its design, which keeps its few rows of pixels legible.
int64_t Widening(int font) { return font == kSmallFont ? 5 : 4; }

TextScale ScaleFor(const GraphicsDevice& g) {
  TextScale s;
  const int64_t size = std::clamp<int64_t>(g.text.char_size, 0, kMaxCharSize);
  if (g.text.font != kTriplexFont && g.text.font != kSmallFont) {
    s.cell = 8 * std::max<int64_t>(size, 1);
    s.height = s.cell;
    return s;
  }
  s.strokes = g.text.font == kTriplexFont ? &kTriplexStrokes : &kSmallStrokes;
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
  s.hinted = s.strokes->keys != nullptr && s.height >= kMinHintedPixels &&
             Wide{cap_units} * s.sx_num >= Wide{kMinHintedPixels - 1} * s.sx_den;
  return s;
}

// The glyph of a character: its index in the font; characters it lacks take the blank's.
int GlyphIndex(const StrokeFont& font, unsigned char ch) {
  const int index = ch - 32;
  return (index >= 0 && index < font.glyph_count) ? index : 0;
}

const StrokeGlyph& GlyphOf(const StrokeFont& font, unsigned char ch) {
  return font.glyphs[GlyphIndex(font, ch)];
}

constexpr int8_t kPenUp = -128;

// One axis of a glyph fitted to the pixel grid: font units map to pixels from the
// glyph's origin. Keys go to whole pixels first, rounded, and keys half a pixel or more
// apart stay on different pixels; the points between two keys are spread between their
// pixels, and those beyond the outer keys keep their scaled distance. Without keys this
// is plain rounding of (u - origin) * num / den.
struct AxisFit {
  int count = 0;
  int8_t key[kMaxStrokeKeys] = {};
  int64_t pixel[kMaxStrokeKeys] = {};
  int64_t origin = 0, num = 1, den = 1;

  int64_t Map(int u) const {
    if (count == 0) return ScaleRound(u - origin, num, den);
    if (u <= key[0]) return pixel[0] + ScaleRound(u - key[0], num, den);
    if (u >= key[count - 1]) return pixel[count - 1] + ScaleRound(u - key[count - 1], num, den);
    int j = 0;
    while (key[j + 1] < u) ++j;
    return pixel[j] + ScaleRound(pixel[j + 1] - pixel[j], u - key[j], key[j + 1] - key[j]);
  }

  // Sets pixel_out to the pixel of the key nearest to u and returns true when that key is
  // less than three quarters of a pixel away.
  bool NearKey(int u, int64_t& pixel_out) const {
    int best = -1;
    for (int i = 0; i < count; ++i) {
      if (best < 0 || std::abs(u - key[i]) < std::abs(u - key[best])) best = i;
    }
    if (best < 0 || Wide{4} * std::abs(u - key[best]) * num >= Wide{3} * den) return false;
    pixel_out = pixel[best];
    return true;
  }
};

AxisFit FitAxis(const int8_t* keys, int count, int64_t origin, int64_t num, int64_t den) {
  AxisFit f;
  f.count = std::clamp(count, 0, kMaxStrokeKeys);
  f.origin = origin, f.num = num, f.den = den;
  for (int i = 0; i < f.count; ++i) {
    f.key[i] = keys[i];
    f.pixel[i] = ScaleRound(keys[i] - origin, num, den);
  }
  for (int i = 1; i < f.count; ++i) {
    const bool apart = Wide{2} * (f.key[i] - f.key[i - 1]) * num >= den;
    if (!apart || f.pixel[i] > f.pixel[i - 1]) {
      f.pixel[i] = std::max(f.pixel[i], f.pixel[i - 1]);
      continue;
    }
    // Of two keys on one pixel, the one that rounding moved further gives way.
    const Wide rounded_down = Wide{f.key[i] - origin} * num - Wide{f.pixel[i]} * den;
    const Wide rounded_up = Wide{f.pixel[i - 1]} * den - Wide{f.key[i - 1] - origin} * num;
    const bool room_before = i == 1 || f.pixel[i - 2] < f.pixel[i] - 1;
    if (rounded_up > rounded_down && room_before) {
      f.pixel[i - 1] = f.pixel[i] - 1;
    } else {
      f.pixel[i] = f.pixel[i - 1] + 1;
    }
  }
  return f;
}

// A glyph fitted to the pixel grid at one scale and, when hinted, the columns its ink
// spans from its origin (ink_left > ink_right when it has none).
struct FittedGlyph {
  const StrokeFont* font = nullptr;
  const StrokeGlyph* glyph = nullptr;
  bool hinted = false;
  AxisFit x, y;
  int64_t ink_left = 1, ink_right = 0;
};

// Calls visit(x, y, pen_down) for each point of the glyph, in pixels from its origin. A
// hinted glyph puts a free stroke end that lies within three quarters of a pixel of a
// key on that key's row, so the ends of c, e and s stay clear of their bars and bowls,
// and draws a closed stroke smaller than a pixel (a dot) as one pixel.
template <typename Visit>
void ForEachPoint(const FittedGlyph& f, Visit visit) {
  const int8_t* p = f.font->points + 2 * f.glyph->first_point;
  const uint8_t* flags = f.hinted ? f.font->point_flags + f.glyph->first_point : nullptr;
  const int n = f.glyph->point_count;
  for (int start = 0; start < n;) {
    int end = start;
    while (end < n && p[2 * end] != kPenUp) ++end;
    bool dot = false;
    int dot_x = 0, dot_y = 0;
    if (f.hinted && end - start > 1 && p[2 * start] == p[2 * end - 2] &&
        p[2 * start + 1] == p[2 * end - 1]) {
      int x1 = 127, x2 = -127, y1 = 127, y2 = -127;
      for (int i = start; i < end; ++i) {
        x1 = std::min<int>(x1, p[2 * i]), x2 = std::max<int>(x2, p[2 * i]);
        y1 = std::min<int>(y1, p[2 * i + 1]), y2 = std::max<int>(y2, p[2 * i + 1]);
      }
      dot = Wide{x2 - x1} * f.x.num < f.x.den && Wide{y2 - y1} * f.y.num < f.y.den;
      dot_x = (x1 + x2) / 2, dot_y = (y1 + y2) / 2;
    }
    for (int i = start; i < end; ++i) {
      const int ux = dot ? dot_x : p[2 * i], uy = dot ? dot_y : p[2 * i + 1];
      int64_t y = f.y.Map(uy);
      if (!dot && flags != nullptr && (flags[i] & kStrokeFreeEnd)) f.y.NearKey(uy, y);
      visit(f.x.Map(ux), y, i > start);
    }
    start = end + 1;
  }
}

FittedGlyph FitGlyph(const TextScale& s, const StrokeGlyph& glyph) {
  FittedGlyph f;
  f.font = s.strokes;
  f.glyph = &glyph;
  f.hinted = s.hinted;
  const int8_t* keys = f.hinted ? s.strokes->keys + glyph.first_key : nullptr;
  f.x = FitAxis(keys, f.hinted ? glyph.x_key_count : 0, glyph.left, s.sx_num, s.sx_den);
  f.y = FitAxis(f.hinted ? keys + glyph.x_key_count : nullptr, f.hinted ? glyph.y_key_count : 0,
                s.strokes->cap_top, s.sy_num, s.sy_den);
  if (!f.hinted) return f;
  ForEachPoint(f, [&f](int64_t x, int64_t, bool) {
    f.ink_left = f.ink_left > f.ink_right ? x : std::min(f.ink_left, x);
    f.ink_right = std::max(f.ink_right, x);
  });
  return f;
}

// A glyph's advance in font units times 2 sx_num, divided by 2 sx_den: the quotient, and
// the remainder from 0 up.
struct Division {
  int64_t quotient = 0, remainder = 0;
};
Division DivideAdvance(const TextScale& s, const StrokeGlyph& glyph) {
  const int64_t twice_den = 2 * s.sx_den;
  const Wide scaled = Wide{2} * (glyph.right - glyph.left) * s.sx_num;
  Division d{static_cast<int64_t>(scaled / twice_den), static_cast<int64_t>(scaled % twice_den)};
  if (d.remainder < 0) d.remainder += twice_den, --d.quotient;
  return d;
}

// Places the glyphs of a stroked text: calls place(fitted glyph, origin), the origin in
// pixels from the text's start, until place returns false; returns the advance of the
// text. Where the ink of a letter in a hinted font would come closer than one blank
// column to the ink before it, the letter and all after it move right, so word spaces
// keep their width; the text ends two columns or more after its ink, so that the text
// drawn next keeps the blank column too.
// fit(glyph, index) gives what place is handed: a FittedGlyph, or anything else with its ink,
// and with its advance already divided when it has one (GlyphPixels).
// The origins are round(units * sx_num / sx_den) of the running advance in font units,
// kept as the quotient and remainder of 2 units sx_num + sx_den by 2 sx_den, so that a
// glyph whose advance comes divided costs no division.
template <typename Fit, typename Place>
int64_t LayOut(const TextScale& s, std::string_view text, Fit fit, Place place) {
  int64_t shift = 0, ink_right = 0;
  bool inked = false;
  const int64_t twice_den = 2 * s.sx_den;
  int64_t pixels = 0, rest = s.sx_den;
  for (const char ch : text) {
    const int index = GlyphIndex(*s.strokes, static_cast<unsigned char>(ch));
    const StrokeGlyph& glyph = s.strokes->glyphs[index];
    const auto& f = fit(glyph, index);
    int64_t origin = pixels + shift;
    if constexpr (requires { f.advance; }) {
      pixels += f.advance.quotient, rest += f.advance.remainder;
    } else {
      const Division advance = DivideAdvance(s, glyph);
      pixels += advance.quotient, rest += advance.remainder;
    }
    if (rest >= twice_den) rest -= twice_den, ++pixels;
    if (s.hinted && f.ink_left <= f.ink_right) {
      if (inked && origin + f.ink_left < ink_right + 2) {
        shift += ink_right + 2 - f.ink_left - origin;
        origin = ink_right + 2 - f.ink_left;
      }
      ink_right = inked ? std::max(ink_right, origin + f.ink_right) : origin + f.ink_right;
      inked = true;
    }
    if (!place(f, origin)) break;
  }
  const int64_t end = pixels + shift;
  return inked ? std::max(end, ink_right + 2) : end;
}

// The pixels a glyph's strokes set at one scale, from its origin and the text's top. They
// are the same wherever the glyph stands, since it starts on a whole pixel and text is
// drawn in copy mode; so they are worked out once per glyph and size, and a glyph wholly
// inside the clip is then drawn by storing them, without stepping a single stroke.
struct GlyphPixels {
  bool known = false;
  const StrokeGlyph* glyph = nullptr;
  int64_t ink_left = 1, ink_right = 0;       // as FittedGlyph's
  Division advance;                          // for LayOut
  int64_t x1 = 0, y1 = 0, x2 = -1, y2 = -1;  // the pixels' bounds; empty when x1 > x2
  std::vector<std::pair<int16_t, int16_t>> pixels;
  // A glyph at most 8 pixels wide, as the rows from y1 down: in each, byte i is 0xFF where
  // pixel x1 + i is set, so that a row is stored as one blend of 8 bytes.
  std::vector<uint64_t> rows;
};

// The glyphs of one font at one scale.
struct GlyphSize {
  const StrokeFont* strokes = nullptr;
  int64_t sx_num = 0, sx_den = 0, sy_num = 0, sy_den = 0;
  bool hinted = false;
  uint32_t number = 0;  // which size it is, for a record's glyph marks
  // The rows from the text's top that no glyph reaches above or below.
  int64_t rows_above = 0, rows_below = 0;
  std::vector<GlyphPixels> glyphs;  // index: character - 32

  bool Fits(const TextScale& s) const {
    return strokes == s.strokes && sx_num == s.sx_num && sx_den == s.sx_den && sy_num == s.sy_num &&
           sy_den == s.sy_den && hinted == s.hinted;
  }
};

// A few sizes are drawn over and over (the panes, the prompts, the dimension labels); a
// size beyond these takes the place of the one used longest ago.
constexpr size_t kCachedSizes = 6;

}  // namespace

struct GlyphCache {
  std::vector<GlyphSize> sizes;  // the one used last at the back
  uint32_t sizes_made = 0;
};

namespace {

// Works out a glyph's pixels: its strokes drawn on a scratch canvas around its points.
GlyphPixels MeasureGlyph(const TextScale& s, const StrokeGlyph& glyph) {
  GlyphPixels out;
  out.known = true;
  out.glyph = &glyph;
  const FittedGlyph f = FitGlyph(s, glyph);
  out.ink_left = f.ink_left;
  out.ink_right = f.ink_right;
  out.advance = DivideAdvance(s, glyph);
  int64_t x1 = INT64_MAX, y1 = INT64_MAX, x2 = INT64_MIN, y2 = INT64_MIN;
  ForEachPoint(f, [&](int64_t x, int64_t y, bool) {
    x1 = std::min(x1, x), x2 = std::max(x2, x), y1 = std::min(y1, y), y2 = std::max(y2, y);
  });
  if (x1 > x2) return out;
  const int64_t w = x2 - x1 + 1, h = y2 - y1 + 1;
  if (w > INT16_MAX || h > INT16_MAX || w * h > (int64_t{1} << 22)) return out;
  std::vector<uint8_t> scratch(static_cast<size_t>(w * h), 0);
  raster::Canvas c;
  c.pixels = scratch.data();
  c.width = w;
  c.clip_x1 = 0, c.clip_y1 = 0, c.clip_x2 = w - 1, c.clip_y2 = h - 1;
  c.ink = 1;
  int64_t px = 0, py = 0;
  ForEachPoint(f, [&](int64_t x, int64_t y, bool pen_down) {
    x -= x1, y -= y1;
    if (pen_down) {
      raster::DrawLine(c, px, py, x, y, 0xFFFF, 0);
    } else {
      raster::Put(c, x, y);
    }
    px = x, py = y;
  });
  out.x1 = x1, out.y1 = y1, out.x2 = x2, out.y2 = y2;
  for (int64_t y = 0; y < h; ++y) {
    uint64_t row = 0;
    for (int64_t x = 0; x < w; ++x) {
      if (scratch[y * w + x] != 0) {
        out.pixels.emplace_back(static_cast<int16_t>(x + x1), static_cast<int16_t>(y + y1));
        if (x < 8) row |= uint64_t{0xFF} << (8 * x);
      }
    }
    if (w <= 8) out.rows.push_back(row);
  }
  return out;
}

// The glyphs of the text scale s in the cache, made the most recently used.
GlyphSize& CachedSize(GlyphCache& cache, const TextScale& s) {
  auto found = std::find_if(cache.sizes.begin(), cache.sizes.end(),
                            [&s](const GlyphSize& size) { return size.Fits(s); });
  if (found == cache.sizes.end()) {
    if (cache.sizes.size() >= kCachedSizes) cache.sizes.erase(cache.sizes.begin());
    GlyphSize size;
    size.strokes = s.strokes;
    size.sx_num = s.sx_num, size.sx_den = s.sx_den, size.sy_num = s.sy_num, size.sy_den = s.sy_den;
    size.hinted = s.hinted;
    size.number = ++cache.sizes_made;
    // Nothing of a glyph reaches beyond 8 units above the capitals or below the
    // descenders; fitting moves a point by no more than a pixel for each key.
    const StrokeFont& font = *s.strokes;
    const int64_t slack = s.hinted ? kMaxStrokeKeys : 0;
    size.rows_above = ScaleRound(-8, s.sy_num, s.sy_den) - slack;
    size.rows_below = ScaleRound(font.descender + 8 - font.cap_top, s.sy_num, s.sy_den) + slack;
    size.glyphs.resize(static_cast<size_t>(s.strokes->glyph_count));
    cache.sizes.push_back(std::move(size));
  } else if (found + 1 != cache.sizes.end()) {
    std::rotate(found, found + 1, cache.sizes.end());
  }
  return cache.sizes.back();
}

// The glyph's pixels at the size, worked out when first asked for.
inline const GlyphPixels& PixelsOf(GlyphSize& size, const TextScale& s, int index) {
  GlyphPixels& known = size.glyphs[static_cast<size_t>(index)];
  if (!known.known) [[unlikely]] {
    known = MeasureGlyph(s, s.strokes->glyphs[index]);
  }
  return known;
}

// Advance of the string in pixels; a hinted font takes its glyphs' ink from the cache when
// there is one, rather than fitting each glyph again.
int64_t WidthOf(const TextScale& s, std::string_view text, GlyphCache* cache) {
  if (s.strokes == nullptr) return s.cell * static_cast<int64_t>(text.size());
  if (!s.hinted) {
    int64_t units = 0;
    for (const char ch : text) {
      const StrokeGlyph& glyph = GlyphOf(*s.strokes, static_cast<unsigned char>(ch));
      units += glyph.right - glyph.left;
    }
    return ScaleRound(units, s.sx_num, s.sx_den);
  }
  if (cache != nullptr) {
    GlyphSize& size = CachedSize(*cache, s);
    return LayOut(
        s, text,
        [&](const StrokeGlyph&, int index) -> const GlyphPixels& {
          return PixelsOf(size, s, index);
        },
        [](const GlyphPixels&, int64_t) { return true; });
  }
  return LayOut(
      s, text, [&s](const StrokeGlyph& glyph, int) { return FitGlyph(s, glyph); },
      [](const FittedGlyph&, int64_t) { return true; });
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

// The rows of a glyph are blended as words whose first byte is the leftmost pixel.
static_assert(std::endian::native == std::endian::little);

// Stores the pixels of a glyph wholly inside the clip, from its origin and the text's top.
void StoreGlyph(const raster::Canvas& c, const GlyphPixels& g, int64_t origin, int64_t top) {
  // Held in locals: a store through a byte pointer could change the canvas, as far as the
  // compiler knows, which would reload them for every pixel.
  uint8_t* const pixels = c.pixels;
  const int64_t width = c.width;
  const uint8_t ink = c.ink;
  if (!g.rows.empty() && origin + g.x1 + 8 <= width) {
    // A row at a time: the 8 bytes from its first column, the glyph's set in the ink and
    // the rest as they were (all of them on the row, inside the surface).
    const uint64_t inks = uint64_t{ink} * 0x0101010101010101ull;
    uint8_t* at = pixels + (top + g.y1) * width + origin + g.x1;
    for (const uint64_t mask : g.rows) {
      uint64_t row;
      std::memcpy(&row, at, 8);
      row = (row & ~mask) | (inks & mask);
      std::memcpy(at, &row, 8);
      at += width;
    }
    return;
  }
  uint8_t* const base = pixels + top * width + origin;
  for (const auto& [x, y] : g.pixels) base[y * width + x] = ink;
}

void DrawStrokedText(const raster::Canvas& c, GlyphCache& cache, const TextScale& s, int64_t left,
                     int64_t top, std::string_view text) {
  const StrokeFont& font = *s.strokes;
  const bool hinted = s.hinted;
  GlyphSize& size = CachedSize(cache, s);
  if (top + size.rows_above > c.clip_y2 || top + size.rows_below < c.clip_y1) return;
  auto pixels_of = [&](const StrokeGlyph&, int index) -> const GlyphPixels& {
    return PixelsOf(size, s, index);
  };
  // Held in locals: the glyphs' stores could change the canvas, as far as the compiler
  // knows, which would reload the clip for every glyph.
  const int64_t clip_x1 = c.clip_x1, clip_y1 = c.clip_y1, clip_x2 = c.clip_x2, clip_y2 = c.clip_y2;
  LayOut(s, text, pixels_of, [&](const GlyphPixels& g, int64_t at) {
    // Each glyph starts on a whole pixel, so it looks the same wherever it stands.
    const int64_t origin = left + at;
    if (hinted) {
      // In a hinted font the ink of each glyph starts right of the ink before it.
      if (g.ink_left <= g.ink_right && origin + g.ink_left > clip_x2) return false;
      if (origin + g.ink_right < clip_x1) return true;
    } else {
      auto to_column = [&](int64_t ux) {
        return origin + ScaleRound(ux - g.glyph->left, s.sx_num, s.sx_den);
      };
      if (to_column(g.glyph->left - 8) > clip_x2) return false;
      if (to_column(g.glyph->right + 8) < clip_x1) return true;
    }
    const bool whole = origin + g.x1 >= clip_x1 && origin + g.x2 <= clip_x2 &&
                       top + g.y1 >= clip_y1 && top + g.y2 <= clip_y2;
    if (c.record == nullptr && whole) {
      StoreGlyph(c, g, origin, top);
      return true;
    }
    // A recorded drawing keeps its strokes, marked as the glyph they make.
    raster::GlyphMark* mark = nullptr;
    if (c.record != nullptr) {
      mark = &c.record->glyphs.emplace_back(raster::GlyphMark{
          .first = c.record->primitives.size(),
          .ch = static_cast<unsigned char>(32 + (g.glyph - font.glyphs)),
          .x = origin,
          .y = top,
          .size = size.number,
          .whole = whole,
      });
    }
    int64_t px = 0, py = 0;
    ForEachPoint(FitGlyph(s, *g.glyph), [&](int64_t x, int64_t y, bool pen_down) {
      x += origin, y += top;
      if (pen_down) {
        raster::DrawLine(c, px, py, x, y, 0xFFFF, 0);
      } else {
        raster::Plot(c, x, y);
      }
      px = x, py = y;
    });
    if (mark != nullptr) mark->count = c.record->primitives.size() - mark->first;
    return true;
  });
}

void DrawText(GraphicsDevice& g, int64_t x, int64_t y, std::string_view text) {
  const raster::Canvas c = raster::MakeCanvas(g, g.colour, false);
  if (raster::IsEmpty(c) || text.empty()) return;
  const TextScale s = ScaleFor(g);
  if (s.strokes != nullptr && !g.glyph_cache) g.glyph_cache = std::make_shared<GlyphCache>();
  // Left-justified text starts at x whatever its width, so the width is not worked out.
  const int64_t width = g.text.horizontal == kLeftText ? 0 : WidthOf(s, text, g.glyph_cache.get());
  const int64_t left = c.origin_x + Justify(x, width, g.text.horizontal, false);
  const int64_t top = c.origin_y + Justify(y, s.height, g.text.vertical, true);
  if (s.strokes == nullptr) {
    DrawBitmapText(c, s, left, top, text);
  } else {
    DrawStrokedText(c, *g.glyph_cache, s, left, top, text);
  }
}

}  // namespace

void SetTextStyle(GraphicsDevice& g, int font, int direction, int char_size) {
  if (font != kDefaultFont && font != kTriplexFont && font != kSmallFont) {
    g.graph_result = kGraphInvalidFontNumber;
    return;
  }
  if (direction != kHorizDir || char_size < 0) {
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
  if (g.text.horizontal == kLeftText && g.text.direction == kHorizDir) {
    g.cur_x = ClampTo<int>(int64_t{g.cur_x} + WidthOf(ScaleFor(g), text, g.glyph_cache.get()));
  }
}

void OutTextXY(GraphicsDevice& g, int x, int y, std::string_view text) { DrawText(g, x, y, text); }

int TextWidth(const GraphicsDevice& g, std::string_view text) {
  return ClampTo<int>(WidthOf(ScaleFor(g), text, g.glyph_cache.get()));
}

int TextHeight(const GraphicsDevice& g, std::string_view) {
  return ClampTo<int>(ScaleFor(g).height);
}

}  // namespace rw
