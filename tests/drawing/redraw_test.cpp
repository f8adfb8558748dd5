// The full redraw: store order, the indices it re-establishes, kinds it passes over, the
// scale it reads from the header, and the line type it leaves in force.
#include <gtest/gtest.h>

#include "drawing/element_drawer.h"
#include "drawing/line_types.h"
#include "drawing/screen_layout.h"
#include "session/plan_view.h"
#include "tests/support/drawing_screen.h"
#include "tests/support/records.h"

namespace rw {
namespace {

void Put(PlanStore& s, int slot, uint8_t kind, int x1, int y1, int x2, int y2, int type = 0) {
  s.records[slot] = test::MakeRecord(kind, x1, y1, x2, y2, type);
}

TEST(Redraw, EmptyPlanDrawsNothingAndKeepsIndicesAtOne) {
  DrawingScreen s;
  RedrawPlan(s.p);
  EXPECT_EQ(s.Ink(kDrawingArea), 0);
  EXPECT_EQ(s.p.plan.next_slot, 1);
  EXPECT_EQ(s.p.plan.end_marker_index, 1);
}

TEST(Redraw, FullStoreFindsTheEndMarkerAt701) {
  DrawingScreen s;
  for (int i = 1; i < kMaxElements; ++i) {
    AppendElement(s.p.plan, kKindLine, i % 640, 0, i % 640, 400, "", 0);
  }
  AppendElement(s.p.plan, kKindLine, 0, 450, 639, 450, "", 0);
  s.p.plan.next_slot = 3;  // whatever it was: the redraw sets it
  RedrawPlan(s.p);
  EXPECT_EQ(s.p.plan.next_slot, 700);
  EXPECT_EQ(s.p.plan.end_marker_index, 701);
  EXPECT_EQ(s.Pixel(320, 450), kDrawingColour) << "slot 700 is drawn";
}

// A loaded plan may hold a circle record or kinds 10 to 49 between elements: they draw
// nothing and the walk goes on past them.
TEST(Redraw, PassesOverKindsThatDrawNothing) {
  DrawingScreen s;
  PlanStore& st = s.p.plan;
  Put(st, 1, kKindCircle, 300, 200, 50, 0);
  Put(st, 2, 10, 10, 10, 600, 400);
  Put(st, 3, 30, 10, 10, 600, 400);
  Put(st, 4, 49, 10, 10, 600, 400);
  Put(st, 5, kKindLine, 20, 20, 60, 20);
  Put(st, 6, kKindEndMarker, 0, 0, 0, 0);
  RedrawPlan(s.p);
  EXPECT_EQ(s.Ink(kDrawingArea), 41);
  EXPECT_EQ(s.p.plan.next_slot, 6);
  EXPECT_EQ(s.p.plan.end_marker_index, 6);
}

TEST(Redraw, EndsWithTheCurrentLineTypeNotTheLastElements) {
  DrawingScreen s;
  Program& p = s.p;
  LineTypeSetter(p.gfx, kLineSolidThick);
  const auto thick_pane = s.Region(kLineTypePane);
  p.current_line_type = kLineSolidThick;
  Put(p.plan, 1, kKindLine, 10, 10, 100, 10, kLineDotted);
  Put(p.plan, 2, kKindEndMarker, 0, 0, 0, 0);
  RedrawPlan(p);
  EXPECT_EQ(p.gfx.line_style, kSolidLn);
  EXPECT_EQ(p.gfx.line_thickness, kThickWidth);
  EXPECT_EQ(s.Region(kLineTypePane), thick_pane);
  EXPECT_LT(s.Ink(kDrawingArea), 91) << "the line itself is dotted";
}

// A dimension's label and a figure's size follow the header's scale code; a header out of
// range counts as scale code 1.
TEST(Redraw, ReadsTheScaleFromTheHeader) {
  struct Case {
    uint8_t header_kind;
    int want_code;
  };
  const ElementRecord dimension = test::MakeRecord(kKindDimension, 100, 200, 400, 200);
  const ElementRecord chair = test::MakeRecord(FigureKind(3, 1), 300, 100, 300, 100);
  for (const Case& c : {Case{13, 3}, Case{49, 39}, Case{11, 1}, Case{0, 1}, Case{200, 1}}) {
    DrawingScreen s;
    s.p.plan.records[0].kind = c.header_kind;
    s.p.plan.records[1] = dimension;
    s.p.plan.records[2] = chair;
    Put(s.p.plan, 3, kKindEndMarker, 0, 0, 0, 0);
    RedrawPlan(s.p);
    DrawingScreen want;
    const Pen pen{.gfx = want.p.gfx, .paint_line_type_pane = false};
    DrawElementWith(pen, dimension, c.want_code);
    DrawElementWith(pen, chair, c.want_code);
    EXPECT_EQ(s.Region(kDrawingArea), want.Region(kDrawingArea)) << "header " << int(c.header_kind);
  }
}

// Store order: an area deletion blanks what came before it, not what comes after.
TEST(Redraw, AreaDeletionBlanksOnlyEarlierElements) {
  DrawingScreen s;
  PlanStore& st = s.p.plan;
  Put(st, 1, kKindLine, 0, 100, 200, 100);
  Put(st, 2, kKindAreaDeletion, 50, 50, 150, 150);
  Put(st, 3, kKindLine, 100, 0, 100, 200);
  Put(st, 4, kKindEndMarker, 0, 0, 0, 0);
  RedrawPlan(s.p);
  EXPECT_EQ(s.Pixel(20, 100), kDrawingColour);
  EXPECT_EQ(s.Pixel(70, 100), 0) << "blanked";
  for (int y = 0; y <= 200; ++y) ASSERT_EQ(s.Pixel(100, y), kDrawingColour) << "y=" << y;
  EXPECT_EQ(GetViewSettings(s.p.gfx), kDrawingArea);
}

// An area deletion read from a damaged file blanks at most its part of the drawing area.
TEST(Redraw, AreaDeletionOutsideTheDrawingAreaBlanksNothingElse) {
  struct Case {
    const char* name;
    int x1, y1, x2, y2;
    bool blanks_line;
  };
  const Case cases[] = {
      {"corners reversed", 150, 150, 50, 50, false},
      {"wholly off the area", 700, 10, 900, 40, false},
      {"below the drawing area", 0, 480, 639, 600, false},
      {"reaching past the edges", -100, 90, 32767, 110, true},
  };
  for (const Case& c : cases) {
    DrawingScreen s;
    PlanStore& st = s.p.plan;
    Put(st, 1, kKindLine, 0, 100, 200, 100);
    Put(st, 2, kKindAreaDeletion, c.x1, c.y1, c.x2, c.y2);
    Put(st, 3, kKindEndMarker, 0, 0, 0, 0);
    RedrawPlan(s.p);
    EXPECT_EQ(s.Pixel(20, 100), c.blanks_line ? 0 : kDrawingColour) << c.name;
    EXPECT_EQ(s.Pixel(0, 470), kDrawingColour) << c.name << ": the separator stays";
    EXPECT_EQ(GetViewSettings(s.p.gfx), kDrawingArea) << c.name;
  }
}

}  // namespace
}  // namespace rw
