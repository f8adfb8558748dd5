// Undo of the last element: each kind leaves no trace, an erase line comes back whole, an
// area deletion gives back what it blanked, and a full store gives up slot 700.
#include "editor/undo.h"

#include <gtest/gtest.h>

#include <string>

#include "drawing/line_types.h"
#include "drawing/screen_layout.h"
#include "editor/lines.h"
#include "session/plan_view.h"
#include "tests/support/drawing_screen.h"
#include "tests/support/scenario.h"

namespace rw {
namespace {

// Appends an element and draws it as the redraw would.
void Make(Program& p, uint8_t kind, int x1, int y1, int x2, int y2, int type = 0,
          std::string_view text = {}) {
  const int slot = p.plan.next_slot;
  AppendElement(p.plan, kind, x1, y1, x2, y2, text, type);
  DrawElement(p.gfx, p.plan, slot);
  LineTypeSetter(p.gfx, p.current_line_type);
}

TEST(Undo, EachKindLeavesNoTrace) {
  struct Case {
    const char* name;
    uint8_t kind;
    int x1, y1, x2, y2, type;
    const char* text;
  };
  const Case cases[] = {
      {"thin line", kKindLine, 10, 10, 300, 200, 0, ""},
      {"thick line", kKindLine, 10, 10, 300, 200, 1, ""},
      {"dotted line", kKindLine, 10, 10, 300, 200, 2, ""},
      {"text", kKindText, 100, 100, 0, 100, 0, "KITCHEN 12 X 14"},
      {"thick rectangle", kKindRectangle, 50, 60, 250, 160, 1, ""},
      {"dotted oval", kKindOval, 300, 200, 80, 40, 2, ""},
      {"framing", kKindFraming, 50, 60, 250, 160, 0, ""},
      {"dimension", kKindDimension, 50, 60, 250, 60, 2, ""},
      {"figure", FigureKind(3, 2), 200, 200, 200, 200, 0, ""},
  };
  for (const Case& c : cases) {
    DrawingScreen s;
    Program& p = s.p;
    p.current_line_type = kLineDotted;
    LineTypeSetter(p.gfx, kLineDotted);
    const auto pane = s.Region(kLineTypePane);
    Make(p, c.kind, c.x1, c.y1, c.x2, c.y2, c.type, c.text);
    if (c.kind <= kKindFraming || c.kind == kKindDimension) {
      EXPECT_GT(s.Ink(kDrawingArea), 0) << c.name;
    }
    UndoLastElement(p);
    EXPECT_EQ(s.Ink(kDrawingArea), 0) << c.name;
    EXPECT_EQ(p.plan.next_slot, 1) << c.name;
    EXPECT_EQ(p.plan.records[1].kind, kKindEndMarker) << c.name;
    EXPECT_EQ(GetColor(p.gfx), kDrawingColour) << c.name;
    EXPECT_EQ(p.gfx.line_style, kDottedLn) << c.name;
    EXPECT_EQ(s.Region(kLineTypePane), pane) << c.name;
  }
}

// No command makes a circle record, but a loaded plan may end with one.
TEST(Undo, CircleRecordIsWipedAsACircle) {
  DrawingScreen s;
  AppendElement(s.p.plan, kKindCircle, 300, 200, 60, 0, "", 0);
  Circle(s.p.gfx, 300, 200, 60);
  ASSERT_GT(s.Ink(kDrawingArea), 0);
  UndoLastElement(s.p);
  EXPECT_EQ(s.Ink(kDrawingArea), 0);
  EXPECT_EQ(s.p.plan.next_slot, 1);
}

// A text just typed stands one "M" per character and has not been redrawn yet.
TEST(Undo, TextJustTypedLeavesNoTrace) {
  DrawingScreen s({"WALL IIII", key::Enter});
  s.p.cursor = {100, 100, 0};
  TextEntry(s.p);
  ASSERT_GT(s.Ink(kDrawingArea), 0);
  UndoLastElement(s.p);
  EXPECT_EQ(s.Ink(kDrawingArea), 0);
}

TEST(Undo, EraseLineComesBackAlongItsWholeLength) {
  DrawingScreen s;
  Program& p = s.p;
  Line(p.gfx, 100, 50, 100, 150);  // crosses the erase line's middle only
  AddEraseLine(p, 50, 100, 250, 100);
  UndoLastElement(p);
  for (int x = 50; x <= 250; ++x) ASSERT_EQ(s.Pixel(x, 100), kDrawingColour) << "x=" << x;
  EXPECT_EQ(p.plan.next_slot, 1);
}

TEST(Undo, EmptyPlanChangesNothing) {
  DrawingScreen s;
  Line(s.p.gfx, 0, 0, 100, 100);
  const auto before = s.Region(kDrawingArea);
  UndoLastElement(s.p);
  EXPECT_EQ(s.Region(kDrawingArea), before);
  EXPECT_EQ(s.p.plan.next_slot, 1);
  EXPECT_EQ(s.p.plan.records[0].kind, 11);
  EXPECT_EQ(s.p.plan.records[1].kind, kKindEndMarker);
}

TEST(Undo, TakesTheElementsBackOneByOne) {
  DrawingScreen s;
  Program& p = s.p;
  AddLine(p, 10, 10, 200, 10);
  AddLine(p, 10, 30, 200, 30);
  UndoLastElement(p);
  EXPECT_EQ(p.plan.next_slot, 2);
  EXPECT_EQ(s.Pixel(100, 30), 0);
  EXPECT_EQ(s.Pixel(100, 10), kDrawingColour);
  UndoLastElement(p);
  EXPECT_EQ(p.plan.next_slot, 1);
  EXPECT_EQ(s.Ink(kDrawingArea), 0);
}

TEST(Undo, AreaDeletionGivesBackWhatItBlanked) {
  for (bool alone : {false, true}) {
    DrawingScreen s;
    Program& p = s.p;
    if (!alone) {
      AddLine(p, 0, 100, 300, 100);
      AddLine(p, 150, 0, 150, 300);
    }
    const auto before = s.Region(kDrawingArea);
    Make(p, kKindAreaDeletion, 100, 50, 200, 150);
    EXPECT_EQ(s.Pixel(150, 100), 0) << "alone=" << alone;
    UndoLastElement(p);
    EXPECT_EQ(s.Region(kDrawingArea), before) << "alone=" << alone;
    EXPECT_EQ(p.plan.next_slot, alone ? 1 : 3) << "alone=" << alone;
    EXPECT_EQ(p.plan.records[p.plan.next_slot].kind, kKindEndMarker) << "alone=" << alone;
    EXPECT_EQ(GetViewSettings(p.gfx), kDrawingArea) << "alone=" << alone;
  }
}

// At a full store the element made last sits in slot 700 itself: undo takes that one,
// so the screen and the plan agree.
TEST(Undo, FullStoreTakesSlot700) {
  DrawingScreen s;
  Program& p = s.p;
  for (int i = 1; i < kMaxElements; ++i) AppendElement(p.plan, kKindLine, 5, 5, 5, 5, "", 0);
  Make(p, kKindLine, 0, 300, 639, 300);
  ASSERT_EQ(p.plan.next_slot, 700);
  ASSERT_EQ(p.plan.records[700].kind, kKindLine);

  UndoLastElement(p);
  EXPECT_EQ(s.Pixel(320, 300), 0);
  EXPECT_EQ(p.plan.next_slot, 700);
  EXPECT_EQ(p.plan.records[700].kind, kKindEndMarker);
  EXPECT_EQ(p.plan.records[699].kind, kKindLine);

  UndoLastElement(p);
  EXPECT_EQ(p.plan.next_slot, 699);
  EXPECT_EQ(p.plan.records[699].kind, kKindEndMarker);
}

TEST(Undo, AltUInTheEditorTakesBackTheLastLine) {
  struct Case {
    const char* name;
    std::initializer_list<ScriptItem> keys;
    int want_next_slot;
    bool want_first, want_second;
  };
  // Speed 5: the first line runs 319 to 343 on row 239, the second 343 to 367 on row 263.
  const Case cases[] = {
      {"two lines", {"+L6666L", "L2222L"}, 3, true, true},
      {"one undo", {"+L6666L", "L2222L", key::AltU}, 2, true, false},
      {"two undos", {"+L6666L", "L2222L", key::AltU, key::AltU}, 1, false, false},
      {"more undos than elements", {"+L6666L", key::AltU, key::AltU, key::AltU}, 1, false, false},
  };
  for (const Case& c : cases) {
    Scenario s(c.keys);
    s.RunEditor();
    ASSERT_TRUE(s.script_ended) << c.name;
    EXPECT_EQ(s.program().plan.next_slot, c.want_next_slot) << c.name;
    EXPECT_EQ(s.Pixel(325, 239), c.want_first ? kDrawingColour : 0) << c.name;
    EXPECT_EQ(s.Pixel(343, 250), c.want_second ? kDrawingColour : 0) << c.name;
  }
}

}  // namespace
}  // namespace rw
