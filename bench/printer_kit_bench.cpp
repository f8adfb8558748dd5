// Printing a busy page into memory for each printer driver and resolution: turning the
// page onto the paper and encoding it, as CloseGraph does before it sends. Reports the
// page's bytes beside the bytes of its raster rows unpacked. With ROOMWISE_PEER_PAGES
// set, the plan benchmarks also leave their pages for bench/print_peers.sh.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <string_view>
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

// Where the peer script (bench/print_peers.sh) wants the pages: a folder named by
// ROOMWISE_PEER_PAGES, or none.
const char* PeerPagesFolder() { return std::getenv("ROOMWISE_PEER_PAGES"); }

// For the peer script: the paper raster of a page as the driver has it (PBM: a row of
// dots a line, 1 for ink, as the raster is) and its bytes in our printer language, the
// laser's also with compression; a line of pages.tsv names them and the resolution.
void WritePeerPage(const std::string& folder, const std::string& plan_name,
                   const PrinterModel& model, const PrinterModelMode& mode, const PlanStore& plan,
                   const PrintTransform& t) {
  GraphicsDevice g;
  int driver = InstallUserDriver(g, model.driver->name), page_mode = mode.base_mode;
  InitGraph(g, driver, page_mode, "");
  PrinterRedraw(g, plan, t);
  const PrinterPageGeometry geometry = PageGeometry(*model.driver, page_mode);
  const PaperRaster paper = PaperFromPage(g.surface.page_pixels.data(), g.surface.width,
                                          g.surface.height, geometry.landscape);
  const PaperResolution dpi = model.driver->paper(DecodePrinterMode(page_mode).variant);
  const std::string name =
      plan_name + "-" + std::string(model.driver->name) + "-" + std::to_string(page_mode);
  auto write = [&](const std::string& file, std::string_view bytes) {
    std::ofstream(folder + "/" + file, std::ios::binary)
        .write(bytes.data(), std::streamsize(bytes.size()));
  };
  write(name + ".pbm", "P4\n" + std::to_string(paper.width) + " " + std::to_string(paper.height) +
                           "\n" + std::string(paper.bits.begin(), paper.bits.end()));
  const bool laser = model.driver == &kLaserDriver;
  write(name + ".prn", model.driver->encode(paper, geometry, PrinterOptions{}, {}));
  if (laser) {
    write(name + ".z.prn", model.driver->encode(paper, geometry, {.pcl_compression = true}, {}));
  }
  std::ofstream(folder + "/pages.tsv", std::ios::app)
      << name << '\t' << model.driver->name << '\t' << dpi.along_line << '\t' << dpi.down_sheet
      << '\t' << paper.width << '\t' << paper.height << '\n';
  CloseGraph(g);
}

// A plan through the printer redraw, on the page of each printer model and mode with its
// own page factors: what a print of it costs and how small its page comes out.
void PrintPlan(benchmark::State& state, const std::string& plan_name, const PlanStore& plan) {
  const auto [model, mode] = ModelModes()[size_t(state.range(0))];
  const PageFactors f = ModePageFactors(*model, *mode);
  const PrintTransform t{
      .printing = true, .page_factor_x = f.horizontal, .page_factor_y = f.vertical};
  PrintPages(state, model->driver->name, mode->base_mode, true,
             [&](GraphicsDevice& g) { PrinterRedraw(g, plan, t); });
  if (const char* folder = PeerPagesFolder()) {
    WritePeerPage(folder, plan_name, *model, *mode, plan, t);
  }
}

// The heavy benchmark plan: a real, busy plan.
void BM_PrintHeavyPlan(benchmark::State& state) { PrintPlan(state, "heavy", test::HeavyPlan()); }
BENCHMARK(BM_PrintHeavyPlan)->DenseRange(0, kLastModelMode)->Unit(benchmark::kMillisecond);

// A plan of one element of each kind: a sparse page, mostly blank paper.
void BM_PrintOneOfEachPlan(benchmark::State& state) {
  PrintPlan(state, "one-of-each", test::OneOfEachPlan());
}
BENCHMARK(BM_PrintOneOfEachPlan)->DenseRange(0, kLastModelMode)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace rw
