// The picture a back-end shows, built with no window behind it: only the rectangle that
// changed is converted, colour 0 shows the background, each surface gets its own byte
// order, and the text screen's glyphs and cursor land in their cells.
#include "platform/backends/picture.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <vector>

#include "platform/graphics/font_data.h"
#include "platform/graphics/palette.h"

namespace rw {
namespace {

uint8_t& At(Pc& pc, int x, int y) { return pc.framebuffer[y * kScreenWidth + x]; }

TEST(Picture, ChangedRectHoldsEveryChangedPixelAndNoMore) {
  auto shown = std::make_unique<Pc>();
  auto now = std::make_unique<Pc>();
  EXPECT_TRUE(ChangedRect(shown->framebuffer.data(), now->framebuffer.data()).Empty());
  At(*now, 300, 210) = 1;
  At(*now, 100, 200) = 4;
  At(*now, 639, 479) = 0;  // the same as shown: not a change
  EXPECT_EQ(ChangedRect(shown->framebuffer.data(), now->framebuffer.data()),
            (PictureRect{100, 200, 201, 11}));
  At(*now, 639, 479) = 15;
  At(*now, 0, 0) = 15;
  EXPECT_EQ(ChangedRect(shown->framebuffer.data(), now->framebuffer.data()), kWholePicture);
}

TEST(Picture, ConvertsOnlyTheRectangleItIsGivenInTheSurfacesOwnOrder) {
  auto pc = std::make_unique<Pc>();
  pc->background_colour = 15;
  At(*pc, 10, 20) = 1;
  At(*pc, 11, 20) = 0;
  At(*pc, 12, 21) = 1;  // outside the rectangle: left as it was
  constexpr uint32_t kUntouched = 0x12345678;
  std::vector<uint32_t> picture(kScreenWidth * kScreenHeight, kUntouched);
  ConvertGraphics(*pc, PictureRect{10, 20, 2, 1}, picture.data());
  const Rgb blue = kPalette[1], white = kPalette[15];
  EXPECT_EQ(picture[20 * kScreenWidth + 10], 0xFF000000u | blue.r << 16 | blue.g << 8 | blue.b);
  EXPECT_EQ(picture[20 * kScreenWidth + 11], 0xFF000000u | white.r << 16 | white.g << 8 | white.b)
      << "colour 0 shows the background";
  size_t untouched = 0;
  for (uint32_t p : picture) untouched += p == kUntouched;
  EXPECT_EQ(untouched, picture.size() - 2);

  // A canvas wants red, green, blue, alpha byte by byte.
  ConvertGraphics(*pc, PictureRect{10, 20, 1, 1}, picture.data(), Rgba);
  uint8_t bytes[4];
  std::memcpy(bytes, &picture[20 * kScreenWidth + 10], 4);
  EXPECT_EQ(bytes[0], blue.r);
  EXPECT_EQ(bytes[1], blue.g);
  EXPECT_EQ(bytes[2], blue.b);
  EXPECT_EQ(bytes[3], 0xFF);
}

TEST(Picture, TheTextScreenShowsEachCellsGlyphAndTheCursorBetweenBlackBands) {
  auto pc = std::make_unique<Pc>();
  const int column = 5, row = 3;  // 1-based
  const size_t cell = static_cast<size_t>((row - 1) * kTextColumns + column - 1) * 2;
  pc->cells[cell] = 'A';
  pc->cells[cell + 1] = 0x1E;  // yellow on blue
  pc->cursor_column = column;
  pc->cursor_row = row;
  pc->cursor_start = 6;  // the underline: lines 12 to 15 of the 16-line cell
  pc->cursor_end = 7;
  std::vector<uint32_t> picture(kScreenWidth * kScreenHeight);
  BuildText(*pc, picture.data());

  const uint32_t black = Argb(kPalette[0]), yellow = Argb(kPalette[14]), blue = Argb(kPalette[1]);
  EXPECT_EQ(picture[0], black) << "the band above the text";
  EXPECT_EQ(picture[kScreenWidth * kScreenHeight - 1], black) << "the band below";
  const int left = (column - 1) * 8, top = 40 + (row - 1) * 16;
  for (int y = 0; y < 16; ++y) {
    for (int x = 0; x < 8; ++x) {
      const bool ink = y >= 12 || (kGlyphs8x16['A'][y] & (0x80 >> x)) != 0;
      EXPECT_EQ(picture[(top + y) * kScreenWidth + left + x], ink ? yellow : blue)
          << "x=" << x << " y=" << y;
    }
  }

  pc->cursor_start = 0x20;  // hidden
  BuildText(*pc, picture.data());
  EXPECT_EQ(picture[(top + 15) * kScreenWidth + left], kGlyphs8x16['A'][15] & 0x80 ? yellow : blue);
}

}  // namespace
}  // namespace rw
