// The element drawer. Corners pass through the pen's print transform (the identity on the
// screen); framing, dimensions and figures transform their own lengths.
#include "drawing/element_drawer.h"

#include <algorithm>
#include <cmath>

#include "drawing/dimension_drawing.h"
#include "drawing/figure_drawing.h"
#include "drawing/framing.h"
#include "drawing/line_types.h"
#include "drawing/text_fitting.h"

namespace rw {

void SetPenLineType(const Pen& pen, int line_type) {
  if (pen.paint_line_type_pane) {
    LineTypeSetter(pen.gfx, line_type);
  } else {
    SetLineStyleForType(pen.gfx, line_type);
  }
}

int EraseLineColour(const Pen& pen) { return pen.colour == 0 ? kDrawingColour : 0; }

namespace {

// Only the part inside the drawing area (on paper: the page) is blanked. Corners from a
// damaged file that leave nothing there blank nothing: a refused viewport would otherwise
// leave the whole area in force and clear all of it.
void BlankArea(const Pen& pen, int x1, int y1, int x2, int y2) {
  GraphicsDevice& g = pen.gfx;
  const ViewPort area =
      pen.transform.printing ? ViewPort{0, 0, GetMaxX(g), GetMaxY(g), true} : kDrawingArea;
  x1 = std::max(x1, area.x1);
  y1 = std::max(y1, area.y1);
  x2 = std::min(x2, area.x2);
  y2 = std::min(y2, area.y2);
  if (x1 > x2 || y1 > y2) return;
  const ViewPort saved = GetViewSettings(g);
  SetViewPort(g, x1, y1, x2, y2, true);
  ClearViewPort(g);
  SetViewPort(g, saved);
}

}  // namespace

void DrawElementWith(const Pen& pen, const ElementRecord& e, int scale_code) {
  GraphicsDevice& g = pen.gfx;
  const PrintTransform& t = pen.transform;
  const int line_type = e.line_type & 0xFF;
  const int x1 = PageX(t, e.x1), y1 = PageY(t, e.y1);
  const int x2 = PageX(t, e.x2), y2 = PageY(t, e.y2);
  SelectPaneFont(g);
  SetColor(g, pen.colour);

  switch (e.kind) {
    case kKindLine:
      SetPenLineType(pen, line_type);
      Line(g, x1, y1, x2, y2);
      break;
    case kKindEraseLine:
      SetColor(g, EraseLineColour(pen));
      SetPenLineType(pen, line_type);
      Line(g, x1, y1, x2, y2);
      break;
    case kKindText:
      // On paper the font grows with the page: an "M" as tall and wide as on the screen.
      if (t.printing) {
        FitTextToPage(pen, static_cast<int>(std::lround(TextHeight(g, "M") * t.page_factor_y)),
                      static_cast<int>(std::lround(TextWidth(g, "M") * t.page_factor_x)), "M");
      }
      OutTextXY(g, x1, y1, e.Text());
      break;
    case kKindRectangle:
      SetPenLineType(pen, line_type);
      Rectangle(g, x1, y1, x2, y2);
      break;
    case kKindOval:
      SetPenLineType(pen, line_type);
      Ellipse(g, x1, y1, 0, 360, x2, y2);
      break;
    case kKindAreaDeletion:
      BlankArea(pen, x1, y1, x2, y2);
      break;
    case kKindFraming:
      SetPenLineType(pen, line_type);
      DrawFraming(pen, x1, y1, x2, y2, scale_code);
      break;
    case kKindDimension:
      // On the screen dimensions are always solid thin; on paper they keep their type.
      SetPenLineType(pen, t.printing ? line_type : kLineSolidThin);
      DrawDimension(pen, x1, y1, x2, y2, e, scale_code);
      break;
    default:
      if (e.kind >= kKindFigureBase) {
        // Figures take the untransformed reference point and transform their own lengths.
        SetPenLineType(pen, kLineSolidThin);
        DrawFigure(pen, e.x1, e.y2, FigureIndex(e.kind), FigureRotation(e.kind), scale_code);
        // On paper the element's own style comes back after the figure.
        if (t.printing) SetPenLineType(pen, line_type);
      }
      break;
  }
  SetColor(g, kDrawingColour);
}

}  // namespace rw
