// Feeds arbitrary bytes to the plan-file reader as a .PLN file, and redraws whatever plan
// came of it on a headless screen. The reader needs no console, so nothing here waits
// for a key. The scratch file lives in a private directory named by its full path: the
// fuzzer's own paths (a relative corpus among them) keep meaning what they meant.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "core/program.h"
#include "drawing/redraw.h"
#include "drawing/status_panes.h"
#include "fuzz/scratch_directory.h"
#include "plan/plan_file.h"
#include "platform/backends/headless_backend.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string& scratch = rw::fuzz::ScratchDirectory();
  if (scratch.empty()) return 0;
  const std::string name = scratch + "/FUZZ.PLN";
  {
    std::ofstream out(name, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  }

  rw::HeadlessBackend backend({});
  auto p = std::make_unique<rw::Program>(backend);
  rw::ClearPlan(p->plan, 1);
  auto copy = std::make_unique<rw::PlanStore>(p->plan);
  if (rw::ReadPlanFile(p->dos, name, *copy) != rw::PlanReadStatus::Ok) return 0;
  p->plan = *copy;
  rw::GraphicsDevice& g = p->gfx;
  int driver = rw::kVga, mode = rw::kVgaHi;
  rw::RegisterFont(g, rw::SmallFontImage());
  rw::InitGraph(g, driver, mode, "");
  rw::LayOutDrawingScreen(g, 1, 0);
  rw::RedrawPlan(g, p->plan, 0);
  return 0;
}
