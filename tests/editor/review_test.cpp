// The plan review driven by keys: the operation number through every move, deletions
// and the plan they leave, and keys typed while the picture is drawn.
#include "editor/review.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/readout_pane.h"
#include "tests/support/scenario.h"
#include "tests/support/wait_recorder.h"

namespace rw {
namespace {

std::vector<uint8_t> OperationPane(int n) { return test::LabelledNumberPane(" Operation # ", n); }

// Draws `count` one-pixel lines, each at its own x (the line's x tells which it was).
void DrawDots(Scenario& s, int count) {
  for (int i = 0; i < count; ++i) s.backend().append({"LL6"});
}

// Into the review through the edit prompt, without saving.
void EnterReview(Scenario& s) { s.backend().append({key::CtrlF10, "e"}); }

// Each key is typed at the prompt, not ahead of it.
void Type(Scenario& s, std::initializer_list<KeyEvent> keys) {
  for (const KeyEvent& k : keys) s.backend().append({key::WaitForPrompt, k});
}

std::vector<int> DotsLeft(const Program& p) {
  std::vector<int> xs;
  for (int i = 1; p.plan.records[i].kind != kKindEndMarker; ++i) xs.push_back(p.plan.records[i].x1);
  return xs;
}

TEST(PlanReview, MovesThroughTwelveElements) {
  Scenario s({});
  DrawDots(s, 12);
  EnterReview(s);
  Type(s, {key::PgUp, key::PgUp, key::PgDn, key::PgDn, key::Char('+'), key::Char('-'), key::Home,
           key::Char('-'), key::End});
  test::WaitRecorder waits(s.backend());
  s.RunEditor();
  // The first review wait comes after the 36 keys of the dots, Ctrl-F10 and E.
  const size_t first = 12 * 3 + 2;
  const int want[] = {12, 2, 1, 11, 12, 12, 11, 1, 1, 12};
  for (size_t k = 0; k < std::size(want); ++k) {
    EXPECT_EQ(test::ReadoutPaneOf(waits.after(first + k).frame), OperationPane(want[k]))
        << "after review key " << k << " operation " << want[k];
  }
}

TEST(PlanReview, DeletionsMoveTheRestDown) {
  struct Case {
    const char* name;
    int dots;
    std::initializer_list<KeyEvent> keys;
    std::vector<int> left;
  };
  const Case cases[] = {
      {"operation 3 of 5",
       5,
       {key::Char('-'), key::Char('-'), key::Del, key::Esc},
       {319, 320, 322, 323}},
      {"operation 1", 3, {key::Home, key::Del, key::Esc}, {320, 321}},
      {"the only element", 1, {key::Del, key::Esc}, {}},
      {"Del with no element does nothing", 0, {key::Del, key::Esc}, {}},
      {"letters act as their scan codes",
       5,
       {key::Char('g'), key::Char('S'), key::Esc},
       {320, 321, 322, 323}},
  };
  for (const Case& c : cases) {
    Scenario s({});
    DrawDots(s, c.dots);
    EnterReview(s);
    Type(s, c.keys);
    s.RunEditor();
    ASSERT_TRUE(s.script_ended) << c.name;
    const Program& p = s.program();
    EXPECT_EQ(DotsLeft(p), c.left) << c.name;
    EXPECT_EQ(p.plan.next_slot, static_cast<int>(c.left.size()) + 1)
        << c.name << ": the next slot follows the plan";
  }
}

// A key typed while the picture was drawn is dropped whole, special keys with their scan
// code: a Del typed ahead must not take an element out.
TEST(PlanReview, KeysTypedAheadAreDiscarded) {
  Scenario s({});
  DrawDots(s, 4);
  EnterReview(s);
  s.backend().append({key::Del, "+"});
  Type(s, {key::Esc});
  s.RunEditor();
  ASSERT_TRUE(s.script_ended);
  EXPECT_EQ(DotsLeft(s.program()), (std::vector<int>{319, 320, 321, 322}));
}

}  // namespace
}  // namespace rw
