// Undo of the last element: each kind leaves no trace, an erase line comes back whole, an
// area deletion gives back what it blanked, and a full store gives up slot 700.
#include "editor/undo.h"

#include <gtest/gtest.h>

#include <string>

#include "drawing/line_types.h"
#include "drawing/screen_layout.h"
#include "editor/lines.h"
#include "plan/plan_file.h"
#include "session/cursor.h"
#include "session/plan_view.h"
#include "tests/support/drawing_screen.h"
#include "tests/support/scenario.h"
#include "tests/support/tool_scenario.h"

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

// Redo puts back what undo took, whole: the plan saved after undo and redo is the file
// saved before the undo, byte for byte, and the screen shows what a full redraw shows.
TEST(Redo, EachKindComesBackExactly) {
  struct Case {
    const char* name;
    std::initializer_list<ScriptItem> make;  // the elements, the undone ones last
    std::initializer_list<ScriptItem> undo_redo;
  };
  const Case cases[] = {
      {"line", {"+L666L"}, {key::AltU, key::CtrlY}},
      {"erase line across a line", {"+L6666L", "44E66E"}, {key::AltU, key::CtrlY}},
      {"text", {key::Ins, "KITCHEN 12 X 14", key::Enter}, {key::AltU, key::CtrlY}},
      {"thick rectangle", {" +", key::AltR, key::Enter, "3333", "R"}, {key::AltU, key::CtrlY}},
      {"framing", {"+", key::AltR, key::Enter, "3333333333", "F"}, {key::AltU, key::CtrlY}},
      {"dotted oval", {"  +", key::AltC, key::Enter, "3336", key::Enter}, {key::AltU, key::CtrlY}},
      {"area deletion across a line",
       {"+L66666L", "4447", key::Del, "33", key::Enter},
       {key::AltU, key::CtrlY}},
      {"dimension", {"+", key::AltD, key::Enter, "6666", key::Enter}, {key::AltU, key::CtrlY}},
      {"figure", {key::AltF, "88844", key::Enter, key::Tab, key::Enter}, {key::AltU, key::CtrlY}},
      {"three undone, three redone, in order",
       {"+L666L", key::Ins, "HALL", key::Enter, key::AltR, key::Enter, "33", "R"},
       {key::AltU, key::AltU, key::AltU, key::CtrlY, key::CtrlY, key::CtrlY}},
      {"Ctrl-Z undoes as Alt-U; redo past what was undone does nothing",
       {"+L666L", "L222L"},
       {key::CtrlZ, key::CtrlY, key::CtrlY, key::CtrlY}},
  };
  for (const Case& c : cases) {
    Scenario s(c.make);
    s.backend().append({key::AltS, "BEFORE", key::Enter});
    s.backend().append(c.undo_redo);
    s.RunEditor();
    ASSERT_TRUE(s.script_ended) << c.name;
    Program& p = s.program();
    EXPECT_TRUE(ShownAsRedrawn(p)) << c.name << ": drawn as the redraw draws it";
    ASSERT_TRUE(WritePlanFile(p.dos, "AFTER.PLN", p.plan)) << c.name;
    EXPECT_EQ(s.dir().read("AFTER.PLN"), s.dir().read("BEFORE.PLN")) << c.name;
    EXPECT_TRUE(p.plan.undone.empty()) << c.name;
  }
}

// What can be redone is forgotten once the plan is no longer the one undo left: a new
// element, a new or abandoned plan, a deletion in the review.
TEST(Redo, NothingComesBackAfterTheyChangeThePlan) {
  struct Case {
    const char* name;
    std::initializer_list<ScriptItem> keys;
    int want_next_slot;
  };
  const Case cases[] = {
      {"undo, redo", {"+L666L", "L222L", key::AltU, key::CtrlY}, 3},
      {"a new line", {"+L666L", "L222L", key::AltU, "L4L", key::CtrlY}, 3},
      {"a new figure",
       {"+L666L", key::AltU, key::AltF, "88844", key::Enter, key::Enter, key::CtrlY},
       2},
      {"abandoned", {"+L666L", key::AltU, key::AltA, "A", key::Esc, key::CtrlY}, 1},
      {"a deletion in the review",
       {"+L666L", "L222L", "L444L", key::AltU, key::CtrlF10, "e", key::WaitForPrompt, key::Del,
        key::WaitForPrompt, key::Esc, key::CtrlY},
       2},
      {"undo on an empty plan keeps nothing", {key::AltU, key::CtrlY}, 1},
  };
  for (const Case& c : cases) {
    Scenario s(c.keys);
    s.RunEditor();
    ASSERT_TRUE(s.script_ended) << c.name;
    EXPECT_EQ(s.program().plan.next_slot, c.want_next_slot) << c.name;
    EXPECT_TRUE(s.program().plan.undone.empty()) << c.name;
  }
}

}  // namespace
}  // namespace rw
