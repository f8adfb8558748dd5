// The figures: each description drawn step by step as its notation says, the worked
// example of the chair, the rotations' effect on circles, arcs and filled knobs, the print
// transform on every length, colour 0 erasing a figure whole, and the kinds and rotations
// the program never makes.
#include "drawing/figure_drawing.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "drawing/element_drawer.h"
#include "drawing/figure_catalogue.h"
#include "platform/graphics/palette.h"
#include "tests/support/drawing_screen.h"

namespace rw {
namespace {

// The figures in the notation of their drawings (R, M dx dy, L dx dy, E rx ry, A r, C r,
// F rx ry and the colour and style steps in words), the families written out for their
// sizes.
struct Described {
  // Catalogue index, 0 to 20, as FigureName and DrawFigure take it.
  int index;
  // Compared with FigureName exactly, so letter case counts: "sofa" is lower case, "Chair" is not.
  const char* name;
  // Steps parted by semicolons. The split into several strings is only for reading: CallsOf
  // carries the position from one string to the next, and only an R step returns it to the
  // reference point.
  std::vector<const char*> strokes;
};

// Built once, on the first call, and returned by reference. Numbers are plain units at rotation 1
// and scale code 1, where a unit is one pixel, so CallsOf can copy them into the expected calls
// unchanged.
const std::vector<Described>& Descriptions() {
  static const std::vector<Described> d = {
      {0,
       "sofa",
       {"R; M -34 16; L 0 -26; L 6 -6; L 56 0; L 6 6; L 0 26",
        "R; M -28 16; L 0 -23; L 3 -3; L 50 0; L 3 3; L 0 23; L 6 0; M -68 0; L 6 0",
        "R; M 0 -8; L 0 20", "R; M 0 12; L -3 3; L -21 0; L -3 -3",
        "R; M 0 12; L 3 3; L 21 0; L 3 -3"}},
      {1,
       "Love Seat",
       {"R; M -24 15; L 0 -24; L 6 -6; L 36 0; L 6 6; L 0 24",
        "R; M -18 15; L 0 -21; L 3 -3; L 30 0; L 3 3; L 0 21; L 6 0; M -48 0; L 6 0",
        "R; M 0 -7; L 0 18", "R; M 0 11; L -3 3; L -11 0; L -3 -3",
        "R; M 0 11; L 3 3; L 11 0; L 3 -3"}},
      {2,
       "Dining set",
       {"R; M -7 -25; L 14 0; L 0 2; L -14 0; L 0 -2; M 0 48; L 14 0; L 0 2; L -14 0; L 0 -2",
        "R; M -37 -8; L 0 16; L 2 0; L 0 -16; L -2 0; M 72 0; L 0 16; L 2 0; L 0 -16; L -2 0",
        "R; E 30 20"}},
      {3,
       "Chair",
       {"R; M -12 -15; L 24 0; L 0 6; L -24 0; L 0 -6",
        "R; M -12 -13; L -4 0; L -2 2; L 0 26; L 6 0; L 0 -24",
        "R; M 12 -13; L 4 0; L 2 2; L 0 26; L -6 0; L 0 -24",
        "R; M 11 9; L -3 3; L -17 0; L -3 -3"}},
      {4, "Coffee table", {"R; E 22 11; E 21 10"}},
      {5,
       "TV",
       {"R; M -15 -10; L 30 0; L 0 20; L -15 0; M 0 -31; A 34; M 0 31; L -15 0; L 0 -20",
        "R; M -2 -1; L -8 -4; F 2 1", "R; M 2 -1; L 8 -4; F 2 1"}},
      {6,
       "Wood Stove",
       {"R; M -18 -12; L 36 0; L 0 24; L -36 0; L 0 -24; M 0 20; L 36 0", "R; M 0 -3; C 6; C 5"}},
      {7,
       "Bath Tub",
       {"R; M -25 -14; L 50 0; L 0 28; L -50 0; L 0 -28",
        "R; M -17 -10; L 34 0; L 4 4; L 0 12; L -4 4; L -34 0; L -4 -4; L 0 -12; L 4 -4; M 4 10; "
        "C 2"}},
      {8,
       "Shower",
       {"R; M -18 -18; L 36 0; L 0 36; L -36 0; L 0 -36",
        "R; M -16 -16; L 32 0; L 0 32; L -32 0; L 0 -32; L 32 32; M -32 0; L 32 -32",
        "R; E 3 3; M -1 -16; L 0 6; L 2 0; L 0 -6; M -1 6; E 2 2; M -8 -4; C 2; M 16 0; C 2"}},
      {9,
       "Commode",
       {"R; M 15 -12; L 0 24; L -9 0; L 0 -20; L -2 0; L 0 -2; L 2 0; L 0 2; L 0 -4; L 9 0",
        "R; M -5 0; E 11 8; E 9 6"}},
      {10,
       "Bath Sink",
       {"R; E 8 6; C 1; M -10 -8; L 20 0; L 0 16; L -20 0; L 0 -16; M 5 1; F 1 1; M 10 0; F 1 1; "
        "M -3 1; L -1 3; L -2 0; L -1 -3; set colour 0; L 4 0; set the drawing colour"}},
      {11,
       "Wash & Dry",
       {"R; M -28 -13; L 56 0; L 0 26; L -56 0; L 0 -26; M 0 2; L 56 0; M 0 4; L -56 0",
        "R; M 0 -13; L 0 26; M -6 -4; L -16 0; L 0 -10; L 16 0; L 0 10; M 18 4; L 0 2; L 6 0; "
        "L 0 -2"}},
      {12,
       "Desk",
       {"note the colour",
        "R; M -24 -13; L 48 0; L 0 24; L -48 0; L 0 -24; M 1 24; L 0 2; L 14 0; L 0 -2; M 32 0; "
        "L 0 2; L -14 0; L 0 -2; M -1 4; L -16 0; L 0 2; L 16 0; L 0 -2",
        "R; M -22 -15; L 0 4; L -5 7; L 0 6; L 8 0; M 0 -18; A 20; M 0 18; L 8 0; L 0 -6; L -5 -7; "
        "L 0 -4; L -6 0",
        "R; M -22 -13; set colour 0; L 6 0", "R; M -24 -7; L 0 10; set the colour noted",
        "R; M -11 3; L 18 0; L 0 6; L -18 0; L 0 -6; M 2 2; set dotted; L 14 0; M 0 2; L -14 0; "
        "set solid thin",
        "R; M 18 -8; C 1; C 2"}},
      {13,
       "Dresser",
       {"R; M -16 -8; L 32 0; L 0 16; L -32 0; L 0 -16; M 0 14; L 16 0; L 0 2; M 0 -2; L 16 0; "
        "M -8 4; C 1; M -16 0; C 1"}},
      {14,
       "King Size",
       {"set solid fill in colour 0",
        "R; M -37 -42; L 74 0; M 0 84; L -74 0; M 0 -84; M 0 3; L 74 0; L 0 78; L -74 0; L 0 -78; "
        "M 3 0; L 0 18; L 68 0; L 0 -18",
        "R; M -37 -39; F 4 4; M 74 0; F 4 4; M -2 78; F 4 4; M -69 0; F 4 4"}},
      {15,
       "Queen Size",
       {"set solid fill in colour 0",
        "R; M -28 -39; L 56 0; M 0 78; L -56 0; M 0 -78; M 0 3; L 56 0; L 0 72; L -56 0; L 0 -72; "
        "M 3 0; L 0 18; L 50 0; L 0 -18",
        "R; M -28 -36; F 4 4; M 56 0; F 4 4; M -2 72; F 4 4; M -51 0; F 4 4"}},
      {16,
       "Full Size",
       {"set solid fill in colour 0",
        "R; M -24 -39; L 48 0; M 0 78; L -48 0; M 0 -78; M 0 3; L 48 0; L 0 72; L -48 0; L 0 -72; "
        "M 3 0; L 0 18; L 42 0; L 0 -18",
        "R; M -24 -36; F 4 4; M 48 0; F 4 4; M -2 72; F 4 4; M -43 0; F 4 4"}},
      {17,
       "Twin Size",
       {"set solid fill in colour 0",
        "R; M -18 -38; L 36 0; M 0 76; L -36 0; M 0 -76; M 0 3; L 36 0; L 0 70; L -36 0; L 0 -70; "
        "M 3 0; L 0 18; L 30 0; L 0 -18",
        "R; M -18 -35; F 4 4; M 36 0; F 4 4; M -2 70; F 4 4; M -31 0; F 4 4"}},
      {18,
       "Kit Sink",
       {"R; M -16 -11; L 32 0; L 0 22; L -32 0; L 0 -22",
        "R; M -14 -9; L 13 0; L 0 18; L -13 0; L 0 -18",
        "R; M 14 -9; L -13 0; L 0 18; L 13 0; L 0 -18",
        "R; M -8 0; C 2; C 1; M 16 0; C 2; C 1; M 0 -8; E 1 3; M -16 0; E 1 3"}},
      {19,
       "Cook Top",
       {"R; M -15 -11; L 30 0; L 0 22; L -30 0; L 0 -22; M 6 0; L 0 22; M 6 -6; C 1; C 3; M 12 0; "
        "C 1; C 3; M 0 -10; C 1; C 3; M -12 0; C 1; C 3; M -9 0; C 1; M 0 4; C 1; M 0 4; C 1; "
        "M 0 4; C 1"}},
      {20,
       "Refrigerator",
       {"R; M -16 -14; L 32 0; L 0 25; L -32 0; M 32 0; L 0 3; L -32 0; L 0 -28; M 30 28; L 0 2; "
        "L -5 0; L 0 -2"}},
  };
  return d;
}

// The graphics calls a description means at reference point (0, 0), rotation 1, scale
// code 1, drawn in `colour`: the shapes sit on the position the moves and lines reached.
FigureTrace CallsOf(const std::vector<const char*>& strokes, int colour) {
  FigureTrace calls;
  // The position reached so far, relative to the reference point. M and L add to it, R zeroes it,
  // and the shapes leave it where it is.
  int x = 0, y = 0;
  // Shapes are traced with an absolute centre, while moves and lines are traced as offsets. "M 0
  // -3; C 6" therefore gives "MoveRel 0 -3" and then "Circle 0 -3 6".
  auto at = [&](const std::string& call, const std::string& rest) {
    calls.push_back(call + " " + std::to_string(x) + " " + std::to_string(y) + rest);
  };
  for (const char* stroke : strokes) {
    std::stringstream steps(stroke);
    std::string step;
    while (std::getline(steps, step, ';')) {
      // Steps after the first in a string begin with a space, which would break the whole-text
      // comparisons of the worded steps below.
      step.erase(0, step.find_first_not_of(' '));
      std::istringstream in(step);
      std::string op;
      // Zero for numbers a step does not have: "C 6" fills only a. Worded steps fail the number
      // reads and are then told apart by their full text.
      int a = 0, b = 0;
      in >> op >> a >> b;
      const std::string ab = " " + std::to_string(a) + " " + std::to_string(b);
      if (op == "R") {
        x = y = 0;
        calls.push_back("MoveTo 0 0");
      } else if (op == "M" || op == "L") {
        calls.push_back((op == "M" ? "MoveRel" : "LineRel") + ab);
        // After "M -12 -15; L 24 0" the position is (12, -15), where a following shape would be
        // centred.
        x += a, y += b;
      } else if (op == "E") {
        // The trace puts the full sweep, 0 to 360, between the centre and the radii.
        at("Ellipse", " 0 360" + ab);
      } else if (op == "A") {
        // The notation gives only the radius; 250 to 290 degrees are the angles at rotation 1, the
        // one rotation these expected calls cover.
        at("Arc", " 250 290 " + std::to_string(a));
      } else if (op == "C") {
        at("Circle", " " + std::to_string(a));
      } else if (op == "F") {
        at("FillEllipse", ab);
      } else if (step == "set colour 0") {
        calls.push_back("SetColor 0");
      } else if (step == "set the drawing colour") {
        calls.push_back("SetColor " + std::to_string(kDrawingColour));
      } else if (step == "set the colour noted") {
        // Puts back the colour that was current before the figure began, which the caller passes
        // in, not a fixed colour.
        calls.push_back("SetColor " + std::to_string(colour));
      } else if (step == "set dotted") {
        calls.push_back("SetLineStyle 1 0 1");
      } else if (step == "set solid thin") {
        calls.push_back("SetLineStyle 0 0 1");
      } else if (step == "set solid fill in colour 0") {
        calls.push_back("SetFillStyle 1 0");
      } else if (step != "note the colour") {
        // Noting the colour makes no graphics call, so it adds nothing to the expected trace. Any
        // other unmatched text, an empty step included, fails here, so a typing slip in a
        // description cannot pass unnoticed.
        ADD_FAILURE() << "unknown step: " << step;
      }
    }
  }
  return calls;
}

// Collects the calls DrawFigure makes while it really draws on g. Pixels and device state
// therefore carry over between traces taken on the same screen; tests that care set the colour
// first or use a new screen.
FigureTrace Trace(GraphicsDevice& g, int x, int y, int index, int rotation, int scale_code = 1,
                  PrintTransform t = {}) {
  FigureTrace trace;
  DrawFigure(Pen{.gfx = g, .transform = t}, x, y, index, rotation, scale_code, &trace);
  return trace;
}

// The first call of the trace matching a name, with its arguments after the name.
std::string First(const FigureTrace& trace, const std::string& call) {
  for (const std::string& t : trace) {
    // Searching backwards from position 0 can match only at the start, so this is a prefix test:
    // "Ellipse" does not match a "FillEllipse" entry. The added space makes the whole call name
    // match.
    if (t.rfind(call + " ", 0) == 0) return t.substr(call.size() + 1);
  }
  // Differs from any argument list, so a missing call fails the comparison with a readable
  // message.
  return "(none)";
}

TEST(FigureDrawing, EveryFigureFollowsItsDescriptionStepByStep) {
  DrawingScreen s;
  // Stops the test when the catalogue and the descriptions differ in number, so a figure added to
  // the catalogue needs a description here.
  ASSERT_EQ(Descriptions().size(), static_cast<size_t>(kFigureCount));
  for (const Described& d : Descriptions()) {
    // The Desk puts back the colour it found, and the expected calls assume that this is the
    // drawing colour.
    SetColor(s.p.gfx, kDrawingColour);
    EXPECT_EQ(FigureName(d.index), d.name);
    const FigureTrace expected = CallsOf(d.strokes, kDrawingColour);
    const FigureTrace got = Trace(s.p.gfx, 0, 0, d.index, 1);
    EXPECT_EQ(got.size(), expected.size()) << d.name;
    // Goes only as far as the shorter trace, since a difference in length is reported above
    // without ending the test.
    for (size_t k = 0; k < std::min(got.size(), expected.size()); ++k) {
      if (got[k] != expected[k]) {
        ADD_FAILURE() << d.name << ", call " << k << ": " << got[k] << " instead of "
                      << expected[k];
        // One wrong step usually shifts the ones after it, so only the first difference of each
        // figure is reported.
        break;
      }
    }
  }
}

// Each end point is the reference point plus the listed moves. Rotation 1: x 200 - 12 + 24 = 212,
// y 100 - 15 + 6 = 91. Rotation 4 swaps the two offsets, so x is 200 - 15 = 185 and y is 100 - 12
// + 24 = 112. At scale code 2 the -15 becomes -7, giving y 93.
TEST(FigureDrawing, ChairWorkedExample) {
  struct Case {
    int rotation, scale_code;
    std::vector<std::string> first;  // the opening calls
    int end_x, end_y;                // where the first side ends
  };
  const Case cases[] = {
      {1, 1, {"MoveTo 200 100", "MoveRel -12 -15", "LineRel 24 0", "LineRel 0 6"}, 212, 91},
      {4, 1, {"MoveTo 200 100", "MoveRel -15 -12", "LineRel 0 24"}, 185, 112},
      {1, 2, {"MoveTo 200 100", "MoveRel -6 -7", "LineRel 12 0"}, 206, 93},
  };
  for (const Case& c : cases) {
    DrawingScreen s;
    const FigureTrace t = Trace(s.p.gfx, 200, 100, 3, c.rotation, c.scale_code);
    const std::string name =
        "rotation " + std::to_string(c.rotation) + ", scale code " + std::to_string(c.scale_code);
    // Must hold before the opening calls are sliced off below, or the slice would run past the end
    // of the trace.
    ASSERT_GE(t.size(), c.first.size()) << name;
    EXPECT_EQ(FigureTrace(t.begin(), t.begin() + static_cast<long>(c.first.size())), c.first)
        << name;
    // Ties the trace to the screen: the calls listed must also have left ink where they end.
    EXPECT_EQ(s.Pixel(c.end_x, c.end_y), kDrawingColour) << name;
  }
}

// A centre (x, y) goes to (-y, -x) at rotation 2, (-x, -y) at 3 and (y, x) at 4: the knob at -10
// -5 moves to 5 10, 10 5 and -5 -10. The oval's radii trade places at 2 and 4, the knob's stay 2
// 1, and the arc spans 40 degrees throughout, passing through zero at rotation 4 (340 to 20).
TEST(FigureDrawing, RotationsTurnStepsArcsAndOvalsButNotTheKnobs) {
  struct Case {
    int rotation;
    const char* tub_circle;   // Bath Tub's small circle: centre and radius
    const char* tv_arc;       // TV's arc: centre, angles, radius
    const char* tv_knob;      // TV's first filled oval
    const char* dining_oval;  // Dining set's oval
  };
  const Case cases[] = {
      {1, "-13 0 2", "0 -21 250 290 34", "-10 -5 2 1", "0 0 0 360 30 20"},
      {2, "0 13 2", "21 0 158 198 34", "5 10 2 1", "0 0 0 360 20 30"},
      {3, "13 0 2", "0 21 70 110 34", "10 5 2 1", "0 0 0 360 30 20"},
      {4, "0 -13 2", "-21 0 340 20 34", "-5 -10 2 1", "0 0 0 360 20 30"},
  };
  DrawingScreen s;
  for (const Case& c : cases) {
    EXPECT_EQ(First(Trace(s.p.gfx, 0, 0, 7, c.rotation), "Circle"), c.tub_circle)
        << "rotation " << c.rotation;
    const FigureTrace tv = Trace(s.p.gfx, 0, 0, 5, c.rotation);
    EXPECT_EQ(First(tv, "Arc"), c.tv_arc) << "rotation " << c.rotation;
    EXPECT_EQ(First(tv, "FillEllipse"), c.tv_knob) << "rotation " << c.rotation;
    EXPECT_EQ(First(Trace(s.p.gfx, 0, 0, 2, c.rotation), "Ellipse"), c.dining_oval)
        << "rotation " << c.rotation;
  }
}

TEST(FigureDrawing, EveryNumberIsScaledOnItsOwn) {
  struct Case {
    int units, scale_code, pixels;
  };
  // The division drops the fraction toward zero: -7 at scale code 2 gives -3, where flooring would
  // give -4. A length smaller than the scale code becomes 0.
  const Case cases[] = {{-7, 2, -3}, {7, 2, 3}, {2, 3, 0}, {1, 2, 0}, {-1, 39, 0}, {84, 1, 84}};
  for (const Case& c : cases) {
    EXPECT_EQ(ScaleUnits(c.units, c.scale_code), c.pixels)
        << c.units << " units at scale code " << c.scale_code;
  }
  // A description's steps of 1 vanish at scale code 2: the Dining set's bars grow flat.
  DrawingScreen s;
  // Because each step is cut on its own, sums may shift: "M -7 -25; L 14 0" becomes -3 and then 7,
  // so the bar runs from -3 to 4 instead of evenly about the centre.
  const FigureTrace t = Trace(s.p.gfx, 0, 0, 2, 1, 2);
  EXPECT_EQ(t[2], "LineRel 7 0");
  EXPECT_EQ(t[3], "LineRel 0 1");
  EXPECT_EQ(First(t, "Ellipse"), "0 0 0 360 15 10");
}

TEST(FigureDrawing, PrintingConvertsEveryLengthWithThePageFactors) {
  DrawingScreen s;
  // The factors differ, so a length converted with the wrong one shows in the result.
  const PrintTransform paper{.printing = true, .page_factor_x = 2.25, .page_factor_y = 1.875};
  const FigureTrace tv = Trace(s.p.gfx, 100, 100, 5, 1, 1, paper);
  EXPECT_EQ(tv[0], "MoveTo 225 188") << "the reference point goes through the transform";
  EXPECT_EQ(tv[1], "MoveRel -34 -19") << "-15 x 2.25 = -33.75, -10 x 1.875 = -18.75";
  // Cuts out the last two numbers by starting one character before the final space, which works
  // only while the x radius has a single digit.
  EXPECT_EQ(First(tv, "FillEllipse").substr(First(tv, "FillEllipse").rfind(' ') - 1), "5 2")
      << "the knobs' radii: 4.5 rounds to 5, 1.875 to 2";
  // The arc's radius takes the x factor; the y factor would give 63.75, so 64.
  EXPECT_EQ(First(tv, "Arc").substr(First(tv, "Arc").rfind(' ') + 1), "77") << "34 x 2.25 = 76.5";
  const FigureTrace stove = Trace(s.p.gfx, 0, 0, 6, 1, 2, paper);
  // Circles take the x factor too: 3 pixels by the y factor would be 5.625, so 6.
  EXPECT_EQ(First(stove, "Circle").substr(First(stove, "Circle").rfind(' ') + 1), "7")
      << "6 units at scale code 2 are 3 pixels, 6.75 dots";
}

// The TV's and the Bath Sink's knobs fill with the fill style in force, white (colour 15)
// on a fresh screen, so erasing them may leave fill pixels that show as the background.
int VisibleInk(const DrawingScreen& s) {
  int n = 0;
  for (int y = kDrawingArea.y1; y <= kDrawingArea.y2; ++y) {
    for (int x = kDrawingArea.x1; x <= kDrawingArea.x2; ++x) {
      // Compares the colours as shown, not the pixel numbers: a nonzero pixel counts as clear when
      // it looks the same as colour 0 on the drawing background.
      const Rgb c = ShownColour(static_cast<uint8_t>(s.Pixel(x, y)), kDrawingBackground);
      const Rgb b = ShownColour(0, kDrawingBackground);
      // Adds one for each pixel that differs in at least one channel.
      n += c.r != b.r || c.g != b.g || c.b != b.b;
    }
  }
  return n;
}

TEST(FigureDrawing, ColourZeroTakesEveryFigureOffWhole) {
  for (int i = 0; i < kFigureCount; ++i) {
    for (int rotation = 1; rotation <= 4; ++rotation) {
      for (int scale_code : {1, 2}) {
        // A new screen for each combination keeps one figure's leftovers and changed fill style
        // from reaching the next.
        DrawingScreen s;
        GraphicsDevice& g = s.p.gfx;
        const std::string name = std::string(FigureName(i)) + ", rotation " +
                                 std::to_string(rotation) + ", scale code " +
                                 std::to_string(scale_code);
        // DrawFigure is called directly here, without DrawElementWith, so the test sets the
        // device's current colour itself to agree with the pen, here and again before the erase.
        SetColor(g, kDrawingColour);
        DrawFigure(Pen{.gfx = g}, 300, 200, i, rotation, scale_code);
        // Without this, a figure that drew nothing at all would pass the erase check.
        EXPECT_GT(s.Ink(kDrawingArea), 0) << name;
        SetColor(g, 0);
        DrawFigure(Pen{.gfx = g, .colour = 0}, 300, 200, i, rotation, scale_code);
        EXPECT_EQ(VisibleInk(s), 0) << name;
      }
    }
  }
}

// The Desk switches to colour 0 partway and then back to the colour it noted, with more strokes to
// follow. Were it to go back to the drawing colour instead, those strokes would show while the
// figure is being erased. The Bath Sink does set the drawing colour outright, but as its last
// step, with no stroke after it.
TEST(FigureDrawing, DeskDrawnInColourZeroStaysInColourZero) {
  for (int rotation = 1; rotation <= 4; ++rotation) {
    DrawingScreen s;
    SetColor(s.p.gfx, 0);
    DrawFigure(Pen{.gfx = s.p.gfx, .colour = 0}, 300, 200, 12, rotation, HeaderScaleCode(s.p.plan));
    EXPECT_EQ(s.Ink(kDrawingArea), 0) << "rotation " << rotation;
    EXPECT_EQ(GetColor(s.p.gfx), 0) << "rotation " << rotation;
  }
}

TEST(FigureDrawing, KindsTheProgramNeverMakes) {
  DrawingScreen s;
  for (int kind : {155, 156, 200, 255}) {
    ElementRecord e{};
    e.kind = static_cast<uint8_t>(kind);
    // Both corners lie on one point well inside the screen, so a figure drawn by mistake from
    // either corner would leave ink to count.
    e.x1 = e.x2 = 300;
    e.y1 = e.y2 = 200;
    DrawElementWith(Pen{.gfx = s.p.gfx}, e, HeaderScaleCode(s.p.plan));
    EXPECT_EQ(s.Ink(kDrawingArea), 0) << "kind " << kind;
  }
  // The valid indices are 0 to 20; these lie just below, just above and far above, and must make
  // no graphics call at all.
  for (int index : {-1, 21, 41}) {
    EXPECT_TRUE(Trace(s.p.gfx, 0, 0, index, 1).empty()) << "index " << index;
  }
  for (int i = 0; i < kFigureCount; ++i) {
    EXPECT_EQ(Trace(s.p.gfx, 0, 0, i, 0), Trace(s.p.gfx, 0, 0, i, 1))
        << FigureName(i) << ": rotation 0 is drawn as rotation 1";
  }
}

// The redraw draws a figure at (x1, y2) with the rotation of its kind.
TEST(FigureDrawing, ElementDrawerDrawsTheRecordsFigure) {
  DrawingScreen s;
  ElementRecord e{};
  e.kind = FigureKind(7, 2);  // Bath Tub, turned: 28 wide, 50 high
  // The unused y1 and x2 are set far from the used y2 and x1, so a drawer that picked the wrong
  // corner would put the figure elsewhere.
  e.x1 = 300, e.y1 = 0, e.x2 = 0, e.y2 = 200;
  DrawElementWith(Pen{.gfx = s.p.gfx}, e, HeaderScaleCode(s.p.plan));
  // Half of 28 is 14 and half of 50 is 25, so the turned outline passes through x 286, x 314 and y
  // 175. Unturned it would be 50 wide and 28 high, and these points would miss it.
  EXPECT_EQ(s.Pixel(300 - 14, 200), kDrawingColour);
  EXPECT_EQ(s.Pixel(300 + 14, 200), kDrawingColour);
  EXPECT_EQ(s.Pixel(300, 200 - 25), kDrawingColour);
  // The figure's top edge is at y 175, so rows 0 to 150 stay empty unless something is drawn
  // around y1 = 0.
  EXPECT_EQ(s.Ink({0, 0, 639, 150}), 0) << "nothing drawn at y1";
}

}  // namespace
}  // namespace rw
