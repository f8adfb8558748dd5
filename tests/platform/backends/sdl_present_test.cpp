// The window's present costs what changed: it converts only the rectangles around the
// pixels or text cells that differ from the picture shown, shows nothing new when nothing
// changed, and the window then holds the picture at its whole-number scale, centred on
// black, the same through the window's surface as through SDL's renderer. The window
// itself is opened on SDL's dummy video driver. The picture's own pieces are
// picture_test's.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "platform/backends/sdl_backend.h"
#include "platform/graphics/palette.h"

namespace rw {
namespace {

uint8_t& At(Pc& pc, int x, int y) { return pc.framebuffer[y * kScreenWidth + x]; }

// A window on SDL's dummy drivers (no sound either), or null with the reason.
std::unique_ptr<SdlBackend> DummyWindow(int scale, WindowPath path, std::string& error) {
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  return SdlBackend::Open(error, scale, path);
}

// Every colour in stripes, under a white background.
std::unique_ptr<Pc> StripedGraphics() {
  auto pc = std::make_unique<Pc>();
  pc->display_mode = DisplayMode::Graphics;
  pc->background_colour = 15;
  for (int y = 0; y < kScreenHeight; ++y) {
    for (int x = 0; x < kScreenWidth; ++x)
      At(*pc, x, y) = static_cast<uint8_t>((x / 7 + y / 5) % 16);
  }
  return pc;
}

// Every character in every attribute somewhere, and a block cursor.
std::unique_ptr<Pc> MixedText() {
  auto pc = std::make_unique<Pc>();
  for (size_t i = 0; i < pc->cells.size(); i += 2) {
    pc->cells[i] = static_cast<uint8_t>(i / 2);
    pc->cells[i + 1] = static_cast<uint8_t>(i / 2 * 7);
  }
  pc->cursor_column = 12;
  pc->cursor_row = 7;
  pc->cursor_start = 0;
  pc->cursor_end = 7;
  return pc;
}

// The window as it should be: the picture at the layout's place and scale, black around.
std::vector<uint32_t> Expected(const Pc& pc, int width, int height) {
  std::vector<uint32_t> picture(kScreenWidth * kScreenHeight);
  if (pc.display_mode == DisplayMode::Graphics) {
    ConvertGraphics(pc, kWholePicture, picture.data());
  } else {
    ConvertText(pc, kWholePicture, picture.data());
  }
  const PictureLayout l = FitPicture(width, height);
  std::vector<uint32_t> window(static_cast<size_t>(width) * height, 0xFF000000u);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const int px = x - l.x, py = y - l.y;
      if (px < 0 || py < 0 || px >= kScreenWidth * l.scale || py >= kScreenHeight * l.scale) {
        continue;
      }
      window[y * width + x] = picture[py / l.scale * kScreenWidth + px / l.scale];
    }
  }
  return window;
}

// How many of the window's pixels differ from what it should show.
size_t WrongPixels(SdlBackend& window, const Pc& pc, int width, int height) {
  const WindowPixels shown = window.ReadWindow();
  EXPECT_EQ(shown.width, width);
  EXPECT_EQ(shown.height, height);
  if (shown.width != width || shown.height != height) return shown.argb.size();
  const std::vector<uint32_t> expected = Expected(pc, width, height);
  size_t wrong = 0;
  for (size_t i = 0; i < expected.size(); ++i) wrong += shown.argb[i] != expected[i];
  return wrong;
}

TEST(SdlPresent, FitPictureTakesTheLargestWholeScaleThatFitsAndCentresIt) {
  struct Case {
    int width, height;
    PictureLayout expected;
  };
  const Case cases[] = {
      {640, 480, {1, 0, 0}},      {1280, 960, {2, 0, 0}},      {1024, 768, {1, 192, 144}},
      {1920, 1080, {2, 320, 60}}, {1279, 2000, {1, 319, 760}}, {3000, 1440, {3, 540, 0}},
      {600, 400, {1, -20, -40}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FitPicture(c.width, c.height), c.expected) << c.width << " x " << c.height;
  }
}

TEST(SdlPresent, UploadsOnlyWhatChangedAndNothingWhenNothingDid) {
  std::string error;
  std::unique_ptr<SdlBackend> backend = DummyWindow(1, WindowPath::Surface, error);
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

  // Text mode is built whole once, then cell by cell.
  pc->display_mode = DisplayMode::Text;
  backend->present(*pc);
  EXPECT_EQ(backend->present_stats().last, kWholePicture);
  pc->cells[(24 * 80 + 79) * 2] = 'Z';
  backend->present(*pc);
  EXPECT_EQ(backend->present_stats().last, (PictureRect{632, 424, 8, 16}));
  EXPECT_EQ(WrongPixels(*backend, *pc, 640, 480), 0u);
}

TEST(SdlPresent, TheWindowShowsThePictureAtItsScaleThroughSurfaceOrRenderer) {
  struct Case {
    WindowPath path;
    int scale;
  };
  for (const Case c : {Case{WindowPath::Surface, 1}, Case{WindowPath::Surface, 2},
                       Case{WindowPath::Renderer, 1}, Case{WindowPath::Renderer, 2}}) {
    const std::string what = std::string(c.path == WindowPath::Surface ? "surface" : "renderer") +
                             " at " + std::to_string(c.scale) + "x";
    std::string error;
    std::unique_ptr<SdlBackend> backend = DummyWindow(c.scale, c.path, error);
    if (!backend) GTEST_SKIP() << "no off-screen window: " << error;
    EXPECT_EQ(backend->window_path(), c.path) << what;
    const int width = 640 * c.scale, height = 480 * c.scale;

    std::unique_ptr<Pc> pc = StripedGraphics();
    backend->present(*pc);
    EXPECT_EQ(WrongPixels(*backend, *pc, width, height), 0u) << what << ", graphics";
    // A change in one corner and one in the middle reach the window as they are.
    At(*pc, 0, 0) = 4;
    At(*pc, 639, 479) = 0;
    backend->present(*pc);
    for (int y = 200; y < 215; ++y) At(*pc, 300, y) = 12;
    backend->present(*pc);
    EXPECT_EQ(WrongPixels(*backend, *pc, width, height), 0u) << what << ", after changes";

    std::unique_ptr<Pc> text = MixedText();
    backend->present(*text);
    EXPECT_EQ(WrongPixels(*backend, *text, width, height), 0u) << what << ", text";
    text->cursor_column = 70;
    text->cells[(7 * 80 + 11) * 2] = ' ';
    backend->present(*text);
    EXPECT_EQ(WrongPixels(*backend, *text, width, height), 0u) << what << ", cursor moved";
  }
  unsetenv("SDL_VIDEODRIVER");
  unsetenv("SDL_AUDIODRIVER");
}

// Every change reaches the window as it is, whatever its width and place and whatever the
// window's size: the rows are written eight pixels at a time where the processor can, the
// wide ones around the cache, with the pixels left over at either end one by one; a window
// of odd size puts the picture at odd offsets and gives rows of unaligned length.
TEST(SdlPresent, ChangesOfAnyWidthAndPlaceReachTheWindowOfAnySize) {
  struct Size {
    int width, height;
  };
  // 2x with and without an offset, with rows of unaligned length; 1x likewise.
  const Size sizes[] = {{1280, 960}, {1312, 970}, {1283, 963}, {640, 480}, {701, 483}};
  // Single pixels, an odd place and width, rows shorter than eight pixels, wide enough to
  // go around the cache at 2x, the full width but thin, nearly all of the picture.
  const PictureRect changes[] = {{3, 5, 1, 1},        {1, 7, 13, 9},    {634, 470, 6, 10},
                                 {101, 50, 333, 200}, {0, 100, 640, 3}, {5, 17, 631, 450}};
  for (const Size size : sizes) {
    const std::string what = std::to_string(size.width) + " x " + std::to_string(size.height);
    std::string error;
    std::unique_ptr<SdlBackend> backend = DummyWindow(1, WindowPath::Surface, error);
    if (!backend) GTEST_SKIP() << "no off-screen window: " << error;
    backend->ResizeWindow(size.width, size.height);
    std::unique_ptr<Pc> pc = StripedGraphics();
    backend->present(*pc);
    ASSERT_EQ(WrongPixels(*backend, *pc, size.width, size.height), 0u) << what;
    for (const PictureRect& r : changes) {
      // Every pixel of the rectangle changes, so that it is the rectangle shown.
      for (int y = r.y; y < r.y + r.h; ++y) {
        for (int x = r.x; x < r.x + r.w; ++x) {
          At(*pc, x, y) = static_cast<uint8_t>((At(*pc, x, y) + 1 + (x + y) % 15) % 16);
        }
      }
      backend->present(*pc);
      EXPECT_EQ(backend->present_stats().last, r) << what;
      EXPECT_EQ(WrongPixels(*backend, *pc, size.width, size.height), 0u)
          << what << ", after " << r.w << " x " << r.h << " at " << r.x << ", " << r.y;
    }
    // The text screen's picture takes the same way: whole, then a long run of cells.
    std::unique_ptr<Pc> text = MixedText();
    backend->present(*text);
    EXPECT_EQ(WrongPixels(*backend, *text, size.width, size.height), 0u) << what << ", text";
    for (int column = 3; column < 75; ++column) text->cells[(9 * 80 + column) * 2 + 1] ^= 0x11;
    backend->present(*text);
    EXPECT_EQ(WrongPixels(*backend, *text, size.width, size.height), 0u)
        << what << ", text changed";
  }
  unsetenv("SDL_VIDEODRIVER");
  unsetenv("SDL_AUDIODRIVER");
}

// The dummy driver, like an X server with no window manager, leaves the window at the
// desktop's size when full screen ends, unless told the size it had.
TEST(SdlPresent, AltEnterShowsThePictureCentredFullScreenAndBackInTheWindow) {
  std::string error;
  std::unique_ptr<SdlBackend> backend = DummyWindow(1, WindowPath::Surface, error);
  if (!backend) GTEST_SKIP() << "no off-screen window: " << error;
  SDL_DisplayMode desktop;
  ASSERT_EQ(SDL_GetDesktopDisplayMode(0, &desktop), 0);
  std::unique_ptr<Pc> pc = StripedGraphics();
  backend->present(*pc);
  auto alt_enter = [&] {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = SDLK_RETURN;
    e.key.keysym.scancode = SDL_SCANCODE_RETURN;
    e.key.keysym.mod = KMOD_LALT;
    SDL_PushEvent(&e);
    EXPECT_FALSE(backend->key_waiting(*pc)) << "Alt-Enter is no key for the program";
  };
  alt_enter();
  EXPECT_EQ(WrongPixels(*backend, *pc, desktop.w, desktop.h), 0u) << "full screen";
  At(*pc, 320, 240) = 1;
  backend->present(*pc);
  EXPECT_EQ(WrongPixels(*backend, *pc, desktop.w, desktop.h), 0u) << "a change in full screen";
  alt_enter();
  EXPECT_EQ(WrongPixels(*backend, *pc, 640, 480), 0u) << "back in the window";
  unsetenv("SDL_VIDEODRIVER");
  unsetenv("SDL_AUDIODRIVER");
}

}  // namespace
}  // namespace rw
