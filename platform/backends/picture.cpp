// The picture from the framebuffer or the text cells (see picture.h).
#include "platform/backends/picture.h"

#include <algorithm>
#include <cstring>

#include "platform/graphics/font_data.h"

namespace rw {

namespace {

// Turns the PC's state into packed pixels and works out which part of the picture differs between
// two states. Nothing is kept between calls: the state last shown comes in as an argument beside
// the new one. The rectangles from ChangedRects suit ConvertGraphics and the one from ChangedText
// suits ConvertText, each redrawing part of a picture that must already hold the rest.
// BuildPicture runs the same converters over the whole picture.
constexpr int kGlyphHeight = 16;
constexpr int kGlyphWidth = 8;
// The 400 rows of the text screen sit in the middle of the 480-row picture.
constexpr int kTextTop = (kScreenHeight - kTextRows * kGlyphHeight) / 2;

// The scan lines of the 16-line cell that the cursor covers; false when it is hidden.
bool CursorLines(const Pc& pc, int& first, int& last) {
  if (pc.cursor_start & 0x20) return false;
  int start = pc.cursor_start & 0x1F;
  int end = pc.cursor_end & 0x1F;
  if (start <= 7 && end <= 7) {
    first = start * 2;
    last = end * 2 + 1;
  } else {
    first = start;
    last = std::min(end, kGlyphHeight - 1);
  }
  return first <= last;
}

// The cell the cursor is shown in (0-based) with its lines; false when it shows nowhere.
struct ShownCursor {
  int column = 0, row = 0, first = 0, last = 0;
  friend bool operator==(const ShownCursor&, const ShownCursor&) = default;
};
// The struct may be partly filled when this returns false, so read it only after true. A column or
// row of 0 becomes -1 here and counts as shown nowhere.
bool CursorShown(const Pc& pc, ShownCursor& c) {
  c.column = pc.cursor_column - 1;
  c.row = pc.cursor_row - 1;
  return CursorLines(pc, c.first, c.last) && c.column >= 0 && c.column < kTextColumns &&
         c.row >= 0 && c.row < kTextRows;
}

// The smallest rectangle holding both (either may be empty).
PictureRect Union(PictureRect a, PictureRect b) {
  // An empty rectangle still has a position, usually 0, 0, which would stretch the result to the
  // top left corner if it were merged.
  if (a.Empty()) return b;
  if (b.Empty()) return a;
  const int x = std::min(a.x, b.x), y = std::min(a.y, b.y);
  return {x, y, std::max(a.x + a.w, b.x + b.w) - x, std::max(a.y + a.h, b.y + b.h) - y};
}

PictureRect CellRect(int column, int row) {
  return {column * kGlyphWidth, kTextTop + row * kGlyphHeight, kGlyphWidth, kGlyphHeight};
}

}  // namespace

// Only what the current mode draws is compared, so a change to the hidden screen's memory does not
// count.
bool SamePicture(const Pc& shown, const Pc& pc) {
  if (shown.display_mode != pc.display_mode) return false;
  if (pc.display_mode == DisplayMode::Graphics) {
    return shown.background_colour == pc.background_colour && shown.framebuffer == pc.framebuffer;
  }
  return shown.cells == pc.cells && shown.cursor_column == pc.cursor_column &&
         shown.cursor_row == pc.cursor_row && shown.cursor_start == pc.cursor_start &&
         shown.cursor_end == pc.cursor_end;
}

// Compares colour indices alone, so a change of background colour gives no rectangle here.
void ChangedRects(const uint8_t* shown, const uint8_t* now, std::vector<PictureRect>& rects) {
  rects.clear();
  int top = -1, bottom = -1, left = kScreenWidth, right = -1;
  // Closes the open band, if there is one; top below 0 means none is open.
  auto end_band = [&] {
    if (top >= 0) rects.push_back({left, top, right - left + 1, bottom - top + 1});
    top = -1;
    left = kScreenWidth;
    right = -1;
  };
  for (int y = 0; y < kScreenHeight; ++y) {
    const uint8_t* a = shown + y * kScreenWidth;
    const uint8_t* b = now + y * kScreenWidth;
    if (std::memcmp(a, b, kScreenWidth) == 0) continue;
    // With a gap of 8, changes in rows 10 and 19 share a band (8 unchanged rows between), while 10
    // and 20 are split.
    if (top >= 0 && y - bottom - 1 > kBandGap) end_band();
    if (top < 0) top = y;
    bottom = y;
    // Only the columns not yet known to lie inside the band need looking at.
    int x = 0;
    while (x < left && a[x] == b[x]) ++x;
    // The row is known to differ, so in a fresh band both scans stop at a changed pixel before
    // running off the row.
    left = std::min(left, x);
    x = kScreenWidth - 1;
    while (x > right && a[x] == b[x]) --x;
    right = std::max(right, x);
  }
  end_band();
}

PictureRect Bounds(const std::vector<PictureRect>& rects) {
  PictureRect all;
  for (const PictureRect& r : rects) all = Union(all, r);
  return all;
}

ShownColours::ShownColours(uint8_t background_colour, PackColour pack) {
  for (int i = 0; i < 16; ++i) {
    packed[i] = pack(ShownColour(static_cast<uint8_t>(i), background_colour));
  }
}

// The rectangle is not clipped, so it must lie inside the picture.
void ConvertGraphics(const Pc& pc, PictureRect r, uint32_t* picture, PackColour pack) {
  const ShownColours shown(pc.background_colour, pack);
  for (int y = r.y; y < r.y + r.h; ++y) {
    const uint8_t* from = pc.framebuffer.data() + y * kScreenWidth;
    uint32_t* to = picture + y * kScreenWidth;
    // The mask keeps any byte within the 16 packed colours.
    for (int x = r.x; x < r.x + r.w; ++x) to[x] = shown.packed[from[x] & 0x0F];
  }
}

PictureRect ChangedText(const Pc& shown, const Pc& now) {
  int top = kTextRows, bottom = -1, left = kTextColumns, right = -1;
  constexpr int kRowBytes = kTextColumns * 2;
  for (int row = 0; row < kTextRows; ++row) {
    const uint8_t* a = shown.cells.data() + row * kRowBytes;
    const uint8_t* b = now.cells.data() + row * kRowBytes;
    if (std::memcmp(a, b, kRowBytes) == 0) continue;
    top = std::min(top, row);
    bottom = row;
    for (int column = 0; column < kTextColumns; ++column) {
      if (a[column * 2] != b[column * 2] || a[column * 2 + 1] != b[column * 2 + 1]) {
        left = std::min(left, column);
        right = std::max(right, column);
      }
    }
  }
  PictureRect r;
  if (bottom >= 0) {
    // The two corner cells span the whole block: columns 3 to 10 and rows 2 to 4 (0-based) give x
    // 24, y 72, 64 wide and 48 high.
    r = Union(CellRect(left, top), CellRect(right, bottom));
  }
  ShownCursor was, is;
  const bool was_shown = CursorShown(shown, was);
  const bool is_shown = CursorShown(now, is);
  // Positions and shapes matter only if the cursor shows in both states; the old cell is included
  // so that its mark gets erased.
  if (was_shown != is_shown || (is_shown && !(was == is))) {
    if (was_shown) r = Union(r, CellRect(was.column, was.row));
    if (is_shown) r = Union(r, CellRect(is.column, is.row));
  }
  return r;
}

void ConvertText(const Pc& pc, PictureRect r, uint32_t* picture, PackColour pack) {
  uint32_t colours[16];
  // Text colours come straight from the palette; background_colour plays no part.
  for (int i = 0; i < 16; ++i) colours[i] = pack(kPalette[i]);
  // The black bands above and below the text.
  for (int y = r.y; y < r.y + r.h; ++y) {
    if (y >= kTextTop && y < kTextTop + kTextRows * kGlyphHeight) continue;
    std::fill_n(picture + y * kScreenWidth + r.x, r.w, colours[0]);
  }
  // Division rounds toward zero, so without this a rectangle ending at picture row 29 would give
  // last_row 0 and draw the first text row.
  if (r.y + r.h <= kTextTop || r.y >= kTextTop + kTextRows * kGlyphHeight) return;
  const int first_row = std::max((r.y - kTextTop) / kGlyphHeight, 0);
  const int last_row = std::min((r.y + r.h - 1 - kTextTop) / kGlyphHeight, kTextRows - 1);
  const int first_column = r.x / kGlyphWidth;
  const int last_column = std::min((r.x + r.w - 1) / kGlyphWidth, kTextColumns - 1);
  for (int row = first_row; row <= last_row; ++row) {
    for (int column = first_column; column <= last_column; ++column) {
      size_t cell = static_cast<size_t>(row * kTextColumns + column) * 2;
      const uint8_t* glyph = kGlyphs8x16[pc.cells[cell]];
      uint8_t attr = pc.cells[cell + 1];
      uint32_t fg = colours[attr & 0x0F];
      // The whole upper half of the attribute is the background: 0x9E is colour 14 on colour 9.
      uint32_t bg = colours[attr >> 4];
      for (int y = 0; y < kGlyphHeight; ++y) {
        uint32_t* out =
            &picture[(kTextTop + row * kGlyphHeight + y) * kScreenWidth + column * kGlyphWidth];
        // The glyph's top bit is its leftmost pixel.
        for (int x = 0; x < kGlyphWidth; ++x) out[x] = (glyph[y] & (0x80 >> x)) ? fg : bg;
      }
    }
  }
  ShownCursor c;
  // The cursor goes over the finished cells, and only if its own cell was redrawn.
  if (!CursorShown(pc, c) || c.row < first_row || c.row > last_row || c.column < first_column ||
      c.column > last_column) {
    return;
  }
  uint32_t colour =
      colours[pc.cells[static_cast<size_t>(c.row * kTextColumns + c.column) * 2 + 1] & 0x0F];
  for (int y = c.first; y <= c.last; ++y) {
    uint32_t* out =
        &picture[(kTextTop + c.row * kGlyphHeight + y) * kScreenWidth + c.column * kGlyphWidth];
    std::fill(out, out + kGlyphWidth, colour);
  }
}

void BuildPicture(const Pc& pc, uint32_t* picture, PackColour pack) {
  if (pc.display_mode == DisplayMode::Graphics) {
    ConvertGraphics(pc, kWholePicture, picture, pack);
  } else {
    ConvertText(pc, kWholePicture, picture, pack);
  }
}

}  // namespace rw
