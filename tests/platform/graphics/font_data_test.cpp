// The generated glyph tables: both bitmap sets are laid out in code page 437 (frames,
// shades, blocks, arrows and the like where that code page has them), the stroked fonts
// are complete and well formed, and the small font's hints mark its stems, bars and
// free stroke ends.
#include "platform/graphics/font_data.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace rw {
namespace {

// One character cell, top row first, with one byte per row and bit 0x80 as the leftmost pixel. The
// helpers measure shape and not exact pictures, so the same checks fit cells of 8 and 16 rows.
struct Glyph {
  std::vector<uint8_t> rows;
  int Ink() const {
    int n = 0;
    for (const uint8_t r : rows) n += std::popcount(r);
    return n;
  }
  bool Blank() const { return Ink() == 0; }
  bool AnyRow(uint8_t mask) const {
    for (const uint8_t r : rows) {
      if (r & mask) return true;
    }
    return false;
  }
  // Gives -1 for a blank glyph. The arrow checks use the result as an index, so they rely on the
  // glyph having ink.
  int FirstInkRow() const {
    for (size_t i = 0; i < rows.size(); ++i) {
      if (rows[i]) return int(i);
    }
    return -1;
  }
  int LastInkRow() const {
    // Testing before the decrement lets the unsigned index reach row 0 and stop without wrapping
    // round.
    for (size_t i = rows.size(); i-- > 0;) {
      if (rows[i]) return int(i);
    }
    return -1;
  }
  // Runs of set bits in a row.
  static int Runs(uint8_t row) { return std::popcount(uint8_t(row & ~(row >> 1))); }
  // Groups of consecutive rows with ink.
  int Bands() const {
    int bands = 0;
    for (size_t i = 0; i < rows.size(); ++i) {
      // A band starts at an inked row with a blank row or the cell's edge above it, so a thick bar
      // still counts once.
      if (rows[i] && (i == 0 || !rows[i - 1])) ++bands;
    }
    return bands;
  }
};

// Pairs a label with a function that fetches a glyph, so one test body can run over both tables.
struct GlyphSet {
  const char* name;
  Glyph (*get)(int code);
};

// The inner braces build the vector from a pointer range, so the glyph carries its own height of 8
// rows. The code is used as an index unchecked and must be from 0 to 255.
Glyph Get8x8(int code) { return {{kGlyphs8x8[code], kGlyphs8x8[code] + 8}}; }
Glyph Get8x16(int code) { return {{kGlyphs8x16[code], kGlyphs8x16[code] + 16}}; }
const GlyphSet kSets[] = {{"8x8", Get8x8}, {"8x16", Get8x16}};

TEST(FontData, BitmapSetsAreCodePage437) {
  for (const GlyphSet& set : kSets) {
    const auto g = set.get;
    const std::string name = set.name;
    for (const int blank : {0, 32, 255}) EXPECT_TRUE(g(blank).Blank()) << name << " " << blank;

    const Glyph block = g(219);
    for (const uint8_t r : block.rows) EXPECT_EQ(r, 0xFF) << name << " full block";
    EXPECT_LT(g(176).Ink(), g(177).Ink()) << name << " shades get darker";
    EXPECT_LT(g(177).Ink(), g(178).Ink()) << name << " shades get darker";
    EXPECT_TRUE(g(220).rows.back() == 0xFF && g(220).rows.front() == 0) << name << " lower half";
    EXPECT_TRUE(g(223).rows.front() == 0xFF && g(223).rows.back() == 0) << name << " upper half";

    // Double frames: 205 two full-width rows, 186 the same two columns on every row.
    const Glyph across = g(205);
    EXPECT_EQ(across.Bands(), 2) << name;
    // Rows that are entirely full or entirely blank let the bars join those of the cells to the
    // left and right without a gap.
    for (const uint8_t r : across.rows) EXPECT_TRUE(r == 0 || r == 0xFF) << name << " 205";
    const Glyph upright = g(186);
    for (const uint8_t r : upright.rows) {
      // Comparing every row with the first one makes the strokes run straight from top to bottom,
      // so stacked cells connect.
      EXPECT_EQ(r, upright.rows[0]) << name << " 186";
      EXPECT_EQ(Glyph::Runs(r), 2) << name << " 186";
    }
    // Corners: 201 top-left, 187 top-right, 200 bottom-left, 188 bottom-right; each
    // reaches the cell's edges on its open sides only.
    struct Corner {
      // Two flags are enough because a corner opens on exactly one of each pair of opposite sides.
      // Code 201 reaches neither top nor left, so it must reach the bottom and the right.
      int code;
      bool reaches_top, reaches_left;
    };
    for (const Corner c : {Corner{201, false, false}, Corner{187, false, true},
                           Corner{200, true, false}, Corner{188, true, true}}) {
      const Glyph corner = g(c.code);
      const std::string what = name + " corner " + std::to_string(c.code);
      EXPECT_EQ(corner.rows.front() != 0, c.reaches_top) << what;
      EXPECT_EQ(corner.rows.back() != 0, !c.reaches_top) << what;
      EXPECT_EQ(corner.AnyRow(0x80), c.reaches_left) << what;
      EXPECT_EQ(corner.AnyRow(0x01), !c.reaches_left) << what;
      // The row at the open end must equal a row of glyph 186, so that a vertical frame continues
      // from the corner without a step sideways.
      EXPECT_EQ(c.reaches_top ? corner.rows.front() : corner.rows.back(), upright.rows[0]) << what;
    }

    // Arrows: 24 points up (its tip is its narrowest ink row at the top), 25 down.
    const Glyph up = g(24), down = g(25);
    EXPECT_LT(std::popcount(up.rows[up.FirstInkRow()]),
              std::popcount(up.rows[up.FirstInkRow() + 1]))
        << name << " up arrow";
    EXPECT_LT(std::popcount(down.rows[down.LastInkRow()]),
              std::popcount(down.rows[down.LastInkRow() - 1]))
        << name << " down arrow";

    // 247 is "almost equal": two wavy bands, unlike '=' and '~'.
    const Glyph almost = g(247);
    EXPECT_EQ(almost.Bands(), 2) << name;
    EXPECT_NE(almost.rows, g('=').rows) << name;
    EXPECT_NE(almost.rows, g('~').rows) << name;

    std::set<std::vector<uint8_t>> letters;
    // Codes 33 to 126 are 94 characters. Two equal pictures would collapse into one entry of the
    // set, and its size would fall short.
    for (int c = 33; c < 127; ++c) {
      EXPECT_FALSE(g(c).Blank()) << name << " " << c;
      letters.insert(g(c).rows);
    }
    EXPECT_EQ(letters.size(), 94u) << name << " printable glyphs are all different";
  }
}

TEST(FontData, StrokedFontsCoverThePrintableCharacters) {
  for (const StrokeFont* font : {&kTriplexStrokes, &kSmallStrokes}) {
    // 95 glyphs stand for codes 32 to 126, so index i is character i + 32. Heights grow downwards,
    // hence cap top below baseline in value and descender above it.
    EXPECT_EQ(font->glyph_count, 95);
    EXPECT_LT(font->cap_top, font->baseline);
    EXPECT_LT(font->baseline, font->descender);
    int total = 0;
    for (int i = 0; i < font->glyph_count; ++i) {
      const StrokeGlyph& g = font->glyphs[i];
      EXPECT_GT(g.right - g.left, 0) << "glyph " << i + 32;
      // Each glyph's points must start right where the previous glyph's end; total is the running
      // count that proves there is no gap or overlap in the shared array.
      EXPECT_EQ(g.first_point, total) << "glyph " << i + 32;
      EXPECT_EQ(g.point_count == 0, i == 0) << "only the blank has no strokes: " << i + 32;
      for (int p = 0; p < g.point_count; ++p) {
        const int8_t x = font->points[2 * (g.first_point + p)],
                     y = font->points[2 * (g.first_point + p) + 1];
        // A pair of -128 separates strokes and is no position, so it is kept out of the bounds
        // checks, which allow strokes a little beyond the glyph's width and above the cap line.
        if (x == -128 && y == -128) continue;
        EXPECT_TRUE(x >= g.left - 2 && x <= g.right + 2) << "glyph " << i + 32;
        EXPECT_TRUE(y >= font->cap_top - 4 && y <= font->descender) << "glyph " << i + 32;
      }
      total += g.point_count;
    }
  }
}

TEST(FontData, SmallFontHintsMarkStemsBarsAndFreeEnds) {
  EXPECT_EQ(kTriplexStrokes.keys, nullptr) << "triplex is drawn by plain rounding";
  EXPECT_EQ(kTriplexStrokes.point_flags, nullptr);
  const StrokeFont& font = kSmallStrokes;
  ASSERT_NE(font.keys, nullptr);
  ASSERT_NE(font.point_flags, nullptr);
  // Expected counts follow from the letter shapes: the closed 'o' has no loose end, while the two
  // stems of 'H' have four. Characters not listed get only the general checks.
  const std::map<char, int> free_ends = {{'c', 2}, {'e', 1}, {'o', 0}, {'O', 0},
                                         {'H', 4}, {'L', 2}, {'i', 2}, {'.', 0}};
  int keys_before = 0;
  for (int i = 0; i < font.glyph_count; ++i) {
    const StrokeGlyph& g = font.glyphs[i];
    const std::string name = "glyph " + std::to_string(i + 32);
    // Keys of all glyphs share one array, each glyph's x keys followed by its y keys. The running
    // sum checks that first_key leaves no gap.
    EXPECT_EQ(g.first_key, keys_before) << name;
    keys_before += g.x_key_count + g.y_key_count;
    ASSERT_LE(g.x_key_count, kMaxStrokeKeys) << name;
    ASSERT_LE(g.y_key_count, kMaxStrokeKeys) << name;
    const int8_t* xs = font.keys + g.first_key;
    const int8_t* ys = xs + g.x_key_count;
    const std::set<int> x_keys(xs, xs + g.x_key_count), y_keys(ys, ys + g.y_key_count);
    // is_sorted accepts equal neighbours, so the set's size is compared as well; together they
    // demand strictly rising keys.
    EXPECT_TRUE(std::is_sorted(xs, xs + g.x_key_count) && x_keys.size() == g.x_key_count) << name;
    EXPECT_TRUE(std::is_sorted(ys, ys + g.y_key_count) && y_keys.size() == g.y_key_count) << name;

    const int8_t* p = font.points + 2 * g.first_point;
    const uint8_t* flags = font.point_flags + g.first_point;
    int free_count = 0;
    for (int k = 0; k < g.point_count; ++k) {
      const bool pen_up = p[2 * k] == -128;
      // A stroke starts at the first point or after a separator, and ends at the last point or
      // before one. The index tests come first so that nothing before or after the glyph's points
      // is read.
      const bool starts = !pen_up && (k == 0 || p[2 * k - 2] == -128);
      const bool ends = !pen_up && (k + 1 == g.point_count || p[2 * k + 2] == -128);
      if (flags[k] & kStrokeFreeEnd) {
        ++free_count;
        EXPECT_TRUE(starts || ends) << name << " point " << k << " is no stroke end";
      }
      if (pen_up) continue;
      if (p[2 * k + 1] == font.cap_top || p[2 * k + 1] == font.baseline) {
        EXPECT_TRUE(y_keys.count(p[2 * k + 1])) << name << ": guide lines are keys";
      }
      // A stroke's last point has no segment after it; the following pair would be a separator or
      // belong to another glyph.
      if (ends) continue;
      const int x = p[2 * k], y = p[2 * k + 1], nx = p[2 * k + 2], ny = p[2 * k + 3];
      // Only upright segments at least two units long must have a key. Shorter ones may be parts
      // of curves and are left unchecked.
      if (x == nx && std::abs(y - ny) >= 2) {
        EXPECT_TRUE(x_keys.count(x)) << name << " stem at " << x;
      }
      if (y == ny && std::abs(x - nx) >= 2) {
        EXPECT_TRUE(y_keys.count(y)) << name << " bar at " << y;
      }
    }
    const auto expected = free_ends.find(static_cast<char>(i + 32));
    if (expected != free_ends.end()) {
      EXPECT_EQ(free_count, expected->second) << "free stroke ends of " << expected->first;
    }
  }
}

}  // namespace
}  // namespace rw
