// The export: a plan drawn on the kept page at 150 dpi once, then encoded as each export
// format as `roomwise export` does, on the heavy plan and on 700 texts of 71 characters. Reports
// the file's size and, for SVG, how many paths it holds.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>
#include <string_view>

#include "app/plan_export.h"
#include "tests/support/benchmark_plans.h"

namespace rw {
namespace {

size_t Occurrences(std::string_view text, std::string_view what) {
  size_t n = 0;
  for (size_t at = text.find(what); at != text.npos; at = text.find(what, at + 1)) ++n;
  return n;
}

void Export(benchmark::State& state, const char* name, PlanStore (*make_plan)()) {
  const auto plan = std::make_unique<PlanStore>(make_plan());
  const auto format = static_cast<ExportFormat>(state.range(0));
  ExportSettings settings;
  settings.format = format;
  // The drawing is the printout's, measured elsewhere; the file's encoding is timed here.
  const ExportedPage page = DrawExportPage(*plan, settings);
  std::string bytes;
  for (auto _ : state) {
    bytes = EncodeExport(page, format);
    benchmark::DoNotOptimize(bytes.data());
  }
  const std::string ending(ExportFormats()[state.range(0)].ending);
  state.SetLabel(ending);
  // ROOMWISE_EXPORT_FILES=DIR keeps each file there, to be looked at or checked.
  if (const char* dir = std::getenv("ROOMWISE_EXPORT_FILES"); dir != nullptr) {
    std::ofstream(std::string(dir) + "/" + name + ending, std::ios::binary) << bytes;
  }
  state.counters["KB"] = double(bytes.size()) / 1000;
  if (format == ExportFormat::Svg) state.counters["paths"] = double(Occurrences(bytes, "<path"));
}

void BM_Export_HeavyPlan(benchmark::State& state) {
  Export(state, "heavy", [] { return test::HeavyPlan(); });
}
void BM_Export_LongTexts(benchmark::State& state) { Export(state, "texts", test::LongTextsPlan); }
void BM_Export_HostileFramings(benchmark::State& state) {
  Export(state, "hostile", [] { return test::HostileFramingsPlan(); });
}

BENCHMARK(BM_Export_HeavyPlan)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Export_LongTexts)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Export_HostileFramings)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace rw
