// Feeds arbitrary bytes to the plan decoder as a .PLN file's contents, and redraws
// whatever plan came of it on a headless screen. The bytes are decoded in memory, as
// the file reader decodes what it read, so nothing touches the disk and nothing waits
// for a key.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>

#include "core/program.h"
#include "drawing/redraw.h"
#include "drawing/status_panes.h"
#include "plan/plan_store.h"
#include "platform/backends/headless_backend.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  rw::HeadlessBackend backend({});
  auto p = std::make_unique<rw::Program>(backend);
  rw::ClearPlan(p->plan, 1);
  auto copy = std::make_unique<rw::PlanStore>(p->plan);
  if (rw::DecodePlan(std::span<const uint8_t>(data, size), *copy) != rw::PlanDecodeStatus::Ok) {
    return 0;
  }
  p->plan = *copy;
  rw::GraphicsDevice& g = p->gfx;
  int driver = rw::kVga, mode = rw::kVgaHi;
  rw::RegisterFont(g, rw::SmallFontImage());
  rw::InitGraph(g, driver, mode, "");
  rw::LayOutDrawingScreen(g, 1, 0);
  rw::RedrawPlan(g, p->plan, 0);
  return 0;
}
