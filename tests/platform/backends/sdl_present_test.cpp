// The window's present costs what changed: it converts and uploads only the rectangle
// around the pixels that differ from the picture shown, and shows nothing new when
// nothing changed. The window itself is opened on SDL's dummy video driver.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "platform/graphics/palette.h"
#include "platform/backends/sdl_backend.h"

namespace rw {
namespace {

uint8_t& At(Pc& pc, int x, int y) { return pc.framebuffer[y * kScreenWidth + x]; }

TEST(SdlPresent, ChangedRectHoldsEveryChangedPixelAndNoMore) {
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

TEST(SdlPresent, ConvertsOnlyTheRectangleItIsGiven) {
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
}

TEST(SdlPresent, UploadsOnlyWhatChangedAndNothingWhenNothingDid) {
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  std::string error;
  std::unique_ptr<SdlBackend> backend = SdlBackend::Open(error, 1);
  if (!backend) GTEST_SKIP() << "no off-screen window: " << error;
  auto pc = std::make_unique<Pc>();
  pc->display_mode = DisplayMode::Graphics;
  pc->background_colour = 15;
  backend->present(*pc);
  const PresentStats first = backend->present_stats();
  EXPECT_EQ(first.last, kWholePicture) << "the first picture is built whole";

  backend->present(*pc);
  EXPECT_EQ(backend->present_stats().shown, first.shown) << "nothing changed, nothing shown";

  // A 7 x 7 cursor mark.
  for (int i = 0; i < 7; ++i) At(*pc, 319 + i, 239) = At(*pc, 319, 239 + i) = 1;
  At(*pc, 325, 245) = 1;
  backend->present(*pc);
  const PresentStats moved = backend->present_stats();
  EXPECT_EQ(moved.shown, first.shown + 1);
  EXPECT_EQ(moved.last, (PictureRect{319, 239, 7, 7}));
  EXPECT_EQ(moved.pixels_converted - first.pixels_converted, 49);

  // A new background shows every pixel anew.
  pc->background_colour = 7;
  backend->present(*pc);
  EXPECT_EQ(backend->present_stats().last, kWholePicture);
  unsetenv("SDL_VIDEODRIVER");
}

}  // namespace
}  // namespace rw
