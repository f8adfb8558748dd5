// The printer redraw: a plan drawn onto a printer page of each driver and read back from
// what the driver wrote: corners through the page factors, line types as dot widths,
// erasing and area deletion taking ink away, text fitted to the page, figures solid thin.
#include "drawing/printer_redraw.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "drawing/line_types.h"
#include "drawing/screen_layout.h"
#include "tests/support/printed_page.h"

namespace rw {
namespace {

// A printer driver, the graphics mode to open it in, and the page dots per screen pixel expected
// across and down.
struct Driver {
  const char* name;
  int mode;
  double factor_x, factor_y;
};
// EP9PIN has different factors across and down, so swapping the axes would show there. The figure
// test picks its driver by position, entry 1, so keep the order when adding to the list.
const Driver kDrivers[] = {
    {"HPLJ2", 16, 1.17, 1.17},
    {"HPLJ2", 18, 2.34, 2.34},
    {"EP9PIN", 17, 2.25, 1.875},
    {"EP24PIN", 16, 2.8125, 2.8125},
};

std::string CaseName(const Driver& d) {
  return std::string(d.name) + " mode " + std::to_string(d.mode);
}

// A plan printed on its own device into memory.
struct PaperPlan {
  // The capture is set before InitGraph so that everything the driver writes lands in the string.
  // The device keeps a pointer to this object's own member, so a PaperPlan must not be copied or
  // moved.
  explicit PaperPlan(const Driver& d) : driver(d), t{true, d.factor_x, d.factor_y} {
    ClearPlan(plan, 1);
    g.printer.capture = &printed;
    int number = InstallUserDriver(g, d.name), mode = d.mode;
    InitGraph(g, number, mode, "");
  }
  void Add(uint8_t kind, int x1, int y1, int x2, int y2, int line_type = 0,
           std::string_view text = {}) {
    AppendElement(plan, kind, x1, y1, x2, y2, text, line_type);
  }
  // Closes the device before reading the page back, so it can be called once, and anything to be
  // measured on the device must be measured before it.
  test::PrintedPage Print() {
    PrinterRedraw(g, plan, t);
    CloseGraph(g);
    return test::ReadPrintedPage(printed, driver.name, driver.mode);
  }
  // Expected dots use the same transform the redraw is given, which spares the tests from
  // repeating its rounding.
  int X(int x) const { return PageX(t, x); }
  int Y(int y) const { return PageY(t, y); }

  Driver driver;
  PrintTransform t;
  GraphicsDevice g;
  PlanStore plan;
  std::string printed;
};

// Elements print in the order added, so the erase line and the area deletion each follow the line
// they cut.
TEST(PrinterRedraw, LinesLandOnTheirDotsWithTheirWidths) {
  for (const Driver& d : kDrivers) {
    const std::string name = CaseName(d);
    PaperPlan paper(d);
    paper.Add(kKindLine, 100, 50, 300, 50);
    paper.Add(kKindEraseLine, 150, 50, 200, 50);  // takes a piece of the line above away
    paper.Add(kKindLine, 400, 100, 400, 300, kLineSolidThick);
    paper.Add(kKindLine, 100, 400, 300, 400, kLineDotted);
    paper.Add(kKindLine, 100, 200, 300, 200);
    paper.Add(kKindAreaDeletion, 150, 190, 200, 210);
    const test::PrintedPage page = paper.Print();
    ASSERT_EQ(page.error, "") << name;

    const int y = paper.Y(50);
    EXPECT_TRUE(page.Inked(paper.X(100), y)) << name << ": the line's start";
    EXPECT_TRUE(page.Inked(paper.X(300), y)) << name << ": the line's end";
    EXPECT_FALSE(page.Inked(paper.X(300) + 1, y)) << name << ": and no further";
    EXPECT_FALSE(page.Inked(paper.X(250), y - 1) || page.Inked(paper.X(250), y + 1))
        << name << ": a thin line is one dot";
    EXPECT_FALSE(page.Inked(paper.X(175), y)) << name << ": the erase line removed ink";
    EXPECT_TRUE(page.Inked(paper.X(250), y)) << name << ": beyond it the line stays";

    const int mid = paper.Y(200);
    int across = 0;
    // Counts inked dots in a window of 11 centred on the vertical line; the line at the same
    // height ends at x 300, too far left to be counted.
    for (int x = paper.X(400) - 5; x <= paper.X(400) + 5; ++x) across += page.Inked(x, mid);
    EXPECT_EQ(across, 3) << name << ": type 1 prints 3 dots wide";

    const int dotted = page.Ink(paper.X(100), paper.Y(400), paper.X(300), paper.Y(400));
    EXPECT_GT(dotted, 0) << name;
    // At a factor of 2.34 the line spans about 468 dots, so fewer than about 351 may be inked; a
    // solid line would fail.
    EXPECT_LT(dotted, (paper.X(300) - paper.X(100)) * 3 / 4) << name << ": type 2 has gaps";

    EXPECT_FALSE(page.Inked(paper.X(175), paper.Y(200))) << name << ": the deleted area";
    EXPECT_TRUE(page.Inked(paper.X(250), paper.Y(200))) << name << ": outside it";
    // The whole rectangle is blank, edges included: a deletion prints no outline of its own.
    EXPECT_EQ(page.Ink(paper.X(150), paper.Y(190), paper.X(200), paper.Y(210)), 0) << name;
  }
}

TEST(PrinterRedraw, TextGrowsWithThePageFromItsTransformedPoint) {
  for (const Driver& d : kDrivers) {
    const std::string name = CaseName(d);
    PaperPlan paper(d);
    paper.Add(kKindText, 100, 100, 100, 100, 0, "MM");
    SelectPaneFont(paper.g);
    // Measured while the device is still open, as the unscaled height to compare with.
    const int screen_height = TextHeight(paper.g, "M");
    const test::PrintedPage page = paper.Print();
    ASSERT_EQ(page.error, "") << name;
    // The region is far larger than the page, so the bounds take in all its ink.
    const test::InkBox box = test::InkBounds(page, 0, 0, 100000, 100000);
    ASSERT_FALSE(box.empty()) << name;
    // Left-justified at x1 and centred on y1; as tall as an "M" grown by the factor.
    EXPECT_NEAR(box.x1, paper.X(100), 3) << name;
    EXPECT_NEAR((box.y1 + box.y2) / 2.0, paper.Y(100), 2.5) << name;
    EXPECT_NEAR(box.y2 - box.y1 + 1, std::lround(screen_height * d.factor_y), 3) << name;
    // At 1.17 the growth is lost in the tolerance: an "M" 8 high would become only 9. At 1.875 it
    // would become 15, clearly above 8 + 3, so only the larger factors are checked.
    if (d.factor_y > 1.5) {
      EXPECT_GT(box.y2 - box.y1 + 1, screen_height + 3) << name << ": fitted, not screen size";
    }
  }
}

TEST(PrinterRedraw, AFigureIsDrawnThinAndItsElementStyleComesBack) {
  const Driver& d = kDrivers[1];
  PaperPlan paper(d);
  // The chair at (200, 100): its back from (188, 85) to (212, 85).
  paper.Add(FigureKind(3, 1), 200, 100, 200, 100, kLineSolidThick);
  // Does the steps of Print by hand, because the line thickness has to be read after the redraw
  // and before the device closes.
  const test::PrintedPage page = [&] {
    PrinterRedraw(paper.g, paper.plan, paper.t);
    EXPECT_EQ(paper.g.line_thickness, kThickWidth) << "the element's own type is in force";
    CloseGraph(paper.g);
    return test::ReadPrintedPage(paper.printed, d.name, d.mode);
  }();
  ASSERT_EQ(page.error, "");
  // The back lies 15 above the figure's point, and x 200 is the middle of its span from 188 to
  // 212.
  const int y = paper.Y(85);
  EXPECT_TRUE(page.Inked(paper.X(200), y)) << "the back of the chair";
  EXPECT_FALSE(page.Inked(paper.X(200), y - 1) || page.Inked(paper.X(200), y + 1))
      << "drawn solid thin";
}

}  // namespace
}  // namespace rw
