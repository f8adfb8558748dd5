// The pictures of the benchmark plans, pinned by a hash of the whole framebuffer: the
// drawing is made faster without changing a pixel, and these prove it. A failure here
// means a change altered what the program draws; if that was meant, the new hash is
// printed to pin.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "session/plan_view.h"
#include "tests/support/benchmark_plans.h"
#include "tests/support/drawing_screen.h"
#include "tests/support/temp_dir.h"

namespace rw {
namespace {

// FNV-1a over bytes, carried on from an earlier hash.
uint64_t Fnv1a(const uint8_t* bytes, size_t n, uint64_t hash = 14695981039346656037ull) {
  for (size_t i = 0; i < n; ++i) hash = (hash ^ bytes[i]) * 1099511628211ull;
  return hash;
}

uint64_t RedrawnPicture(const PlanStore& plan) {
  DrawingScreen s;
  s.p.plan = plan;
  ClearAndRedraw(s.p);
  return Fnv1a(s.p.pc.framebuffer.data(), s.p.pc.framebuffer.size());
}

TEST(BenchmarkPictures, HeavyPlan) {
  EXPECT_EQ(RedrawnPicture(test::HeavyPlan()), 1553311134350159102ull);
}

TEST(BenchmarkPictures, ThickLinesPlan) {
  EXPECT_EQ(RedrawnPicture(test::ThickLinesPlan()), 3160520757754179120ull);
}

TEST(BenchmarkPictures, LongTextsPlan) {
  EXPECT_EQ(RedrawnPicture(test::LongTextsPlan()), 18413170826740469814ull);
}

// Every graphics screen the session shows, each time the program waits for a key, in one
// hash: what the redraw leaves between presents (the line-type pane among it) may change,
// what is shown may not. Text screens are left out: the file screen shows the scratch
// directory's name, which differs from run to run.
TEST(BenchmarkPictures, HeavySessionScreens) {
  test::TempCurrentDir dir;
  HeadlessBackend backend;
  std::vector<std::string> key_classes;
  test::AppendHeavySession(backend, key_classes);
  auto program = std::make_unique<Program>(backend);
  uint64_t hash = Fnv1a(nullptr, 0);
  size_t waits = 0;
  backend.on_wait([&](const Pc& pc, size_t) {
    ++waits;
    const uint8_t mode = static_cast<uint8_t>(pc.display_mode);
    hash = Fnv1a(&mode, 1, hash);
    if (pc.display_mode == DisplayMode::Graphics) {
      hash = Fnv1a(&pc.background_colour, 1, hash);
      hash = Fnv1a(pc.framebuffer.data(), pc.framebuffer.size(), hash);
    }
  });
  test::RunHeavySession(*program);
  EXPECT_GT(program->plan.end_marker_index, 680) << "the tools added to the plan it loaded back";
  EXPECT_EQ(waits, key_classes.size() + 1) << "the session ran to its end";
  EXPECT_EQ(backend.keys_left(), 0u);
  EXPECT_EQ(hash, 646668432961184658ull);
}

}  // namespace
}  // namespace rw
