// Writing pictures for failed picture assertions (see picture.h).
#include "tests/support/picture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <span>

#include "platform/graphics/png_writer.h"

namespace rw::test {

namespace {

// "Suite.Test" of the running test, with anything but letters, digits, '-' and '.' as '_'.
std::string PictureName(std::string_view suffix) {
  const ::testing::TestInfo* info = ::testing::UnitTest::GetInstance()->current_test_info();
  // Outside a running test gtest returns a null info, and the file is then called "picture".
  std::string name = info ? std::string(info->test_suite_name()) + "." + info->name() : "picture";
  if (!suffix.empty()) name += "_" + std::string(suffix);
  for (char& ch : name) {
    // A parameterised test has '/' in its names, which the path would take as a directory:
    // "Sizes/Box.Draws/0" becomes "Sizes_Box.Draws_0". The suffix is already joined on, so it is
    // cleaned too.
    const bool safe = (ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z') ||
                      (ch >= '0' && ch <= '9') || ch == '-' || ch == '.';
    if (!safe) ch = '_';
  }
  return name + ".png";
}

}  // namespace

std::string SavePicture(const Pc& pc, std::string_view suffix) {
  return SavePicture(pc.framebuffer.data(), kScreenWidth, kScreenHeight, pc.background_colour,
                     suffix);
}

std::string SavePicture(const uint8_t* pixels, int width, int height, uint8_t background_colour,
                        std::string_view suffix) {
  const std::string path = PictureName(suffix);
  // A width or height of zero or less gives an empty span, as a negative one cast to size_t would
  // be huge. Casting before multiplying keeps a large raster's product from overflowing int.
  const size_t size = width > 0 && height > 0 ? size_t(width) * size_t(height) : 0;
  if (!WritePng(path, std::span<const uint8_t>(pixels, size), width, height,
                ScreenPalette(background_colour))) {
    // Failure comes back as text, so the assertion's own message still gets printed.
    return "(the picture could not be written to " + path + ")";
  }
  return "picture: " + (std::filesystem::current_path() / path).string();
}

}  // namespace rw::test
