// The window's speaker opens its sound device beside the start-up, and a tone asked for
// before the device is ready is neither lost nor cut short. SDL's file driver stands in
// for the device (mono 32-bit float samples) and the window is on SDL's dummy driver.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "platform/backends/sdl_backend.h"
#include "tests/support/temp_dir.h"

namespace rw {
namespace {

TEST(SdlSpeaker, AToneRightAfterOpeningSoundsItsLengthAndThenStops) {
  test::TempDir dir;
  const std::string file = (dir.path() / "speaker.raw").string();
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  setenv("SDL_AUDIODRIVER", "disk", 1);
  setenv("SDL_DISKAUDIOFILE", file.c_str(), 1);
  std::string error;
  std::unique_ptr<SdlBackend> backend = SdlBackend::Open(error, 1);
  if (!backend) GTEST_SKIP() << "no off-screen window: " << error;
  constexpr int kToneMs = 200;
  backend->sound(880);  // at once: the device is most likely still opening
  backend->sleep_ms(kToneMs);
  backend->no_sound();
  backend->sleep_ms(100);
  ASSERT_TRUE(backend->SpeakerOpened()) << "SDL's file driver did not open";
  backend.reset();

  std::ifstream in(file, std::ios::binary);
  const std::vector<char> bytes{std::istreambuf_iterator<char>(in), {}};
  std::vector<float> samples(bytes.size() / sizeof(float));
  std::memcpy(samples.data(), bytes.data(), samples.size() * sizeof(float));
  size_t sounding = 0;
  for (float s : samples) sounding += s != 0;
  // The file driver writes at about the pace of a real device; a loaded machine may run
  // it a little slow, hence the margins.
  const size_t tone_samples = 48000 * kToneMs / 1000;
  EXPECT_GT(sounding, tone_samples / 4) << "the tone was lost or cut short";
  EXPECT_LT(sounding, tone_samples * 3 / 2) << "the tone went on after no_sound";
  ASSERT_FALSE(samples.empty());
  EXPECT_EQ(samples.back(), 0.0f) << "the speaker still sounds at the end";
  unsetenv("SDL_VIDEODRIVER");
  unsetenv("SDL_AUDIODRIVER");
  unsetenv("SDL_DISKAUDIOFILE");
}

}  // namespace
}  // namespace rw
