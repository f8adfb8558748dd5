// The picture a back-end shows, built with no window behind it: the changed rectangles
// hold every changed pixel or text cell and no more, only a given rectangle is converted,
// colour 0 shows the background, each surface gets its own byte order, and the text
// screen's glyphs and cursor land in their cells.
#include "platform/backends/picture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <vector>

#include "platform/graphics/font_data.h"
#include "platform/graphics/palette.h"

namespace rw {
namespace {

uint8_t& At(Pc& pc, int x, int y) { return pc.framebuffer[y * kScreenWidth + x]; }

TEST(Picture, ChangedRectsHoldEveryChangedPixelAndNoMoreBandByBand) {
  auto shown = std::make_unique<Pc>();
  auto now = std::make_unique<Pc>();
  std::vector<PictureRect> rects{{1, 2, 3, 4}};
  ChangedRects(shown->framebuffer.data(), now->framebuffer.data(), rects);
  EXPECT_TRUE(rects.empty());
  At(*now, 300, 208) = 1;
  At(*now, 100, 200) = 4;
  At(*now, 639, 479) = 0;  // the same as shown: not a change
  ChangedRects(shown->framebuffer.data(), now->framebuffer.data(), rects);
  EXPECT_EQ(rects, (std::vector<PictureRect>{{100, 200, 201, 9}}));

  // Eight unchanged rows between two changed ones keep them in one band; nine part them.
  At(*now, 50, 217) = 2;
  At(*now, 600, 227) = 2;
  At(*now, 639, 479) = 15;
  ChangedRects(shown->framebuffer.data(), now->framebuffer.data(), rects);
  EXPECT_EQ(rects,
            (std::vector<PictureRect>{{50, 200, 251, 18}, {600, 227, 1, 1}, {639, 479, 1, 1}}));
  EXPECT_EQ(Bounds(rects), (PictureRect{50, 200, 590, 280}));

  At(*now, 0, 0) = 15;
  for (int y = 0; y < kScreenHeight; y += 5) At(*now, 320, y) = 9;
  ChangedRects(shown->framebuffer.data(), now->framebuffer.data(), rects);
  EXPECT_EQ(rects, (std::vector<PictureRect>{kWholePicture}));
}

TEST(Picture, ChangedTextCoversTheChangedCellsAndTheCursorsCells) {
  // Cell (column, row) 0-based covers x 8 * column, y 40 + 16 * row.
  struct Case {
    const char* what;
    void (*change)(Pc&);
    PictureRect expected;
  };
  const Case cases[] = {
      {"nothing", [](Pc&) {}, {}},
      {"a character", [](Pc& pc) { pc.cells[(3 * 80 + 5) * 2] = 'A'; }, {40, 88, 8, 16}},
      {"an attribute and a character two rows on",
       [](Pc& pc) {
         pc.cells[(3 * 80 + 9) * 2 + 1] = 0x1F;
         pc.cells[(5 * 80 + 2) * 2] = 'B';
       },
       {16, 88, 64, 48}},
      {"the cursor moved",
       [](Pc& pc) {
         pc.cursor_column = 3;
         pc.cursor_row = 2;
       },
       {0, 40, 24, 32}},
      {"the cursor's shape", [](Pc& pc) { pc.cursor_start = 0; }, {0, 40, 8, 16}},
      {"the cursor hidden", [](Pc& pc) { pc.cursor_start = 0x20; }, {0, 40, 8, 16}},
  };
  for (const Case& c : cases) {
    auto shown = std::make_unique<Pc>();  // cursor at (1, 1), underline
    auto now = std::make_unique<Pc>(*shown);
    c.change(*now);
    EXPECT_EQ(ChangedText(*shown, *now), c.expected) << c.what;
  }
  auto hidden = std::make_unique<Pc>();
  hidden->cursor_start = 0x20;
  auto moved = std::make_unique<Pc>(*hidden);
  moved->cursor_column = 40;
  EXPECT_TRUE(ChangedText(*hidden, *moved).Empty()) << "a hidden cursor shows nowhere";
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

  // Text: whole cells, and a band row only where the rectangle reaches it.
  std::fill(picture.begin(), picture.end(), kUntouched);
  ConvertText(*pc, PictureRect{8, 39, 1, 2}, picture.data());
  untouched = 0;
  for (uint32_t p : picture) untouched += p == kUntouched;
  EXPECT_EQ(untouched, picture.size() - 8 * 16 - 1) << "cell (1, 0) and one band pixel";
  EXPECT_EQ(picture[39 * kScreenWidth + 8], 0xFF000000u);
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
  ConvertText(*pc, kWholePicture, picture.data());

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
  ConvertText(*pc, kWholePicture, picture.data());
  EXPECT_EQ(picture[(top + 15) * kScreenWidth + left], kGlyphs8x16['A'][15] & 0x80 ? yellow : blue);
}

}  // namespace
}  // namespace rw
