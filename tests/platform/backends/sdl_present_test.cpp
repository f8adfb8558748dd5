// The window's present costs what changed: it uploads only the rectangle around the
// pixels that differ from the picture shown, and shows nothing new when nothing changed.
// The window itself is opened on SDL's dummy video driver.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "platform/backends/sdl_backend.h"

namespace rw {
namespace {

uint8_t& At(Pc& pc, int x, int y) { return pc.framebuffer[y * kScreenWidth + x]; }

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
