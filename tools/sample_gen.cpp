// Writes the sample plan and its pictures: the program, on the headless back-end, draws a
// small house from a key script (tools/sample_plan.h) and saves it; then the drawing
// screen as it was left, through the platform's PNG writer with the screen's colours, and
// the plan's printout as `roomwise export SAMPLE.PLN printout.png` draws it.
//
//   roomwise_sample_gen DIR     writes DIR/SAMPLE.PLN, DIR/screen.png, DIR/printout.png
#include <cstdio>
#include <fstream>
#include <memory>
#include <optional>
#include <string>

#include "app/plan_export.h"
#include "platform/disk/dos.h"
#include "platform/graphics/png_writer.h"
#include "tools/sample_plan.h"

namespace {

using namespace rw;

bool Fail(const std::string& why) {
  std::fprintf(stderr, "roomwise_sample_gen: %s\n", why.c_str());
  return false;
}

bool WriteSample(const std::string& dir) {
  const sample::SampleRun run = sample::RunSample();
  if (!run.fault.empty()) return Fail(run.fault);

  const std::string plan_path = dir + "/" + sample::kPlanFile;
  std::ofstream plan(plan_path, std::ios::binary);
  plan.write(reinterpret_cast<const char*>(run.plan_file.data()),
             static_cast<std::streamsize>(run.plan_file.size()));
  if (!plan.flush()) return Fail("cannot write " + plan_path);

  const std::string screen_path = dir + "/screen.png";
  if (!WriteFramebufferPng(screen_path, *run.screen)) return Fail("cannot write " + screen_path);

  // The printout is drawn from the file as saved, as `roomwise export` reads it.
  auto store = std::make_unique<PlanStore>();
  if (DecodePlan(run.plan_file, *store) != PlanDecodeStatus::Ok) {
    return Fail("the saved plan does not decode");
  }
  const ExportSettings settings{.format = ExportFormat::Png};
  const std::string printout_path = dir + "/printout.png";
  const std::string bytes = EncodeExport(DrawExportPage(*store, settings), settings.format);
  if (bytes.empty()) return Fail("cannot encode the printout");
  Dos dos;
  if (const std::optional<std::string> why = WriteExportFile(dos, printout_path, bytes)) {
    return Fail(printout_path + " " + *why);
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: roomwise_sample_gen DIR\n");
    return 2;
  }
  return WriteSample(argv[1]) ? 0 : 1;
}
