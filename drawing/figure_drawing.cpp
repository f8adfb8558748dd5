// The figure drawing: the step interpreter and its rotated primitives. Each number of a
// description is converted on its own (scaled, then through the print transform), so an
// outline of odd-sized steps may miss closing by a pixel at scale codes above 1.
#include "drawing/figure_drawing.h"

#include <cstdlib>
#include <initializer_list>
#include <utility>

#include "drawing/figure_catalogue.h"
#include "plan/plan_store.h"

namespace rw {

int ScaleUnits(int units, int scale_code) {
  // Every number of every figure comes through here, nearly always at scale code 1.
  const int code = SaneScaleCode(scale_code);
  return code == 1 ? units : units / code;
}

namespace {

// One figure being drawn: where it goes and how its numbers are converted.
struct FigureRun {
  GraphicsDevice& g;
  const PrintTransform& t;
  int scale_code;
  int rotation;  // 1 to 4
  FigureTrace* trace;
  int noted_colour = 0;

  int Units(int v) const { return ScaleUnits(v, scale_code); }

  // Only a trace being taken pays for its text.
  void Trace(const char* call, std::initializer_list<int> args) const {
    if (trace != nullptr) [[unlikely]]
      TraceCall(*trace, call, args);
  }
  [[gnu::noinline]] static void TraceCall(FigureTrace& trace, const char* call,
                                          std::initializer_list<int> args) {
    std::string line = call;
    for (const int a : args) line += " " + std::to_string(a);
    trace.push_back(std::move(line));
  }
};

struct Turned {
  int dx, dy;
};

// Rotation 3 is a half turn; 2 and 4 mirror the figure in the two diagonals.
Turned Turn(int dx, int dy, int rotation) {
  switch (rotation) {
    case 2:
      return {-dy, -dx};
    case 3:
      return {-dx, -dy};
    case 4:
      return {dy, dx};
    default:
      return {dx, dy};
  }
}

// Where each rotation's 40-degree arc runs, in degrees: its middle points down, left (at
// 178), up and right.
struct ArcAngles {
  int start, end;
};
ArcAngles ArcFor(int rotation) {
  switch (rotation) {
    case 2:
      return {158, 198};
    case 3:
      return {70, 110};
    case 4:
      return {340, 20};
    default:
      return {250, 290};
  }
}

bool RadiiSwapped(int rotation) { return rotation == 2 || rotation == 4; }

// Rotation 0, which the program never makes, and any other stray value count as 1.
int DrawnRotation(int rotation) { return rotation >= 1 && rotation <= 4 ? rotation : 1; }

void MoveRotated(FigureRun& r, int dx, int dy, int rotation) {
  const Turned d = Turn(r.Units(dx), r.Units(dy), rotation);
  const int px = PageX(r.t, d.dx), py = PageY(r.t, d.dy);
  MoveRel(r.g, px, py);
  r.Trace("MoveRel", {px, py});
}

void LineRotated(FigureRun& r, int dx, int dy, int rotation) {
  const Turned d = Turn(r.Units(dx), r.Units(dy), rotation);
  const int px = PageX(r.t, d.dx), py = PageY(r.t, d.dy);
  LineRel(r.g, px, py);
  r.Trace("LineRel", {px, py});
}

void EllipseRotated(FigureRun& r, int x, int y, int rx, int ry, int rotation) {
  int sx = r.Units(rx), sy = r.Units(ry);
  if (RadiiSwapped(rotation)) std::swap(sx, sy);
  const int px = PageX(r.t, sx), py = PageY(r.t, sy);
  Ellipse(r.g, x, y, 0, 360, px, py);
  r.Trace("Ellipse", {x, y, 0, 360, px, py});
}

void ArcRotated(FigureRun& r, int x, int y, int radius, int rotation) {
  const ArcAngles a = ArcFor(rotation);
  const int pr = PageX(r.t, r.Units(radius));
  Arc(r.g, x, y, a.start, a.end, pr);
  r.Trace("Arc", {x, y, a.start, a.end, pr});
}

void SetRunColour(FigureRun& r, int colour) {
  SetColor(r.g, colour);
  r.Trace("SetColor", {colour});
}

void SetRunLineStyle(FigureRun& r, int style) {
  SetLineStyle(r.g, style, 0, kNormWidth);
  r.Trace("SetLineStyle", {style, 0, kNormWidth});
}

void Interpret(FigureRun& r, int x, int y, const FigureStep& s) {
  GraphicsDevice& g = r.g;
  const int cx = GetX(g), cy = GetY(g);
  switch (s.op) {
    case StepOp::Reference: {
      const int px = PageX(r.t, x), py = PageY(r.t, y);
      MoveTo(g, px, py);
      r.Trace("MoveTo", {px, py});
      break;
    }
    case StepOp::Move:
      MoveRotated(r, s.a, s.b, r.rotation);
      break;
    case StepOp::Line:
      LineRotated(r, s.a, s.b, r.rotation);
      break;
    case StepOp::Ellipse:
      EllipseRotated(r, cx, cy, s.a, s.b, r.rotation);
      break;
    case StepOp::Arc:
      ArcRotated(r, cx, cy, s.a, r.rotation);
      break;
    case StepOp::Circle: {
      const int pr = PageX(r.t, r.Units(s.a));
      Circle(g, cx, cy, pr);
      r.Trace("Circle", {cx, cy, pr});
      break;
    }
    case StepOp::FillEllipse: {
      // Small knobs keep their shape whichever way the figure turns.
      const int px = PageX(r.t, r.Units(s.a)), py = PageY(r.t, r.Units(s.b));
      FillEllipse(g, cx, cy, px, py);
      r.Trace("FillEllipse", {cx, cy, px, py});
      break;
    }
    case StepOp::ColourZero:
      SetRunColour(r, 0);
      break;
    case StepOp::DrawingColour:
      SetRunColour(r, kDrawingColour);
      break;
    case StepOp::NoteColour:
      r.noted_colour = GetColor(g);
      break;
    case StepOp::NotedColour:
      SetRunColour(r, r.noted_colour);
      break;
    case StepOp::DottedStyle:
      SetRunLineStyle(r, kDottedLn);
      break;
    case StepOp::SolidThinStyle:
      SetRunLineStyle(r, kSolidLn);
      break;
    case StepOp::SolidFillZero:
      SetFillStyle(g, kSolidFill, 0);
      r.Trace("SetFillStyle", {kSolidFill, 0});
      break;
  }
}

// Where a figure's steps reach, walked as Interpret draws them on the screen.
struct ExtentWalk {
  int scale_code = 1, rotation = 1;
  int cx = 0, cy = 0;  // the current position
  std::optional<PixelBox> box = std::nullopt;

  void Cover(int x, int y) { box = box ? box->With(x, y) : PixelBox{x, y, x, y}; }
  void CoverAround(int rx, int ry) {
    Cover(cx - std::abs(rx), cy - std::abs(ry));
    Cover(cx + std::abs(rx), cy + std::abs(ry));
  }
  void Step(int x, int y, const FigureStep& s) {
    const int ua = ScaleUnits(s.a, scale_code), ub = ScaleUnits(s.b, scale_code);
    const Turned d = Turn(ua, ub, rotation);
    switch (s.op) {
      case StepOp::Reference:
        cx = x;
        cy = y;
        break;
      case StepOp::Move:
        cx += d.dx;
        cy += d.dy;
        break;
      case StepOp::Line:
        Cover(cx, cy);
        cx += d.dx;
        cy += d.dy;
        Cover(cx, cy);
        break;
      case StepOp::Ellipse:
        if (RadiiSwapped(rotation)) {
          CoverAround(ub, ua);
        } else {
          CoverAround(ua, ub);
        }
        break;
      case StepOp::Arc:
      case StepOp::Circle:
        CoverAround(ua, ua);
        break;
      case StepOp::FillEllipse:
        CoverAround(ua, ub);
        break;
      default:
        break;
    }
  }
};

}  // namespace

std::optional<PixelBox> FigureExtent(int x, int y, int figure_index, int rotation, int scale_code) {
  ExtentWalk walk{.scale_code = scale_code, .rotation = DrawnRotation(rotation)};
  for (const FigureStep& s : FigureDescription(figure_index)) walk.Step(x, y, s);
  return walk.box;
}

void DrawFigure(const Pen& pen, int x, int y, int figure_index, int rotation, int scale_code,
                FigureTrace* trace) {
  FigureRun run{.g = pen.gfx,
                .t = pen.transform,
                .scale_code = scale_code,
                .rotation = DrawnRotation(rotation),
                .trace = trace};
  for (const FigureStep& s : FigureDescription(figure_index)) Interpret(run, x, y, s);
}

}  // namespace rw
