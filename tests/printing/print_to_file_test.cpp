// A print job where the entry sends printouts to a file: no printer is checked or chosen
// and no calibration offered; the printing-scale menu alone comes first, the plan is
// handed over with the scale chosen, and the editor carries on with the plan drawn.
#include <gtest/gtest.h>

#include <vector>

#include "drawing/screen_layout.h"
#include "platform/console/keys.h"
#include "printing/print_job.h"
#include "tests/support/print_rig.h"
#include "tests/support/scenario.h"

namespace rw {
namespace {

using test::PrintRig;

TEST(PrintToFile, OnlyThePrintingScaleMenuComesBeforeThePlanIsHandedOver) {
  struct Case {
    const char* name;
    std::initializer_list<ScriptItem> keys;
    std::vector<bool> handed_over;  // the scaled-printout flag at each hand-over
  };
  const Case cases[] = {
      {"item 1, the screen's size", {"1"}, {false}},
      {"item 2, scaled", {"2"}, {true}},
      {"Esc", {key::Esc}, {}},
      {"no item 3: the calibration is not offered", {"3", "2"}, {true}},
  };
  for (const Case& c : cases) {
    PrintRig rig(c.keys);
    rig.Add(kKindLine, 100, 50, 300, 50);
    rig.ShowPlan();
    // A printer that is off: a job that checked it would stop to ask.
    rig.UsePorts({{"ROOMWISE_LPT1", (rig.dir.path() / "none" / "lp").string()}});
    std::vector<bool> handed_over;
    rig.p.print.to_file = [&](Program& p) {
      handed_over.push_back(p.print.scaled_printout);
      EXPECT_EQ(p.plan.next_slot, 2) << c.name << ": the plan as drawn";
    };
    ASSERT_TRUE(rig.Run(PrintJob)) << c.name;
    EXPECT_EQ(handed_over, c.handed_over) << c.name;
    EXPECT_TRUE(rig.Saw("Printing Scale:")) << c.name;
    EXPECT_FALSE(rig.Saw(" Adjust the Printing Scale to fit YOUR Printer.")) << c.name;
    EXPECT_FALSE(rig.Saw(" Use The Current Printer Selection?")) << c.name;
    EXPECT_FALSE(rig.p.print.scaled_printout) << c.name;
    EXPECT_EQ(rig.p.pc.display_mode, DisplayMode::Graphics) << c.name;
    EXPECT_EQ(rig.Pixel(200, 50), kDrawingColour) << c.name << ": the plan drawn again";
  }
}

TEST(PrintToFile, AltPInTheEditorHandsThePlanOverAndTheEditorCarriesOn) {
  Scenario s({"L", key::Right, key::Right, "L", key::AltP, "2", "L"});
  std::string printed;
  s.program().gfx.printer.capture = &printed;
  int handed_over = 0;
  s.program().print.to_file = [&](Program&) { ++handed_over; };
  s.RunEditor();
  EXPECT_TRUE(s.script_ended);
  EXPECT_EQ(handed_over, 1);
  EXPECT_TRUE(printed.empty());
  EXPECT_TRUE(s.program().editor.line_anchor_set) << "the editor took the next key";
}

}  // namespace
}  // namespace rw
