// Speed of single drawing operations: the exclusive-or cursor mark that every key press
// draws twice, and a prompt in the triplex font. The full redraw is in redraw_bench.cpp.
#include <benchmark/benchmark.h>

#include "platform/graphics/graphics_device.h"
#include "tests/support/screen.h"

namespace rw {
namespace {

// The screen opened, drawing into the drawing area in the drawing colour.
struct Device : test::Screen {
  Device() {
    SetViewPort(g, 0, 0, 639, 469, true);
    SetColor(g, 1);
  }
};

void BM_CursorMarkTwice(benchmark::State& state) {
  Device d;
  SetWriteMode(d.g, kXorPut);
  for (auto _ : state) {
    for (int pass = 0; pass < 2; ++pass) {
      Line(d.g, 319, 239, 319, 245);
      Line(d.g, 319, 239, 325, 239);
      Line(d.g, 319, 239, 325, 245);
    }
    benchmark::DoNotOptimize(d.pc.framebuffer.data());
  }
}
BENCHMARK(BM_CursorMarkTwice);

void BM_TriplexPrompt(benchmark::State& state) {
  Device d;
  SetTextStyle(d.g, kTriplexFont, kHorizDir, 3);
  SetTextJustify(d.g, kCentreText, kTopText);
  for (auto _ : state) {
    OutTextXY(d.g, 319, 30, "Use the NUMBER PAD KEYS to Place the CURSOR");
    benchmark::DoNotOptimize(d.pc.framebuffer.data());
  }
}
BENCHMARK(BM_TriplexPrompt);

}  // namespace
}  // namespace rw
