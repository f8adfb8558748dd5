// Lines and erase lines with their line types, the line-type pane, and text entry: what
// is drawn while typing and what is stored.
#include "editor/lines.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "drawing/line_types.h"
#include "drawing/screen_layout.h"
#include "session/plan_view.h"
#include "tests/support/drawing_screen.h"
#include "tests/support/scenario.h"

namespace rw {
namespace {

// Pixels of colour 1 along a horizontal run, and just above and below it.
struct Stroke {
  int on = 0, above = 0, below = 0;
};
Stroke StrokeAt(const DrawingScreen& s, int x1, int x2, int y) {
  Stroke r;
  for (int x = x1; x <= x2; ++x) {
    r.on += s.Pixel(x, y) == kDrawingColour;
    r.above += s.Pixel(x, y - 1) == kDrawingColour;
    r.below += s.Pixel(x, y + 1) == kDrawingColour;
  }
  return r;
}

TEST(LineTypes, SpaceCyclesThroughThreeAndThePaneFollows) {
  DrawingScreen s;
  const auto thin_pane = s.Region(kLineTypePane);
  EXPECT_GT(s.Ink(kLineTypePane), 0);
  std::vector<std::vector<uint8_t>> panes;
  for (int i = 0; i < 3; ++i) {
    NextLineType(s.p);
    panes.push_back(s.Region(kLineTypePane));
  }
  EXPECT_EQ(s.p.current_line_type, 0);
  EXPECT_EQ(panes[2], thin_pane);
  EXPECT_NE(panes[0], thin_pane) << "thick sample";
  EXPECT_NE(panes[1], thin_pane) << "dotted sample";
  EXPECT_NE(panes[0], panes[1]);
}

TEST(LineTypes, SetterIgnoresUnknownTypes) {
  DrawingScreen s;
  LineTypeSetter(s.p.gfx, kLineSolidThick);
  const auto pane = s.Region(kLineTypePane);
  LineTypeSetter(s.p.gfx, 3);
  LineTypeSetter(s.p.gfx, 255);
  EXPECT_EQ(s.p.gfx.line_thickness, kThickWidth);
  EXPECT_EQ(s.Region(kLineTypePane), pane);
}

// Each line keeps the type it was made with, and a redraw shows it in that type whatever
// the current type is by then.
TEST(Lines, StoredAndRedrawnInTheirOwnType) {
  DrawingScreen s;
  Program& p = s.p;
  for (int t = 0; t < 3; ++t) {
    p.current_line_type = static_cast<uint8_t>(t);
    LineTypeSetter(p.gfx, t);
    AddLine(p, 100, 100 + 20 * t, 300, 100 + 20 * t);
  }
  const auto drawn = s.Region(kDrawingArea);
  for (int t = 0; t < 3; ++t) {
    EXPECT_EQ(p.plan.records[1 + t].kind, kKindLine);
    EXPECT_EQ(p.plan.records[1 + t].line_type, t);
  }
  EXPECT_EQ(p.plan.next_slot, 4);
  EXPECT_TRUE(p.plan.plan_present);

  p.current_line_type = 0;
  LineTypeSetter(p.gfx, 0);
  ClearViewPort(p.gfx);
  RedrawPlan(p);
  EXPECT_EQ(s.Region(kDrawingArea), drawn);

  const Stroke thin = StrokeAt(s, 100, 300, 100);
  const Stroke thick = StrokeAt(s, 100, 300, 120);
  const Stroke dotted = StrokeAt(s, 100, 300, 140);
  EXPECT_EQ(thin.on, 201);
  EXPECT_EQ(thin.above + thin.below, 0);
  EXPECT_EQ(thick.on, 201);
  EXPECT_EQ(thick.above, 201);
  EXPECT_EQ(thick.below, 201);
  EXPECT_GT(dotted.on, 0);
  EXPECT_LT(dotted.on, 201);
}

TEST(Lines, EraseLineWipesWhatIsUnderItAndIsStoredSilently) {
  DrawingScreen s;
  Program& p = s.p;
  Line(p.gfx, 50, 200, 250, 200);
  SetColor(p.gfx, 4);
  AddEraseLine(p, 100, 200, 150, 200);
  EXPECT_EQ(StrokeAt(s, 50, 250, 200).on, 201 - 51);
  EXPECT_EQ(s.Pixel(125, 200), 0);
  EXPECT_EQ(GetColor(p.gfx), 4) << "the colour in force before comes back";
  EXPECT_EQ(p.plan.records[1].kind, kKindEraseLine);
  EXPECT_EQ(p.plan.records[1].x2, 150);
  EXPECT_FALSE(p.plan.plan_present);
}

TEST(TextEntry, TypesCapitalsAndBackspaceWipesTheLastCharacter) {
  DrawingScreen s({"ab", key::Esc, "~", key::Backspace, "c", key::Enter});
  Program& p = s.p;
  p.cursor.x = 100;
  p.cursor.y = 200;
  TextEntry(p);

  const ElementRecord& e = p.plan.records[1];
  EXPECT_EQ(e.kind, kKindText);
  EXPECT_EQ(e.Text(), "AC");
  SelectPaneFont(p.gfx);
  const int m = TextWidth(p.gfx, "M");
  EXPECT_EQ(e.x1, 100);
  EXPECT_EQ(e.y1, 200);
  EXPECT_EQ(e.x2, 100 + TextWidth(p.gfx, "AC") + m);
  EXPECT_EQ(e.y2, 200);
  EXPECT_EQ(p.cursor.x, e.x2);
  EXPECT_EQ(p.cursor.y, 200);
  EXPECT_TRUE(p.plan.plan_present);

  // On the screen: A and C one "M" apart, B wiped out.
  DrawingScreen ref;
  SelectPaneFont(ref.p.gfx);
  OutTextXY(ref.p.gfx, 100, 200, "A");
  OutTextXY(ref.p.gfx, 100 + m, 200, "C");
  EXPECT_EQ(s.Region(kDrawingArea), ref.Region(kDrawingArea));
}

TEST(TextEntry, BackspaceOnEmptyTextAndEnterAtOnce) {
  DrawingScreen s({key::Backspace, key::Backspace, key::Enter});
  s.p.cursor.x = 630;
  s.p.cursor.y = 100;
  TextEntry(s.p);
  SelectPaneFont(s.p.gfx);
  EXPECT_EQ(s.p.plan.records[1].kind, kKindText);
  EXPECT_EQ(s.p.plan.records[1].text_length, 0);
  // The cursor may pass the right edge; the next move right brings it back.
  EXPECT_EQ(s.p.cursor.x, 630 + TextWidth(s.p.gfx, "M"));
  EXPECT_EQ(s.Ink(kDrawingArea), 0);
}

// Past the 71 characters an element holds, typing takes nothing more, so what the screen
// shows is what the plan keeps.
TEST(TextEntry, StopsAtTheLengthAnElementHolds) {
  DrawingScreen s({std::string(80, 'W'), key::Backspace, "Z", key::Enter});
  s.p.cursor.x = 0;
  s.p.cursor.y = 100;
  TextEntry(s.p);
  const ElementRecord& e = s.p.plan.records[1];
  EXPECT_EQ(e.Text(), std::string(70, 'W') + "Z");
  SelectPaneFont(s.p.gfx);
  EXPECT_EQ(e.x2, TextWidth(s.p.gfx, e.Text()) + TextWidth(s.p.gfx, "M"));
}

TEST(TextEntry, InsInTheEditorTypesAtTheCursorAndMovesItOn) {
  Scenario s({"6", key::Ins, "hall", key::Backspace, "ls", key::Enter, key::Ins, key::Enter});
  s.RunEditor();
  ASSERT_TRUE(s.script_ended);
  const Program& p = s.program();
  ASSERT_EQ(p.plan.next_slot, 3);
  const ElementRecord& first = p.plan.records[1];
  EXPECT_EQ(first.kind, kKindText);
  EXPECT_EQ(first.Text(), "HALLS");
  EXPECT_EQ(first.x1, 320);
  EXPECT_EQ(first.y1, 239);
  const ElementRecord& second = p.plan.records[2];
  EXPECT_EQ(second.x1, first.x2) << "the next text starts where the last one ended";
  EXPECT_EQ(second.Text(), "");
  EXPECT_EQ(p.cursor.x, second.x2);
  EXPECT_GT(second.x2, second.x1);
}

// The close button arrives as Alt-X's code, whose scan code is '-': it must end the text
// as Enter does and then ask to leave, never type into it.
TEST(TextEntry, CloseButtonEndsTheTextAndAsksToLeave) {
  Scenario s({key::Ins, "ab", key::Close, "X"});
  s.RunEditor();
  EXPECT_EQ(s.exit_code, 0) << "X at the leave prompt ends the program";
  const Program& p = s.program();
  ASSERT_EQ(p.plan.next_slot, 2);
  EXPECT_EQ(p.plan.records[1].Text(), "AB");
}

}  // namespace
}  // namespace rw
