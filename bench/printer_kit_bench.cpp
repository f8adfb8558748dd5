// Printing a busy page into memory for each printer driver and resolution: turning the
// page onto the paper and encoding it, as CloseGraph does before it sends. Reports the
// page's bytes beside the bytes of its raster rows unpacked.
#include <benchmark/benchmark.h>

#include <string>
#include <utility>
#include <vector>

#include "drawing/printer_redraw.h"
#include "platform/graphics/graphics_device.h"
#include "settings/printer_models.h"
#include "tests/support/benchmark_plans.h"

namespace rw {
namespace {

// Every mode of every printer model with a driver of the kit, on LPT 1.
std::vector<std::pair<const PrinterModel*, const PrinterModelMode*>> ModelModes() {
  std::vector<std::pair<const PrinterModel*, const PrinterModelMode*>> all;
  for (const PrinterModel& model : PrinterModels()) {
    if (model.UsesPrintSystem()) continue;
    for (const PrinterModelMode& mode : model.modes) all.emplace_back(&model, &mode);
  }
  return all;
}
const int kLastModelMode = int(ModelModes().size()) - 1;

// The load of a full redraw of a busy plan (700 elements on the 640 x 470 drawing
// area: walls, thick walls, dotted lines, rooms, ovals, labels) drawn the way the
// printer redraw draws it, every coordinate times the page's dots per screen pixel.
void DrawBusyPage(GraphicsDevice& g) {
  const double fx = (GetMaxX(g) + 1) / 672.0, fy = (GetMaxY(g) + 1) / 512.0;  // 10.5 x 8 in
  auto px = [&](int x) { return int(x * fx + 0.5); };
  auto py = [&](int y) { return int(y * fy + 0.5); };
  for (int i = 0; i < 700; ++i) {
    const int x = (i * 37) % 600, y = (i * 53) % 440;
    switch (i % 5) {
      case 0:
        SetLineStyle(g, kSolidLn, 0, i % 2 ? kThickWidth : kNormWidth);
        Line(g, px(x), py(y), px((x + 311) % 640), py((y + 157) % 470));
        break;
      case 1:
        SetLineStyle(g, kDottedLn, 0, kNormWidth);
        Line(g, px(x), py(y), px(x + 200), py(y));
        break;
      case 2:
        SetLineStyle(g, kSolidLn, 0, kNormWidth);
        Rectangle(g, px(x), py(y), px(x + 80), py(y + 40));
        break;
      case 3:
        Ellipse(g, px(x), py(y), 0, 360, px(30), py(20));
        break;
      default:
        SetTextStyle(g, kSmallFont, kHorizDir, 4);
        OutTextXY(g, px(x), py(y), "KITCHEN 12 FT X 14 FT");
    }
  }
}

// The page's bytes beside the bytes of its raster rows unpacked.
void ReportPage(benchmark::State& state, std::string_view driver, int mode, size_t page_bytes,
                size_t raster_bytes) {
  state.SetLabel(std::string(driver) + " mode " + std::to_string(mode));
  state.counters["page_bytes"] = double(page_bytes);
  state.counters["raster_bytes"] = double(raster_bytes);
  state.counters["ratio_pct"] = 100.0 * double(page_bytes) / double(raster_bytes);
}

// Opens a page of the driver and mode, has it drawn and prints it into memory, over
// and over: the time is the encoding (and the drawing too when timed_drawing).
template <typename Draw>
void PrintPages(benchmark::State& state, std::string_view driver_name, int page_mode,
                bool timed_drawing, Draw draw) {
  GraphicsDevice g;
  std::string printed;
  g.printer.capture = &printed;
  const int driver_number = InstallUserDriver(g, driver_name);
  size_t raster_bytes = 0;
  for (auto _ : state) {
    if (!timed_drawing) state.PauseTiming();
    printed.clear();
    int driver = driver_number, mode = page_mode;
    InitGraph(g, driver, mode, "");
    draw(g);
    raster_bytes = size_t(GetMaxY(g) + 1) * size_t((GetMaxX(g) + 1 + 7) / 8);
    if (!timed_drawing) state.ResumeTiming();
    CloseGraph(g);
    benchmark::DoNotOptimize(printed.data());
  }
  ReportPage(state, driver_name, page_mode, printed.size(), raster_bytes);
}

void BM_PrintBusyPage(benchmark::State& state) {
  const auto [model, mode] = ModelModes()[size_t(state.range(0))];
  PrintPages(state, model->driver->name, mode->base_mode, false, DrawBusyPage);
}
BENCHMARK(BM_PrintBusyPage)->DenseRange(0, kLastModelMode)->Unit(benchmark::kMillisecond);

// The heavy benchmark plan through the printer redraw, on the page of each printer model
// and mode with its own page factors: what a print of a real, busy plan costs and how
// small its page comes out.
void BM_PrintHeavyPlan(benchmark::State& state) {
  const auto [model, mode] = ModelModes()[size_t(state.range(0))];
  const PageFactors f = ModePageFactors(*model, *mode);
  PlanStore plan = test::HeavyPlan();
  const PrintTransform t{
      .printing = true, .page_factor_x = f.horizontal, .page_factor_y = f.vertical};
  PrintPages(state, model->driver->name, mode->base_mode, true,
             [&](GraphicsDevice& g) { PrinterRedraw(g, plan, t); });
}
BENCHMARK(BM_PrintHeavyPlan)->DenseRange(0, kLastModelMode)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace rw
