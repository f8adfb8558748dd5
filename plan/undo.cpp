// Undo of the last element made. Most kinds are taken off the screen by drawing them once
// more in colour 0, which may also nick other elements where they cross until the next
// full redraw; an area deletion cannot be drawn back that way, so undoing it redraws all.
#include "plan/undo.h"

#include "editor/dimensions.h"
#include "editor/line_types.h"
#include "editor/screen_layout.h"
#include "editor/shape_tools.h"
#include "figures/figure_drawing.h"
#include "plan/redraw.h"

namespace rw {

namespace {

// A text not redrawn since it was typed stands one "M" per character; the redraw draws it
// narrower as one string. Wiping both forms leaves no trace of either.
void WipeTypedText(GraphicsDevice& g, const ElementRecord& e) {
  const std::string_view text = e.Text();
  const int advance = TextWidth(g, "M");
  for (size_t k = 0; k < text.size(); ++k) {
    OutTextXY(g, e.x1 + static_cast<int>(k) * advance, e.y1, text.substr(k, 1));
  }
}

}  // namespace

void UndoLastElement(Program& p) {
  GraphicsDevice& g = p.gfx;
  SelectPaneFont(g);
  const int i = LastElementIndex(p.plan);
  // Slot 0 is the header of an empty plan: there is nothing to take off the screen.
  ElementRecord& e = p.plan.records[i];
  const int line_type = e.line_type & 0xFF;
  bool restore_line_type = true;

  switch (i == 0 ? kKindEndMarker : e.kind) {
    case kKindLine:
      LineTypeSetter(p, line_type);
      SetColor(g, 0);
      Line(g, e.x1, e.y1, e.x2, e.y2);
      break;
    case kKindEraseLine:
      // The erased stroke comes back in the drawing colour along its whole length.
      SetColor(g, kDrawingColour);
      LineTypeSetter(p, line_type);
      Line(g, e.x1, e.y1, e.x2, e.y2);
      break;
    case kKindText:
      SetColor(g, 0);
      OutTextXY(g, e.x1, e.y1, e.Text());
      WipeTypedText(g, e);
      SetColor(g, kDrawingColour);
      restore_line_type = false;
      break;
    case kKindRectangle:
      LineTypeSetter(p, line_type);
      SetColor(g, 0);
      Rectangle(g, e.x1, e.y1, e.x2, e.y2);
      break;
    case kKindCircle:
      LineTypeSetter(p, line_type);
      SetColor(g, 0);
      Circle(g, e.x1, e.y1, e.x2);
      break;
    case kKindOval:
      LineTypeSetter(p, line_type);
      SetColor(g, 0);
      Ellipse(g, e.x1, e.y1, 0, 360, e.x2, e.y2);
      break;
    case kKindAreaDeletion:
      e.kind = kKindEndMarker;
      SetViewPort(g, kDrawingArea);
      ClearViewPort(g);
      RedrawPlan(p);
      return;
    case kKindFraming:
      LineTypeSetter(p, line_type);
      SetColor(g, 0);
      DrawFraming(p, e.x1, e.y1, e.x2, e.y2);
      break;
    case kKindDimension:
      // Dimensions and figures are drawn in line type 0, so they are taken off in it.
      LineTypeSetter(p, kLineSolidThin);
      SetColor(g, 0);
      DrawDimension(p, e.x1, e.y1, e.x2, e.y2, i);
      break;
    default:
      if (e.kind >= kKindFigureBase) {
        LineTypeSetter(p, kLineSolidThin);
        SetColor(g, 0);
        DrawFigure(p, e.x1, e.y2, FigureIndex(e.kind), FigureRotation(e.kind));
      } else {
        restore_line_type = false;
      }
      break;
  }
  if (restore_line_type) {
    SetColor(g, kDrawingColour);
    LineTypeSetter(p, p.current_line_type);
  }
  RemoveLastElement(p.plan);
}

}  // namespace rw
