// The whole program under random keys, from start-up through the menus, the editor,
// every tool, the prompts, the file screen and printer setup, in a directory of good and
// damaged plan files: after every key the plan store's invariants hold, no window is
// left open while the editor waits for a command, and the program ends only with exit
// code 0 or 1. The seeds are fixed, so a finding comes back the same way every time;
// fuzz/keys_fuzz.cpp runs the same driver for as long as one likes.
#include "tests/support/key_fuzz.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>

#include "tests/support/temp_dir.h"

namespace rw {
namespace {

// Each shard runs its seeds one after the other; the shards run side by side.
constexpr int kSeedsPerShard = 6;
constexpr size_t kKeysPerSeed = 4000;

class KeyFuzz : public ::testing::TestWithParam<int> {};

TEST_P(KeyFuzz, NoInvariantBreaksAndEveryEndIsExitCodeZeroOrOne) {
  for (int i = 0; i < kSeedsPerShard; ++i) {
    const uint64_t seed = static_cast<uint64_t>(GetParam()) * kSeedsPerShard + i + 1;
    test::TempCurrentDir dir;
    test::FillFuzzDirectory(dir.path());
    test::PointPrinterPortsAt(dir.path());
    const test::KeyFuzzOutcome out =
        test::RunKeyFuzz(test::KeysFromBytes(test::SeedBytes(seed, kKeysPerSeed)));
    EXPECT_EQ(out.broken, "") << "seed " << seed;
    EXPECT_GT(out.keys, kKeysPerSeed / 2) << "seed " << seed << ": most keys reached the program";
    EXPECT_GT(out.editor_waits, out.keys / 20) << "seed " << seed << ": the editor was reached";
  }
}

// The check the fuzzing relies on finds each way the store can go wrong.
TEST(KeyFuzzChecks, BrokenStoreInvariantFindsEachFault) {
  struct Case {
    const char* name;
    void (*damage)(PlanStore&);
    bool broken;
  };
  const Case cases[] = {
      {"empty plan", [](PlanStore&) {}, false},
      {"header of scale code 39", [](PlanStore& s) { s.records[0].kind = 49; }, false},
      {"header kind 10", [](PlanStore& s) { s.records[0].kind = 10; }, true},
      {"header kind 50", [](PlanStore& s) { s.records[0].kind = 50; }, true},
      {"next slot 0", [](PlanStore& s) { s.next_slot = 0; }, true},
      {"next slot 701", [](PlanStore& s) { s.next_slot = 701; }, true},
      {"no end marker at the next slot", [](PlanStore& s) { s.records[1].kind = kKindLine; }, true},
      {"full store, end marker in slot 701",
       [](PlanStore& s) {
         s.records[kMaxElements].kind = kKindLine;
         s.records[kMaxElements + 1].kind = kKindEndMarker;
         s.next_slot = kMaxElements;
       },
       false},
      {"slot 700 without an end marker after it",
       [](PlanStore& s) {
         s.records[kMaxElements].kind = kKindLine;
         s.next_slot = kMaxElements;
       },
       true},
  };
  for (const Case& c : cases) {
    auto store = std::make_unique<PlanStore>();
    ClearPlan(*store, 1);
    c.damage(*store);
    EXPECT_EQ(!test::BrokenStoreInvariant(*store).empty(), c.broken) << c.name;
  }
}

INSTANTIATE_TEST_SUITE_P(Seeds, KeyFuzz, ::testing::Range(0, 16));

}  // namespace
}  // namespace rw
