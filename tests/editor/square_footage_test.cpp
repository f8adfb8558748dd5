// The square-footage tool driven by keys: the total it keeps and shows, the hatching of
// each area, and how it ends.
#include "editor/square_footage.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "drawing/screen_layout.h"
#include "tests/support/readout_pane.h"
#include "tests/support/scenario.h"
#include "tests/support/tool_scenario.h"

namespace rw {
namespace {

std::vector<uint8_t> TotalPane(double total) {
  return test::LabelledNumberPane(" Total calculated Sq Ft.", total);
}

std::vector<uint8_t> Pane(Scenario& s) { return test::ReadoutPaneOf(s.program().pc.framebuffer); }

int HatchInk(Scenario& s) {
  int n = 0;
  for (int y = 0; y <= kDrawingArea.y2; ++y) {
    for (int x = 0; x <= kDrawingArea.x2; ++x) n += s.Pixel(x, y) == 11;
  }
  return n;
}

const std::string k24Right(24, '6'), k20Down(20, '2'), k24Left(24, '4'), k20Up(20, '8');

// Each script ends inside the tool, so the screen still shows what the tool drew.
TEST(SquareFootage, TotalsAndHatchesEachArea) {
  struct Case {
    const char* name;
    std::initializer_list<ScriptItem> keys;
    double total;
    std::optional<bool> hatched;  // empty: too small to tell under its own label
  };
  const Case cases[] = {
      // 144 by 120 pixels at scale code 1: 12.000024 x 10.00002 = 120.0005, shown 120.00.
      {"144 by 120 pixels", {"[", key::Enter, "+", k24Right, k20Down, key::Enter}, 120.0005, true},
      {"the same by two clicks", {"[", key::Click(319, 239), key::Click(463, 359)}, 120.0005, true},
      {"corners the other way round",
       {"[", "+", k24Right, k20Down, key::Enter, k24Left, k20Up, key::Enter},
       120.0005,
       true},
      {"zero width adds nothing", {"[", key::Enter, "22222", key::Enter}, 0, false},
      {"overlapping areas each count in full",
       {"[", key::Enter, "+", k24Right, k20Down, key::Enter, key::Enter, k24Left, k20Up,
        key::Enter},
       240.001,
       true},
      // Three areas of 0.0069 sq ft: each label reads 0.0, the total still 0.02.
      {"the total is summed unrounded",
       {"[", key::Enter, "3", key::Enter, key::Enter, "3", key::Enter, key::Enter, "3", key::Enter},
       3 * 0.0833335 * 0.0833335,
       std::nullopt},
  };
  for (const Case& c : cases) {
    Scenario s(c.keys);
    s.RunEditor();
    ASSERT_TRUE(s.script_ended) << c.name;
    EXPECT_EQ(Pane(s), TotalPane(c.total)) << c.name;
    if (c.hatched) {
      EXPECT_EQ(HatchInk(s) > 0, *c.hatched) << c.name;
    }
    EXPECT_EQ(s.program().plan.next_slot, 1) << c.name << ": nothing is stored";
  }
}

TEST(SquareFootage, EscEndsWithThePlanRedrawn) {
  struct Case {
    const char* name;
    std::initializer_list<ScriptItem> keys;
    bool total_shown;
  };
  const Case cases[] = {
      {"Esc before any area leaves the 0.00 total", {"[", key::Esc}, true},
      {"Esc after an area leaves its total",
       {"[", key::Enter, "+", k24Right, k20Down, key::Enter, key::Esc},
       true},
      {"Esc in the second step clears the read-out",
       {"[", key::Enter, "+", k24Right, key::Esc},
       false},
  };
  for (const Case& c : cases) {
    Scenario s(c.keys);
    s.RunEditor();
    ASSERT_TRUE(s.script_ended) << c.name;
    EXPECT_EQ(HatchInk(s), 0) << c.name << ": the hatching is gone with the redraw";
    const std::vector<uint8_t> pane = Pane(s);
    const bool blank = std::all_of(pane.begin(), pane.end(), [](uint8_t v) { return v == 0; });
    EXPECT_EQ(!blank, c.total_shown) << c.name;
  }
}

// Ins once an area is measured: the total as the pane writes it, a text at the cursor
// that stays after the tool, drawn as the redraw draws texts; before that, a beep.
TEST(SquareFootage, InsLeavesTheTotalAsARoomLabel) {
  struct Case {
    const char* name;
    std::initializer_list<ScriptItem> keys;
    const char* label;  // null: none
    int x, y;
  };
  // 168 by 144 pixels at scale code 1: 14.000028 x 12.000024 = 168.0007.
  const std::string k168Right(28, '6'), k144Down(24, '2');
  const Case cases[] = {
      {"after one room",
       {"[", key::Enter, "+", k168Right, k144Down, key::Enter, "7", key::Ins, key::Esc},
       "168.00 Sq Ft",
       481,
       377},
      {"after two rooms, the running total",
       {"[", key::Enter, "+", k168Right, k144Down, key::Enter, key::Enter, k24Left, k20Up,
        key::Enter, key::Ins, key::Esc},
       "288.00 Sq Ft",
       343,
       263},
      {"before any room: nothing", {"[", key::Ins, key::Esc}, nullptr, 0, 0},
      {"R is not Ins",
       {"[", key::Enter, "+", k24Right, k20Down, key::Enter, "R", key::Esc},
       nullptr,
       0,
       0},
  };
  for (const Case& c : cases) {
    Scenario s(c.keys);
    s.RunEditor();
    ASSERT_TRUE(s.script_ended) << c.name;
    Program& p = s.program();
    if (c.label == nullptr) {
      EXPECT_EQ(p.plan.next_slot, 1) << c.name;
      continue;
    }
    ASSERT_EQ(p.plan.next_slot, 2) << c.name;
    const ElementRecord& t = p.plan.records[1];
    EXPECT_EQ(t.kind, kKindText) << c.name;
    EXPECT_EQ(t.Text(), c.label) << c.name;
    EXPECT_EQ(t.x1, c.x) << c.name;
    EXPECT_EQ(t.y1, c.y) << c.name;
    SelectPaneFont(p.gfx);
    EXPECT_EQ(t.x2, c.x + TextWidth(p.gfx, c.label) + TextWidth(p.gfx, "M")) << c.name;
    EXPECT_EQ(p.cursor.x, c.x) << c.name << ": the cursor stays";
    EXPECT_TRUE(ShownAsRedrawn(p)) << c.name;
  }
  Scenario s({"[", key::Ins});
  s.RunEditor();
  EXPECT_EQ(s.backend().tones().size(), 1u) << "Ins before any room beeps";
}

}  // namespace
}  // namespace rw
