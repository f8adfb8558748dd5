// The picture from the framebuffer or the text cells (see picture.h).
#include "platform/backends/picture.h"

#include <algorithm>
#include <cstring>

#include "platform/graphics/font_data.h"

namespace rw {

namespace {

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

}  // namespace

bool SamePicture(const Pc& shown, const Pc& pc) {
  if (shown.display_mode != pc.display_mode) return false;
  if (pc.display_mode == DisplayMode::Graphics) {
    return shown.background_colour == pc.background_colour && shown.framebuffer == pc.framebuffer;
  }
  return shown.cells == pc.cells && shown.cursor_column == pc.cursor_column &&
         shown.cursor_row == pc.cursor_row && shown.cursor_start == pc.cursor_start &&
         shown.cursor_end == pc.cursor_end;
}

PictureRect ChangedRect(const uint8_t* shown, const uint8_t* now) {
  int top = -1, bottom = -1, left = kScreenWidth, right = -1;
  for (int y = 0; y < kScreenHeight; ++y) {
    const uint8_t* a = shown + y * kScreenWidth;
    const uint8_t* b = now + y * kScreenWidth;
    if (std::memcmp(a, b, kScreenWidth) == 0) continue;
    if (top < 0) top = y;
    bottom = y;
    // Only the columns not yet known to lie inside need looking at.
    int x = 0;
    while (x < left && a[x] == b[x]) ++x;
    left = std::min(left, x);
    x = kScreenWidth - 1;
    while (x > right && a[x] == b[x]) --x;
    right = std::max(right, x);
  }
  if (top < 0) return {};
  return {left, top, right - left + 1, bottom - top + 1};
}

void ConvertGraphics(const Pc& pc, PictureRect r, uint32_t* picture, PackColour pack) {
  uint32_t shown[16];
  for (int i = 0; i < 16; ++i) {
    shown[i] = pack(ShownColour(static_cast<uint8_t>(i), pc.background_colour));
  }
  for (int y = r.y; y < r.y + r.h; ++y) {
    const uint8_t* from = pc.framebuffer.data() + y * kScreenWidth;
    uint32_t* to = picture + y * kScreenWidth;
    for (int x = r.x; x < r.x + r.w; ++x) to[x] = shown[from[x] & 0x0F];
  }
}

void BuildText(const Pc& pc, uint32_t* picture, PackColour pack) {
  uint32_t colours[16];
  for (int i = 0; i < 16; ++i) colours[i] = pack(kPalette[i]);
  std::fill(picture, picture + kScreenWidth * kScreenHeight, colours[0]);
  for (int row = 0; row < kTextRows; ++row) {
    for (int column = 0; column < kTextColumns; ++column) {
      size_t cell = static_cast<size_t>(row * kTextColumns + column) * 2;
      const uint8_t* glyph = kGlyphs8x16[pc.cells[cell]];
      uint8_t attr = pc.cells[cell + 1];
      uint32_t fg = colours[attr & 0x0F];
      uint32_t bg = colours[attr >> 4];
      for (int y = 0; y < kGlyphHeight; ++y) {
        uint32_t* out =
            &picture[(kTextTop + row * kGlyphHeight + y) * kScreenWidth + column * kGlyphWidth];
        for (int x = 0; x < kGlyphWidth; ++x) out[x] = (glyph[y] & (0x80 >> x)) ? fg : bg;
      }
    }
  }
  int first = 0, last = 0;
  int column = pc.cursor_column - 1, row = pc.cursor_row - 1;
  if (!CursorLines(pc, first, last) || column < 0 || column >= kTextColumns || row < 0 ||
      row >= kTextRows) {
    return;
  }
  uint32_t colour =
      colours[pc.cells[static_cast<size_t>(row * kTextColumns + column) * 2 + 1] & 0x0F];
  for (int y = first; y <= last; ++y) {
    uint32_t* out =
        &picture[(kTextTop + row * kGlyphHeight + y) * kScreenWidth + column * kGlyphWidth];
    std::fill(out, out + kGlyphWidth, colour);
  }
}

void BuildPicture(const Pc& pc, uint32_t* picture, PackColour pack) {
  if (pc.display_mode == DisplayMode::Graphics) {
    ConvertGraphics(pc, kWholePicture, picture, pack);
  } else {
    BuildText(pc, picture, pack);
  }
}

}  // namespace rw
