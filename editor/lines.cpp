// Lines, erase lines and text entry.
#include "editor/lines.h"

#include "app/startup.h"
#include "plan/redraw.h"
#include "textui/dialogs.h"

namespace rw {

void AddLine(Program& p, int x1, int y1, int x2, int y2) {
  SetColor(p.gfx, kDrawingColour);
  SetBkColor(p.gfx, kDrawingBackground);
  Line(p.gfx, x1, y1, x2, y2);
  if (AppendElement(p.plan, kKindLine, x1, y1, x2, y2, {}, p.current_line_type)) {
    ShowLimitMessages(p);
  }
}

void AddEraseLine(Program& p, int x1, int y1, int x2, int y2) {
  const int remembered = GetColor(p.gfx);
  SetColor(p.gfx, 0);
  SetBkColor(p.gfx, kDrawingBackground);
  Line(p.gfx, x1, y1, x2, y2);
  AppendElement(p.plan, kKindEraseLine, x1, y1, x2, y2, {}, p.current_line_type);
  SetColor(p.gfx, remembered);
}

// Text entry arrives with its own change; until then Ins does nothing.
void TextEntry(Program&) {}

void ShowLimitMessages(Program& p) {
  CloseGraph(p.gfx);
  uint8_t key = 0;
  MessageBox(p.windows, key, " This Plan will exceed 700 Elements ... hit a key ", AnyKey(), 10, 5);
  MessageBox(p.windows, key, " Save the Plan, See Manual about editing ... hit a key ", AnyKey(),
             10, 5);
  StartGraphics(p);
  RedrawPlan(p);
}

}  // namespace rw
