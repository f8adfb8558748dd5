// Undo and redo. An element made last is taken off the screen by drawing it once more
// with the erasing pen (colour 0), which may also nick other elements where they cross
// until the next full redraw; what undo does beyond that pen is the table below. A change
// to an element puts the record before it back in its slot and redraws the plan. Each
// step undo takes is kept whole in the store's undone list for redo.
#include "editor/undo.h"

#include "drawing/element_drawer.h"
#include "drawing/line_types.h"
#include "session/plan_view.h"

namespace rw {

namespace {

// A text not redrawn since it was typed stands one "M" per character; the redraw draws it
// narrower as one string. Wiping both forms leaves no trace of either.
void WipeTypedText(GraphicsDevice& g, const ElementRecord& e) {
  const std::string_view text = e.Text();
  const int advance = TextWidth(g, "M");
  SetColor(g, 0);
  for (size_t k = 0; k < text.size(); ++k) {
    OutTextXY(g, e.x1 + static_cast<int>(k) * advance, e.y1, text.substr(k, 1));
  }
  SetColor(g, kDrawingColour);
}

// How undo takes a kind off the screen, where it is not simply the erasing pen.
enum class UndoWay {
  ErasingPen,         // drawn again in colour 0 (an erase line: its stroke drawn back)
  ErasingPenAndText,  // a text: the pen, then its typed form as well
  Circle,             // never made by the editor, but a file may hold one
  RedrawAll,          // an area deletion: its blanked pixels cannot be drawn back
  Nothing,            // the header of an empty plan, and kinds that draw nothing
};

UndoWay UndoWayFor(int index, uint8_t kind) {
  if (index == 0) return UndoWay::Nothing;
  switch (kind) {
    case kKindLine:
    case kKindEraseLine:
    case kKindRectangle:
    case kKindOval:
    case kKindFraming:
    case kKindDimension:
      return UndoWay::ErasingPen;
    case kKindText:
      return UndoWay::ErasingPenAndText;
    case kKindCircle:
      return UndoWay::Circle;
    case kKindAreaDeletion:
      return UndoWay::RedrawAll;
    default:
      return kind >= kKindFigureBase ? UndoWay::ErasingPen : UndoWay::Nothing;
  }
}

}  // namespace

void UndoLastElement(Program& p) {
  GraphicsDevice& g = p.gfx;
  const int i = LastElementIndex(p.plan);
  ElementRecord& e = p.plan.records[i];
  const Pen erasing{.gfx = g, .colour = 0};
  if (i != 0)
    p.plan.undone.push_back(
        {.kind = PlanStep::Kind::Made, .slot = static_cast<int16_t>(i), .after = e});

  switch (UndoWayFor(i, e.kind)) {
    case UndoWay::ErasingPen:
      DrawElementWith(erasing, e, HeaderScaleCode(p.plan));
      LineTypeSetter(g, p.current_line_type);
      break;
    case UndoWay::ErasingPenAndText:
      DrawElementWith(erasing, e, HeaderScaleCode(p.plan));
      WipeTypedText(g, e);
      break;
    case UndoWay::Circle:
      SetPenLineType(erasing, e.line_type & 0xFF);
      SetColor(g, 0);
      Circle(g, e.x1, e.y1, e.x2);
      SetColor(g, kDrawingColour);
      LineTypeSetter(g, p.current_line_type);
      break;
    case UndoWay::RedrawAll:
      e.kind = kKindEndMarker;
      ClearAndRedraw(p);
      return;
    case UndoWay::Nothing:
      break;
  }
  RemoveLastElement(p.plan);
}

void UndoLastAction(Program& p) {
  if (UndoChange(p.plan)) {
    ClearAndRedraw(p);
  } else {
    UndoLastElement(p);
  }
}

// Drawing an element again in the drawing colour also mends the nicks its undo left in
// what it crossed; an erase line wipes its stroke again, an area deletion blanks again.
void RedoLastAction(Program& p) {
  if (p.plan.undone.empty()) return;
  const PlanStep step = p.plan.undone.back();
  p.plan.undone.pop_back();
  if (step.kind != PlanStep::Kind::Made) {
    RedoChange(p.plan, step);
    ClearAndRedraw(p);
    return;
  }
  PutBackElement(p.plan, step.after);
  DrawElementWith(Pen{.gfx = p.gfx}, step.after, HeaderScaleCode(p.plan));
  LineTypeSetter(p.gfx, p.current_line_type);
}

}  // namespace rw
