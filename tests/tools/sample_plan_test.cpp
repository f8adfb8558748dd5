// The sample plan in docs/ is what its key script makes the program draw today, so the
// checked-in plan (and the pictures made with it) never drift from the program.
#include "tools/sample_plan.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

namespace rw {
namespace {

// The source tree's docs/, found from this file's own path.
std::filesystem::path DocsDir() {
  return std::filesystem::path(__FILE__).parent_path().parent_path().parent_path() / "docs";
}

TEST(SamplePlan, TheCheckedInPlanIsWhatTheScriptDrawsToday) {
  const sample::SampleRun run = sample::RunSample();
  ASSERT_EQ(run.fault, "");

  std::ifstream in(DocsDir() / sample::kPlanFile, std::ios::binary);
  ASSERT_TRUE(in) << "no " << (DocsDir() / sample::kPlanFile);
  const std::vector<uint8_t> checked_in{std::istreambuf_iterator<char>(in), {}};
  EXPECT_TRUE(run.plan_file == checked_in)
      << "docs/SAMPLE.PLN (" << checked_in.size() << " bytes) is not what the script makes ("
      << run.plan_file.size() << " bytes): run build/default/roomwise_sample_gen docs";
}

}  // namespace
}  // namespace rw
