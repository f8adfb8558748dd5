// Figure insertion from Alt-F to the stored element: TAB turns the figure, Enter stores it
// at the cursor with the current line type, Esc stores nothing, the instruction lines
// come in red, and a figure placed on a plan at scale code 2 is drawn half size.
#include "figures/placement.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>

#include "drawing/line_types.h"
#include "drawing/screen_layout.h"
#include "platform/console/keys.h"
#include "session/plan_view.h"
#include "tests/support/drawing_screen.h"
#include "tests/support/scenario.h"

namespace rw {
namespace {

constexpr int kChair = 3;
// From the picker's start in the empty last cell to the Chair's cell.
constexpr const char* kToChair = "88844";
constexpr int kInstructionRed = 4;

int CountColour(const DrawingScreen& s, const ViewPort& v, int colour) {
  int n = 0;
  for (int y = v.y1; y <= v.y2; ++y) {
    for (int x = v.x1; x <= v.x2; ++x) n += s.Pixel(x, y) == colour;
  }
  return n;
}

TEST(FigurePlacement, TabTurnsTheFigureAndEnterStoresItAtTheCursor) {
  for (int tabs = 0; tabs <= 4; ++tabs) {
    DrawingScreen s({kToChair, key::Enter});
    for (int t = 0; t < tabs; ++t) s.backend.append({key::Tab});
    s.backend.append({key::Enter});
    Program& p = s.p;
    p.cursor = {300, 200, 11};
    p.current_line_type = kLineDotted;
    RestoreStatusPanes(p);
    const auto strip = s.Region(kStatusStrip);
    InsertFigure(p);
    const int rotation = tabs % 4 + 1;
    ASSERT_EQ(p.plan.next_slot, 2) << tabs << " tabs";
    const ElementRecord& e = p.plan.records[1];
    EXPECT_EQ(e.kind, FigureKind(kChair, rotation)) << tabs << " tabs";
    EXPECT_EQ(e.x1, 300);
    EXPECT_EQ(e.x2, 300);
    EXPECT_EQ(e.y1, 200);
    EXPECT_EQ(e.y2, 200);
    EXPECT_EQ(e.text_length, 0);
    EXPECT_EQ(e.line_type, kLineDotted);
    EXPECT_EQ(p.plan.records[2].kind, kKindEndMarker);
    EXPECT_TRUE(p.plan.plan_present);
    EXPECT_TRUE(p.editor.figure_chosen);
    EXPECT_EQ(s.Region(kStatusStrip), strip) << tabs << " tabs: the panes are back";
    EXPECT_EQ(s.backend.keys_left(), 0u);

    // What is on the screen is the stored element, drawn by the redraw.
    DrawingScreen redrawn;
    redrawn.p.plan = p.plan;
    RedrawPlan(redrawn.p);
    EXPECT_EQ(s.Region(kDrawingArea), redrawn.Region(kDrawingArea)) << tabs << " tabs";
  }
}

// The Chair at scale code 2 spans -9 to 9 across and -7 to 8 down, where at full size it
// spans -18 to 18 and -15 to 15.
TEST(FigurePlacement, PlacedAtScaleCodeTwoIsDrawnHalfSize) {
  DrawingScreen s({kToChair, key::Enter, key::Enter});
  Program& p = s.p;
  ClearPlan(p.plan, 2);
  p.cursor = {300, 200, 11};
  InsertFigure(p);
  EXPECT_EQ(p.plan.records[1].kind, FigureKind(kChair, 1));
  EXPECT_EQ(HeaderScaleCode(p.plan), 2);
  int x1 = INT_MAX, y1 = INT_MAX, x2 = INT_MIN, y2 = INT_MIN;
  for (int y = 0; y <= kDrawingArea.y2; ++y) {
    for (int x = 0; x <= kDrawingArea.x2; ++x) {
      if (s.Pixel(x, y) != kDrawingColour) continue;
      x1 = std::min(x1, x), y1 = std::min(y1, y), x2 = std::max(x2, x), y2 = std::max(y2, y);
    }
  }
  EXPECT_EQ(x1, 300 - 9);
  EXPECT_EQ(x2, 300 + 9);
  EXPECT_EQ(y1, 200 - 7);
  EXPECT_EQ(y2, 200 + 8);
}

TEST(FigurePlacement, EscStoresNothingAndThePlanIsDrawnAgain) {
  struct Case {
    const char* name;
    std::initializer_list<ScriptItem> keys;
  };
  const Case cases[] = {
      {"Esc in the picker", {key::Esc}},
      {"Esc in placement", {kToChair, key::Enter, "6", key::Tab, key::Esc}},
  };
  for (const Case& c : cases) {
    DrawingScreen s;
    s.backend.append(c.keys);
    Program& p = s.p;
    p.cursor = {300, 200, 11};
    AppendElement(p.plan, kKindLine, 100, 200, 500, 200, {}, 0);
    RedrawPlan(p);
    const auto before = s.Region(kDrawingArea);
    InsertFigure(p);
    EXPECT_EQ(p.plan.next_slot, 2) << c.name;
    EXPECT_EQ(p.plan.records[2].kind, kKindEndMarker) << c.name;
    EXPECT_EQ(s.Region(kDrawingArea), before) << c.name << ": the wall is whole again";
    EXPECT_TRUE(p.editor.figure_chosen) << c.name << ": set again for the next time";
  }
}

TEST(FigurePlacement, SpaceIsIgnoredInPlacement) {
  DrawingScreen s({" ", kToChair, key::Enter, " ", " ", key::Enter});
  Program& p = s.p;
  p.cursor = {300, 200, 11};
  InsertFigure(p);
  EXPECT_EQ(p.current_line_type, kLineSolidThick) << "the picker's space only";
  EXPECT_EQ(p.plan.records[1].line_type, kLineSolidThick);
  EXPECT_EQ(p.plan.records[1].x1, 300);
}

TEST(FigurePlacement, MovesFollowTheCursorKeys) {
  DrawingScreen s({kToChair, key::Enter, "6", key::Down, "h", key::Tab, key::Enter});
  Program& p = s.p;
  p.cursor = {300, 200, 11};
  InsertFigure(p);
  const ElementRecord& e = p.plan.records[1];
  EXPECT_EQ(e.kind, FigureKind(kChair, 2));
  EXPECT_EQ(e.x1, 312) << "6 steps the speed";
  EXPECT_EQ(e.y1, 200) << "Down and then h (the code of Up) one pixel each";
}

TEST(FigurePlacement, InstructionLinesInRedWhileTheFigureMoves) {
  for (const bool on : {true, false}) {
    DrawingScreen s({kToChair, key::Enter, key::Enter});
    Program& p = s.p;
    p.editor.instructions_on = on;
    p.cursor = {300, 400, 11};
    int red_while_placing = -1;
    s.backend.on_wait([&](const Pc&, size_t n) {
      if (n == 6) red_while_placing = CountColour(s, {0, 20, 639, 180}, kInstructionRed);
    });
    InsertFigure(p);
    if (on) {
      EXPECT_GT(red_while_placing, 0);
    } else {
      EXPECT_EQ(red_while_placing, 0);
    }
    EXPECT_EQ(CountColour(s, kDrawingArea, kInstructionRed), 0) << "instructions " << on;
  }
}

// The pointer carries the figure as it carries the cursor, to whole steps of the speed (12
// pixels here) from where the cursor was; the wheel is + and -, a click is Enter, the
// right button Esc.
TEST(FigurePlacement, ThePointerMovesTheFigureAndAClickStoresIt) {
  struct Case {
    const char* name;
    std::initializer_list<ScriptItem> keys;
    bool stored;
    int x = 0, y = 0;
  };
  const Case cases[] = {
      {"a move, then a click where it went",
       {key::Click(370, 70), key::MoveTo(250, 300), key::Tab, key::Click(250, 300)},
       true,
       252,
       296},
      {"the wheel slows the steps to 6",
       {key::Click(370, 70), key::WheelDown, key::Click(250, 300)},
       true,
       252,
       302},
      {"Shift and PgDn as 3", {key::Click(370, 70), key::ShiftPgDn, key::Enter}, true, 312, 212},
      {"the right button stores nothing", {key::Click(370, 70), key::RightClick(250, 300)}, false},
  };
  for (const Case& c : cases) {
    DrawingScreen s(c.keys);
    Program& p = s.p;
    p.cursor = {300, 200, 11};
    InsertFigure(p);
    EXPECT_EQ(s.backend.keys_left(), 0u) << c.name;
    if (!c.stored) {
      EXPECT_EQ(p.plan.next_slot, 1) << c.name;
      continue;
    }
    ASSERT_EQ(p.plan.next_slot, 2) << c.name;
    const ElementRecord& e = p.plan.records[1];
    EXPECT_EQ(FigureIndex(e.kind), kChair) << c.name;
    EXPECT_EQ(e.x1, c.x) << c.name;
    EXPECT_EQ(e.y1, c.y) << c.name;
  }
}

// Alt-F in the editor: the figure goes where the cursor was.
TEST(FigurePlacement, AltFInTheEditor) {
  Scenario sc({key::AltF, kToChair, key::Enter, key::Tab, key::Enter});
  sc.RunEditor();
  Program& p = sc.program();
  ASSERT_EQ(p.plan.next_slot, 2);
  EXPECT_EQ(p.plan.records[1].kind, FigureKind(kChair, 2));
  EXPECT_EQ(p.plan.records[1].x1, 319);
  EXPECT_EQ(p.plan.records[1].y2, 239);
  EXPECT_EQ(p.cursor.speed, 0) << "the editor's speed, as before";
}

}  // namespace
}  // namespace rw
