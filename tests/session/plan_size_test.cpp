// The plan scale: the one rule for codes out of range, the header kind and the factor, and
// the new-plan size screen's keys, its size line and what it leaves behind.
#include "session/plan_size.h"

#include <gtest/gtest.h>

#include <string>

#include "drawing/scale.h"
#include "drawing/screen_layout.h"
#include "session/cursor.h"
#include "session/plan_view.h"
#include "tests/support/drawing_screen.h"

namespace rw {
namespace {

TEST(Scale, HeaderKeepsTheCodeTamedAndTheFactorFollowsIt) {
  struct Case {
    int code, want_code;
  };
  const Case cases[] = {{1, 1}, {2, 2}, {39, 39}, {0, 1}, {40, 1}, {-5, 1}, {239, 1}};
  for (const Case& c : cases) {
    DrawingScreen s;
    SetHeaderScaleCode(s.p.plan, c.code);
    EXPECT_EQ(HeaderScaleCode(s.p.plan), c.want_code) << "code=" << c.code;
    EXPECT_EQ(s.p.plan.records[0].kind, c.want_code + 10) << "code=" << c.code;
    EXPECT_DOUBLE_EQ(FeetPerPixel(HeaderScaleCode(s.p.plan)), c.want_code * 0.0833335)
        << "code=" << c.code;
  }
}

TEST(Scale, SizeLineIsPlainAtFirstAndPaddedAfterAKey) {
  EXPECT_EQ(SizeLine(1, 53, 39, 0), "53ft   x  39ft");
  EXPECT_EQ(SizeLine(1, 53, 39, 4), "  53ft   x    39ft");
  EXPECT_EQ(SizeLine(3, 53, 39, 4), " 159ft   x   117ft");
  EXPECT_EQ(SizeLine(39, 53, 39, 4), "2067ft   x  1521ft");
}

TEST(SizeScreen, KeysChooseTheScaleCode) {
  struct Case {
    const char* name;
    std::initializer_list<ScriptItem> keys;
    int want_code;
  };
  const std::string forty_plus(40, '+');
  const Case cases[] = {
      {"Esc at once", {key::Esc}, 1},
      {"Enter at once", {key::Enter}, 1},
      {"+ then Enter", {"+", key::Enter}, 2},
      {"+ + then Esc goes back to the default", {"++", key::Esc}, 1},
      {"- at the smallest stays", {"-", key::Enter}, 1},
      {"+ 40 times stops at 39", {forty_plus, key::Enter}, 39},
      {"other keys are ignored", {"+x5", key::Ins, "+-", key::Enter}, 2},
  };
  for (const Case& c : cases) {
    DrawingScreen s(c.keys);
    SetHeaderScaleCode(s.p.plan, 7);  // whatever the last plan had
    NewPlanSizeScreen(s.p);
    EXPECT_EQ(HeaderScaleCode(s.p.plan), c.want_code) << c.name;
    EXPECT_EQ(s.p.plan.records[0].kind, c.want_code + 10) << c.name;
  }
}

TEST(SizeScreen, LeavesAClearedAreaTheSpeedPaneAndTheDrawingColour) {
  DrawingScreen s({"+", key::Enter});
  s.p.cursor.speed = 11;
  NewPlanSizeScreen(s.p);
  EXPECT_EQ(s.Ink(kDrawingArea), 0);
  EXPECT_EQ(GetColor(s.p.gfx), kDrawingColour);

  // The speed pane now speaks of scale code 2.
  DrawingScreen ref;
  SetHeaderScaleCode(ref.p.plan, 2);
  ref.p.cursor.speed = 11;
  ShowSpeedPane(ref.p);
  EXPECT_EQ(s.Region(kSpeedPane), ref.Region(kSpeedPane));
}

// What the screen shows while it waits: its texts in colour 12, and after + + only the
// new size line, padded, with nothing of the earlier ones left over.
TEST(SizeScreen, ShowsItsTextsAndRewritesTheSizeLineCleanly) {
  DrawingScreen s({"++"});
  EXPECT_THROW(NewPlanSizeScreen(s.p), ScriptEnded);

  DrawingScreen ref;
  GraphicsDevice& g = ref.p.gfx;
  SetColor(g, 12);
  SetTextStyle(g, kTriplexFont, kHorizDir, 3);
  SetTextJustify(g, kCentreText, kTopText);
  OutTextXY(g, 319, 70, "SELECT the SIZE of your NEW PLAN");
  OutTextXY(g, 319, 150, "The DEFAULT SIZE is 53' by 39\".");
  OutTextXY(g, 319, 250, " 159ft   x   117ft");
  OutTextXY(g, 319, 330, "Press \"+\" or \"-\" to change the Size.");
  OutTextXY(g, 319, 400, "<Enter> to select Current Size.");
  OutTextXY(g, 319, 420, "<Esc> for Default Size.");
  EXPECT_EQ(s.Region(kDrawingArea), ref.Region(kDrawingArea));
  EXPECT_GT(ref.Ink(ViewPort{0, 250, 639, 270, true}), 0);
}

}  // namespace
}  // namespace rw
