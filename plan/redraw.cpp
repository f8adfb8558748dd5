// Element drawing and the full redraw.
#include "plan/redraw.h"

#include <algorithm>

#include "editor/dimensions.h"
#include "editor/line_types.h"
#include "editor/scale.h"
#include "editor/screen_layout.h"
#include "editor/shape_tools.h"
#include "figures/figure_drawing.h"

namespace rw {

void DrawElement(Program& p, int i) {
  if (i < 1 || i > kMaxElements) return;
  GraphicsDevice& g = p.gfx;
  SelectPaneFont(g);
  p.scale.scale_code = HeaderScaleCode(p.plan);
  ApplyScaleCode(p);

  const ElementRecord& e = p.plan.records[i];
  switch (e.kind) {
    case kKindLine:
      SetColor(g, kDrawingColour);
      LineTypeSetter(p, e.line_type & 0xFF);
      Line(g, e.x1, e.y1, e.x2, e.y2);
      break;
    case kKindEraseLine:
      SetColor(g, 0);
      LineTypeSetter(p, e.line_type & 0xFF);
      Line(g, e.x1, e.y1, e.x2, e.y2);
      SetColor(g, kDrawingColour);
      break;
    case kKindText:
      OutTextXY(g, e.x1, e.y1, e.Text());
      break;
    case kKindRectangle:
      SetColor(g, kDrawingColour);
      LineTypeSetter(p, e.line_type & 0xFF);
      Rectangle(g, e.x1, e.y1, e.x2, e.y2);
      break;
    case kKindOval:
      SetColor(g, kDrawingColour);
      LineTypeSetter(p, e.line_type & 0xFF);
      Ellipse(g, e.x1, e.y1, 0, 360, e.x2, e.y2);
      break;
    case kKindAreaDeletion: {
      // Only the part inside the drawing area is blanked. Corners from a damaged file
      // that leave nothing there blank nothing: a refused viewport would otherwise leave
      // the whole drawing area in force and clear all of it.
      const int x1 = std::max<int>(e.x1, kDrawingArea.x1);
      const int y1 = std::max<int>(e.y1, kDrawingArea.y1);
      const int x2 = std::min<int>(e.x2, kDrawingArea.x2);
      const int y2 = std::min<int>(e.y2, kDrawingArea.y2);
      if (x1 > x2 || y1 > y2) break;
      const ViewPort saved = GetViewSettings(g);
      SetViewPort(g, x1, y1, x2, y2, true);
      ClearViewPort(g);
      SetViewPort(g, saved);
      break;
    }
    case kKindFraming:
      SetColor(g, kDrawingColour);
      LineTypeSetter(p, e.line_type & 0xFF);
      DrawFraming(p, e.x1, e.y1, e.x2, e.y2);
      break;
    case kKindDimension:
      SetColor(g, kDrawingColour);
      LineTypeSetter(p, 0);
      DrawDimension(p, e.x1, e.y1, e.x2, e.y2, i);
      break;
    default:
      if (e.kind >= kKindFigureBase) {
        LineTypeSetter(p, 0);
        DrawFigure(p, e.x1, e.y2, FigureIndex(e.kind), FigureRotation(e.kind));
      }
      break;
  }
}

void RedrawPlan(Program& p) {
  int i = 1;
  // Slot 701 always ends the walk, whatever the records hold.
  while (i <= kMaxElements && p.plan.records[i].kind != kKindEndMarker) {
    DrawElement(p, i);
    ++i;
  }
  p.plan.next_slot = static_cast<int16_t>(i > kMaxElements ? kMaxElements : i);
  p.plan.end_marker_index = static_cast<int16_t>(i);
  LineTypeSetter(p, p.current_line_type);
}

}  // namespace rw
