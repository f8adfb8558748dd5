// The one element drawer: every kind drawn with the drawing pen and then with the erasing
// pen leaves the drawing area as it found it, and the erase line, whose two pens swap
// colours, draws its stroke back under the erasing pen.
#include "drawing/element_drawer.h"

#include <gtest/gtest.h>

#include "drawing/line_types.h"
#include "tests/support/drawing_screen.h"
#include "tests/support/records.h"

namespace rw {
namespace {

// Gives each record a fresh screen, so the ink left after the second pass answers for that record
// alone. Both passes share the record and the scale code; only the pen's colour differs.
TEST(ElementDrawer, EveryKindComesOffAgainWithTheErasingPen) {
  struct Case {
    const char* name;
    ElementRecord e;
    // False for kinds the drawer passes over: the ink check after the first pass is skipped, while
    // the colour and empty-area checks still run.
    bool draws;
  };
  const Case cases[] = {
      {"thin line", test::MakeRecord(kKindLine, 10, 10, 300, 200, kLineSolidThin), true},
      {"thick line", test::MakeRecord(kKindLine, 10, 200, 300, 10, kLineSolidThick), true},
      {"dotted line", test::MakeRecord(kKindLine, 40, 40, 600, 60, kLineDotted), true},
      {"text", test::MakeRecord(kKindText, 100, 100, 0, 0, 0, "LIVING ROOM 12 x 14"), true},
      {"rectangle", test::MakeRecord(kKindRectangle, 50, 60, 400, 300, kLineSolidThick), true},
      {"oval", test::MakeRecord(kKindOval, 320, 240, 120, 60, kLineDotted), true},
      {"framing", test::MakeRecord(kKindFraming, 50, 60, 400, 80), true},
      {"dimension", test::MakeRecord(kKindDimension, 50, 300, 400, 300), true},
      {"figure", test::MakeRecord(FigureKind(3, 2), 200, 0, 0, 200), true},
      {"circle record (redraw leaves it out)", test::MakeRecord(kKindCircle, 300, 200, 50, 0),
       false},
      {"kind 30", test::MakeRecord(30, 10, 10, 600, 400), false},
  };
  for (const Case& c : cases) {
    DrawingScreen s;
    const Pen drawing{.gfx = s.p.gfx};
    const Pen erasing{.gfx = s.p.gfx, .colour = 0};
    DrawElementWith(drawing, c.e, HeaderScaleCode(s.p.plan));
    if (c.draws) {
      EXPECT_GT(s.Ink(kDrawingArea), 0) << c.name;
    }
    // A drawer that left another colour current would spoil whatever is drawn next; the check is
    // repeated below because the second pen works in colour 0.
    EXPECT_EQ(GetColor(s.p.gfx), kDrawingColour) << c.name << ": the drawing colour is back";
    DrawElementWith(erasing, c.e, HeaderScaleCode(s.p.plan));
    // A strict count of zero suits the figure in the table: index 3, the chair, has no filled oval
    // that could leave fill pixels behind.
    EXPECT_EQ(s.Ink(kDrawingArea), 0) << c.name;
    EXPECT_EQ(GetColor(s.p.gfx), kDrawingColour) << c.name << ": the drawing colour is back";
  }
}

// The wall on row 400 and the text near row 100 do not meet, so taking the text off must bring the
// ink back to the wall's own count.
TEST(ElementDrawer, ErasingPenLeavesOtherElementsOutsideItsStroke) {
  DrawingScreen s;
  const Pen drawing{.gfx = s.p.gfx};
  const ElementRecord wall = test::MakeRecord(kKindLine, 20, 400, 600, 400);
  const ElementRecord text = test::MakeRecord(kKindText, 100, 100, 0, 0, 0, "HALL");
  DrawElementWith(drawing, wall, HeaderScaleCode(s.p.plan));
  const int wall_ink = s.Ink(kDrawingArea);
  DrawElementWith(drawing, text, HeaderScaleCode(s.p.plan));
  DrawElementWith(Pen{.gfx = s.p.gfx, .colour = 0}, text, HeaderScaleCode(s.p.plan));
  EXPECT_EQ(s.Ink(kDrawingArea), wall_ink);
}

// The erase line runs along the wall's row from x 100 to 200, so x 150 lies in the wiped stretch
// and x 50 on wall it must not touch.
TEST(ElementDrawer, EraseLineWipesWithTheDrawingPenAndDrawsBackWithTheErasingPen) {
  DrawingScreen s;
  const ElementRecord wall = test::MakeRecord(kKindLine, 20, 100, 600, 100);
  const ElementRecord erase = test::MakeRecord(kKindEraseLine, 100, 100, 200, 100);
  DrawElementWith(Pen{.gfx = s.p.gfx}, wall, HeaderScaleCode(s.p.plan));
  DrawElementWith(Pen{.gfx = s.p.gfx}, erase, HeaderScaleCode(s.p.plan));
  EXPECT_EQ(s.Pixel(150, 100), 0);
  EXPECT_EQ(s.Pixel(50, 100), kDrawingColour);
  DrawElementWith(Pen{.gfx = s.p.gfx, .colour = 0}, erase, HeaderScaleCode(s.p.plan));
  EXPECT_EQ(s.Pixel(150, 100), kDrawingColour);
}

// The record's corners are (100, 50) and (200, 150), so x 99 and 201 are the first columns outside
// it: a blank one column too wide fails here.
TEST(ElementDrawer, AreaDeletionBlanksOnlyItsPartOfTheArea) {
  DrawingScreen s;
  DrawElementWith(Pen{.gfx = s.p.gfx}, test::MakeRecord(kKindLine, 0, 100, 639, 100),
                  HeaderScaleCode(s.p.plan));
  DrawElementWith(Pen{.gfx = s.p.gfx}, test::MakeRecord(kKindAreaDeletion, 100, 50, 200, 150),
                  HeaderScaleCode(s.p.plan));
  EXPECT_EQ(s.Pixel(150, 100), 0);
  EXPECT_EQ(s.Pixel(99, 100), kDrawingColour);
  EXPECT_EQ(s.Pixel(201, 100), kDrawingColour);
}

TEST(ElementDrawer, PenWithoutPaneLeavesTheLineTypePaneAlone) {
  DrawingScreen s;
  const std::vector<uint8_t> pane = s.Region(kLineTypePane);
  const ElementRecord thick = test::MakeRecord(kKindLine, 10, 10, 300, 200, kLineSolidThick);
  DrawElementWith(Pen{.gfx = s.p.gfx, .paint_line_type_pane = false}, thick,
                  HeaderScaleCode(s.p.plan));
  EXPECT_EQ(s.Region(kLineTypePane), pane);
  // The same record with the default pane setting does repaint the pane; without this half, the
  // check above would pass even for a line that never touches it.
  DrawElementWith(Pen{.gfx = s.p.gfx}, thick, HeaderScaleCode(s.p.plan));
  EXPECT_NE(s.Region(kLineTypePane), pane);
}

TEST(PrintTransform, IdentityOnTheScreenAndRoundedHalvesAwayFromZeroOnPaper) {
  const PrintTransform screen;
  EXPECT_EQ(PageX(screen, 123), 123);
  EXPECT_EQ(PageY(screen, -7), -7);
  const PrintTransform paper{.printing = true, .page_factor_x = 2.25, .page_factor_y = 1.875};
  EXPECT_EQ(PageX(paper, 10), 23);  // 22.5
  EXPECT_EQ(PageY(paper, 10), 19);  // 18.75
  // Tells rounding away from zero from adding a half and flooring: -22.5 must give -23, where the
  // latter gives -22.
  EXPECT_EQ(PageX(paper, -10), -23);
  // 30000 x 2.25 = 67500, past the 16-bit limit, so the result is clamped, not wrapped.
  EXPECT_EQ(PageX(paper, 30000), 32767) << "held at the 16-bit range";
}

}  // namespace
}  // namespace rw
