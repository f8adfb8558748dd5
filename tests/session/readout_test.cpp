// The measured-line read-out: the texts for distances at several scales, and that the
// pane really shows them and leaves the drawing state as it found it.
#include "session/readout.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

#include "drawing/scale.h"
#include "drawing/screen_layout.h"
#include "session/plan_size.h"
#include "tests/support/drawing_screen.h"
#include "tests/support/scenario.h"

namespace rw {
namespace {

using Texts = std::array<std::string, 10>;

Texts Expected(const char* h_ft, const char* h_in, const char* v_ft, const char* v_in) {
  return {" Horiz", h_ft, " ft", h_in, " in", "  Vert", v_ft, " ft", v_in, " in      "};
}

TEST(Readout, TextsForDistances) {
  struct Case {
    const char* name;
    int scale_code, dx, dy;
    Texts want;
  };
  const Case cases[] = {
      {"18 right, 12 up", 1, 18, -12, Expected("  1", "  6", "  1", "  0")},
      {"on the anchor", 1, 0, 0, Expected("  0", "  0", "  0", "  0")},
      {"12 pixels are a foot, not 12 inches", 1, 12, 12, Expected("  1", "  0", "  1", "  0")},
      {"5 pixels at scale 3", 3, 5, 0, Expected("  1", "  3", "  0", "  0")},
      {"143 pixels", 1, 143, 143, Expected(" 11", " 11", " 11", " 11")},
      {"7 pixels at scale 2", 2, 0, 7, Expected("  0", "  0", "  1", "  2")},
      {"left of and above the anchor", 1, -18, -143, Expected("  1", "  6", " 11", " 11")},
      {"under a foot", 1, 11, 1, Expected("  0", " 11", "  0", "  1")},
      {"four-digit feet widen their text", 39, 639, 469, Expected("2076", "  9", "1524", "  3")},
  };
  for (const Case& c : cases) {
    const double f = c.scale_code * kBaseFeetPerPixel;
    EXPECT_EQ(ReadoutTexts(c.dx, c.dy, f, f), c.want) << c.name;
  }
}

TEST(Readout, ShowWritesThePaneAndClearBlanksIt) {
  DrawingScreen s;
  Program& p = s.p;
  p.editor.anchor_x = 100;
  p.editor.anchor_y = 100;
  p.cursor.x = 118;
  p.cursor.y = 88;
  SetColor(p.gfx, 4);  // written in the colour in force, which it leaves as the drawing colour
  ShowReadout(p);

  EXPECT_GT(s.Ink(kReadoutPane), 0);
  EXPECT_EQ(s.Ink(kDrawingArea), 0) << "the read-out draws only in its pane";
  EXPECT_EQ(GetViewSettings(p.gfx), kDrawingArea);
  EXPECT_EQ(GetColor(p.gfx), kDrawingColour);

  // The pane holds exactly the texts written from its left edge, nothing more.
  DrawingScreen ref;
  SetColor(ref.p.gfx, 4);
  SetViewPort(ref.p.gfx, kReadoutPane);
  ClearViewPort(ref.p.gfx);
  SelectPaneFont(ref.p.gfx);
  MoveTo(ref.p.gfx, 0, kPaneTextY);
  for (const std::string& t : Expected("  1", "  6", "  1", "  0")) OutText(ref.p.gfx, t);
  EXPECT_EQ(s.Region(kReadoutPane), ref.Region(kReadoutPane));

  ClearReadout(p);
  EXPECT_EQ(s.Ink(kReadoutPane), 0);
  EXPECT_EQ(GetViewSettings(p.gfx), kDrawingArea);
}

// In the editor: the pane shows the distance while the line is under way and is blank
// once the second L has drawn it.
TEST(Readout, FollowsTheLineUnderWayInTheEditor) {
  DrawingScreen ref;
  SetViewPort(ref.p.gfx, kReadoutPane);
  SelectPaneFont(ref.p.gfx);
  MoveTo(ref.p.gfx, 0, kPaneTextY);
  for (const std::string& t : Expected("  1", "  6", "  0", "  0")) OutText(ref.p.gfx, t);

  Scenario under_way({"+L666"});  // speed 5: three steps of 6 pixels
  under_way.RunEditor();
  const auto& fb = under_way.program().pc.framebuffer;
  for (int y = kReadoutPane.y1; y <= kReadoutPane.y2; ++y) {
    for (int x = kReadoutPane.x1; x <= kReadoutPane.x2; ++x) {
      ASSERT_EQ(fb[y * kScreenWidth + x], ref.Pixel(x, y)) << x << "," << y;
    }
  }

  Scenario finished({"+L666L"});
  finished.RunEditor();
  for (int y = kReadoutPane.y1; y <= kReadoutPane.y2; ++y) {
    for (int x = kReadoutPane.x1; x <= kReadoutPane.x2; ++x) {
      ASSERT_EQ(finished.Pixel(x, y), 0) << x << "," << y;
    }
  }
  EXPECT_EQ(finished.program().plan.records[1].x2, 337);
}

}  // namespace
}  // namespace rw
