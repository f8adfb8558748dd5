// Speed of the drawing library on the load of a full redraw: 700 elements, each one or
// a few calls (lines in the three line types, rectangles, ovals, text), and of the
// exclusive-or cursor mark that every key press draws twice.
#include <benchmark/benchmark.h>

#include "platform/graphics_device.h"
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

void BM_RedrawOf700Elements(benchmark::State& state) {
  Device d;
  for (auto _ : state) {
    ClearViewPort(d.g);
    for (int i = 0; i < 700; ++i) {
      const int x = (i * 37) % 600, y = (i * 53) % 440;
      switch (i % 7) {
        case 0:
        case 1:
          SetLineStyle(d.g, SolidLn, 0, i % 2 ? ThickWidth : NormWidth);
          Line(d.g, x, y, (x + 311) % 640, (y + 157) % 470);
          break;
        case 2:
          SetLineStyle(d.g, DottedLn, 0, NormWidth);
          Line(d.g, x, y, x + 200, y);
          break;
        case 3:
          SetLineStyle(d.g, SolidLn, 0, NormWidth);
          Rectangle(d.g, x, y, x + 80, y + 40);
          break;
        case 4:
          Ellipse(d.g, x, y, 0, 360, 30, 20);
          break;
        case 5:
          SetTextStyle(d.g, SmallFont, HorizDir, 4);
          SetTextJustify(d.g, kLeftText, kCentreText);
          OutTextXY(d.g, x, y, "KITCHEN 12 FT X 14 FT");
          break;
        default:
          MoveTo(d.g, x, y);
          LineRel(d.g, 24, 0);
          LineRel(d.g, 0, 6);
          LineRel(d.g, -24, 0);
          LineRel(d.g, 0, -6);
          Circle(d.g, x + 12, y + 3, 2);
      }
    }
    benchmark::DoNotOptimize(d.pc.framebuffer.data());
  }
}
BENCHMARK(BM_RedrawOf700Elements);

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
  SetTextStyle(d.g, TriplexFont, HorizDir, 3);
  SetTextJustify(d.g, kCentreText, kTopText);
  for (auto _ : state) {
    OutTextXY(d.g, 319, 30, "Use the NUMBER PAD KEYS to Place the CURSOR");
    benchmark::DoNotOptimize(d.pc.framebuffer.data());
  }
}
BENCHMARK(BM_TriplexPrompt);

}  // namespace
}  // namespace rw
