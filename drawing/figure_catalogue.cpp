// The figure descriptions, one stroke a line, written in the figures' own notation so that
// each can be checked against its drawing at a glance. Every number is scaled on its own
// when drawn, so steps are never merged: at scale codes above 1 that would change the
// result. The seating pair and the four beds come from one description each, with their
// sizes as parameters.
#include "drawing/figure_catalogue.h"

#include <array>

namespace rw {

namespace {

// The notation.
constexpr FigureStep R{StepOp::Reference};
// Offsets run from the point the last move or line reached, with y growing downward, so changing
// one shifts the rest of the stroke up to the next R.
constexpr FigureStep M(int dx, int dy) { return {StepOp::Move, dx, dy}; }
constexpr FigureStep L(int dx, int dy) { return {StepOp::Line, dx, dy}; }
// Takes radii, not full sizes, about the current point and leaves that point where it was, so the
// move after an ellipse starts from its centre. A, C and F work the same way.
constexpr FigureStep E(int rx, int ry) { return {StepOp::Ellipse, rx, ry}; }
constexpr FigureStep A(int r) { return {StepOp::Arc, r}; }
constexpr FigureStep C(int r) { return {StepOp::Circle, r}; }
constexpr FigureStep F(int rx, int ry) { return {StepOp::FillEllipse, rx, ry}; }
constexpr FigureStep SetColour0{StepOp::ColourZero};
constexpr FigureStep SetDrawingColour{StepOp::DrawingColour};
// Has to come before the steps that change the colour, since SetNotedColour can only bring back
// what was noted.
constexpr FigureStep NoteColour{StepOp::NoteColour};
constexpr FigureStep SetNotedColour{StepOp::NotedColour};
constexpr FigureStep SetDotted{StepOp::DottedStyle};
constexpr FigureStep SetSolidThin{StepOp::SolidThinStyle};
constexpr FigureStep SolidFillColour0{StepOp::SolidFillZero};

// clang-format off

// Sofa and love seat; length and depth are even, so the halves are exact.
constexpr auto Seating(int length, int depth) {
  // Traced for the sofa, 68 by 32: the outline starts at (-34, 16), rises to (-34, -10), cuts the
  // corner to (-28, -16), crosses to (28, -16) and comes down to (34, 16). An odd size would
  // truncate in the halves and put the two sides out of balance.
  return std::array{
    R, M(-length / 2, depth / 2), L(0, 6 - depth), L(6, -6), L(length - 12, 0), L(6, 6), L(0, depth - 6),
    R, M(6 - length / 2, depth / 2), L(0, 9 - depth), L(3, -3), L(length - 18, 0), L(3, 3), L(0, depth - 9), L(6, 0), M(-length, 0), L(6, 0),
    R, M(0, 8 - depth / 2), L(0, depth - 12),
    R, M(0, depth / 2 - 4), L(-3, 3), L(13 - length / 2, 0), L(-3, -3),
    R, M(0, depth / 2 - 4), L(3, 3), L(length / 2 - 13, 0), L(3, -3),
  };
}

// The four beds; length and width are even.
constexpr auto Bed(int length, int width) {
  // Traced for 84 by 80: the end lines run from x -37 to 37 at y -42 and 42, and the frame lies 3
  // inside them, at y -39 and 39. The fill is chosen first because the F steps of the last row
  // need it.
  return std::array{
    SolidFillColour0,
    R, M((6 - width) / 2, -length / 2), L(width - 6, 0), M(0, length), L(6 - width, 0), M(0, -length), M(0, 3), L(width - 6, 0), L(0, length - 6), L(6 - width, 0), L(0, 6 - length), M(3, 0), L(0, 18), L(width - 12, 0), L(0, -18),
    R, M((6 - width) / 2, (6 - length) / 2), F(4, 4), M(width - 6, 0), F(4, 4), M(-2, length - 6), F(4, 4), M(11 - width, 0), F(4, 4),
  };
}

// The arrays live at namespace scope because the table below keeps only spans of them.
constexpr auto kSofa = Seating(68, 32);
constexpr auto kLoveSeat = Seating(48, 30);
constexpr auto kKingSize = Bed(84, 80);
constexpr auto kQueenSize = Bed(78, 62);
constexpr auto kFullSize = Bed(78, 54);
constexpr auto kTwinSize = Bed(76, 42);

// Each M after a closed box starts from that box's first corner: 48 down from y -25 gives 23, so
// the lower chair spans 23 to 25 and mirrors the upper one.
constexpr FigureStep kDiningSet[] = {
  R, M(-7, -25), L(14, 0), L(0, 2), L(-14, 0), L(0, -2), M(0, 48), L(14, 0), L(0, 2), L(-14, 0), L(0, -2),
  R, M(-37, -8), L(0, 16), L(2, 0), L(0, -16), L(-2, 0), M(72, 0), L(0, 16), L(2, 0), L(0, -16), L(-2, 0),
  R, E(30, 20),
};

// Each arm ends at y -9, on a lower corner of the back, which spans y -15 to -9.
constexpr FigureStep kChair[] = {
  R, M(-12, -15), L(24, 0), L(0, 6), L(-24, 0), L(0, -6),
  R, M(-12, -13), L(-4, 0), L(-2, 2), L(0, 26), L(6, 0), L(0, -24),
  R, M(12, -13), L(4, 0), L(2, 2), L(0, 26), L(-6, 0), L(0, -24),
  R, M(11, 9), L(-3, 3), L(-17, 0), L(-3, -3),
};

constexpr FigureStep kCoffeeTable[] = {
  R, E(22, 11), E(21, 10),
};

// The arc is centred at (0, -21), and its radius of 34 reaches y 13, 3 beyond the edge at y 10.
// The move of 31 back down returns to the middle of that edge so that the outline can go on.
constexpr FigureStep kTv[] = {
  R, M(-15, -10), L(30, 0), L(0, 20), L(-15, 0), M(0, -31), A(34), M(0, 31), L(-15, 0), L(0, -20),
  R, M(-2, -1), L(-8, -4), F(2, 1),
  R, M(2, -1), L(8, -4), F(2, 1),
};

constexpr FigureStep kWoodStove[] = {
  R, M(-18, -12), L(36, 0), L(0, 24), L(-36, 0), L(0, -24), M(0, 20), L(36, 0),
  R, M(0, -3), C(6), C(5),
};

// The inner outline closes at (-17, -10), so the last move puts the small circle at (-13, 0).
constexpr FigureStep kBathTub[] = {
  R, M(-25, -14), L(50, 0), L(0, 28), L(-50, 0), L(0, -28),
  R, M(-17, -10), L(34, 0), L(4, 4), L(0, 12), L(-4, 4), L(-34, 0), L(-4, -4), L(0, -12), L(4, -4), M(4, 10), C(2),
};

// The inner square closes at its upper left corner (-16, -16), which is where the first diagonal
// has to start.
constexpr FigureStep kShower[] = {
  R, M(-18, -18), L(36, 0), L(0, 36), L(-36, 0), L(0, -36),
  R, M(-16, -16), L(32, 0), L(0, 32), L(-32, 0), L(0, -32), L(32, 32), M(-32, 0), L(32, -32),
  R, E(3, 3), M(-1, -16), L(0, 6), L(2, 0), L(0, -6), M(-1, 6), E(2, 2), M(-8, -4), C(2), M(16, 0), C(2),
};

// The bowl's centre at x -5 and radius of 11 bring its edge to x 6, just touching the tank.
constexpr FigureStep kCommode[] = {
  R, M(15, -12), L(0, 24), L(-9, 0), L(0, -20), L(-2, 0), L(0, -2), L(2, 0), L(0, 2), L(0, -4), L(9, 0),
  R, M(-5, 0), E(11, 8), E(9, 6),
};

// The colour 0 stroke runs from (-2, -6) to (2, -6), across the top of the basin's ellipse, so the
// ellipse must be drawn before it to be cut open there.
constexpr FigureStep kBathSink[] = {
  R, E(8, 6), C(1), M(-10, -8), L(20, 0), L(0, 16), L(-20, 0), L(0, -16), M(5, 1), F(1, 1), M(10, 0), F(1, 1), M(-3, 1), L(-1, 3), L(-2, 0), L(-1, -3), SetColour0, L(4, 0), SetDrawingColour,
};

constexpr FigureStep kWashAndDry[] = {
  R, M(-28, -13), L(56, 0), L(0, 26), L(-56, 0), L(0, -26), M(0, 2), L(56, 0), M(0, 4), L(-56, 0),
  R, M(0, -13), L(0, 26), M(-6, -4), L(-16, 0), L(0, -10), L(16, 0), L(0, 10), M(18, 4), L(0, 2), L(6, 0), L(0, -2),
};

// The desk cuts its gaps in colour 0 and then takes back the colour it started with, so
// drawn in colour 0 it stays entirely in colour 0.
constexpr FigureStep kDesk[] = {
  NoteColour,
  R, M(-24, -13), L(48, 0), L(0, 24), L(-48, 0), L(0, -24), M(1, 24), L(0, 2), L(14, 0), L(0, -2), M(32, 0), L(0, 2), L(-14, 0), L(0, -2), M(-1, 4), L(-16, 0), L(0, 2), L(16, 0), L(0, -2),
  R, M(-22, -15), L(0, 4), L(-5, 7), L(0, 6), L(8, 0), M(0, -18), A(20), M(0, 18), L(8, 0), L(0, -6), L(-5, -7), L(0, -4), L(-6, 0),
  R, M(-22, -13), SetColour0, L(6, 0),
  R, M(-24, -7), L(0, 10), SetNotedColour,
  R, M(-11, 3), L(18, 0), L(0, 6), L(-18, 0), L(0, -6), M(2, 2), SetDotted, L(14, 0), M(0, 2), L(-14, 0), SetSolidThin,
  R, M(18, -8), C(1), C(2),
};

// The front line at y 6 is drawn in two halves, with the divider down to y 8 between them; the
// move of -2 goes back up to finish it.
constexpr FigureStep kDresser[] = {
  R, M(-16, -8), L(32, 0), L(0, 16), L(-32, 0), L(0, -16), M(0, 14), L(16, 0), L(0, 2), M(0, -2), L(16, 0), M(-8, 4), C(1), M(-16, 0), C(1),
};

constexpr FigureStep kKitSink[] = {
  R, M(-16, -11), L(32, 0), L(0, 22), L(-32, 0), L(0, -22),
  R, M(-14, -9), L(13, 0), L(0, 18), L(-13, 0), L(0, -18),
  R, M(14, -9), L(-13, 0), L(0, 18), L(13, 0), L(0, -18),
  R, M(-8, 0), C(2), C(1), M(16, 0), C(2), C(1), M(0, -8), E(1, 3), M(-16, 0), E(1, 3),
};

// After the single R everything hangs on one chain of moves: the burners lie at x -3 and 9, y 5
// and -5, and the four knobs at x -12 from y -5 down to 7.
constexpr FigureStep kCookTop[] = {
  R, M(-15, -11), L(30, 0), L(0, 22), L(-30, 0), L(0, -22), M(6, 0), L(0, 22), M(6, -6), C(1), C(3), M(12, 0), C(1), C(3), M(0, -10), C(1), C(3), M(-12, 0), C(1), C(3), M(-9, 0), C(1), M(0, 4), C(1), M(0, 4), C(1), M(0, 4), C(1),
};

constexpr FigureStep kRefrigerator[] = {
  R, M(-16, -14), L(32, 0), L(0, 25), L(-32, 0), M(32, 0), L(0, 3), L(-32, 0), L(0, -28), M(30, 28), L(0, 2), L(-5, 0), L(0, -2),
};

// clang-format on

// One row a figure, in the picker's order: its name and its steps.
struct FigureRow {
  std::string_view name;
  // A view only: the steps belong to the constant arrays above and last as long as the program.
  std::span<const FigureStep> steps;
};

// A figure's index is its position here, and DrawElementWith derives that index from an element's
// kind. Moving a row or inserting one before others would turn existing elements into different
// figures.
constexpr FigureRow kFigures[] = {
    {"sofa", kSofa},
    {"Love Seat", kLoveSeat},
    {"Dining set", kDiningSet},
    {"Chair", kChair},
    {"Coffee table", kCoffeeTable},
    {"TV", kTv},
    {"Wood Stove", kWoodStove},
    {"Bath Tub", kBathTub},
    {"Shower", kShower},
    {"Commode", kCommode},
    {"Bath Sink", kBathSink},
    {"Wash & Dry", kWashAndDry},
    {"Desk", kDesk},
    {"Dresser", kDresser},
    {"King Size", kKingSize},
    {"Queen Size", kQueenSize},
    {"Full Size", kFullSize},
    {"Twin Size", kTwinSize},
    {"Kit Sink", kKitSink},
    {"Cook Top", kCookTop},
    {"Refrigerator", kRefrigerator},
};
// The range checks below trust kFigureCount, so a row added without raising it stops the build
// instead of being unreachable.
static_assert(std::size(kFigures) == kFigureCount, "kFigureCount counts the rows");

}  // namespace

std::span<const FigureStep> FigureDescription(int figure_index) {
  // DrawElementWith passes on any kind from kKindFigureBase up without an upper limit, so an index
  // past the table can arise; it gets an empty span, which holds no steps.
  if (figure_index < 0 || figure_index >= kFigureCount) return {};
  return kFigures[figure_index].steps;
}

std::string_view FigureName(int figure_index) {
  // The empty view returned here has a null data pointer, so callers should go by its size.
  if (figure_index < 0 || figure_index >= kFigureCount) return {};
  return kFigures[figure_index].name;
}

}  // namespace rw
