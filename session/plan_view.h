// The drawing screen as the Program's commands use it: the redraw of the plan in the
// store and the speed pane, with the Program's own state.
#pragma once

#include "core/program.h"
#include "drawing/line_types.h"
#include "drawing/redraw.h"
#include "drawing/screen_layout.h"
#include "drawing/status_panes.h"

namespace rw {

inline void RedrawPlan(Program& p) { RedrawPlan(p.gfx, p.plan, p.current_line_type); }

// How every tool, prompt and file command ends: the drawing area cleared and the plan
// drawn again.
inline void ClearAndRedraw(Program& p) {
  SetViewPort(p.gfx, kDrawingArea);
  ClearViewPort(p.gfx);
  RedrawPlan(p);
}

inline void ShowSpeedPane(Program& p) {
  ShowSpeedPane(p.gfx, HeaderScaleCode(p.plan), p.cursor.speed);
}

inline void RestoreStatusPanes(Program& p) {
  RestoreStatusPanes(p.gfx, HeaderScaleCode(p.plan), p.cursor.speed, p.current_line_type);
}

// Space: the next line type, solid thin after dotted. The line-type pane shows it.
inline void NextLineType(Program& p) {
  p.current_line_type = static_cast<uint8_t>(
      p.current_line_type >= kLineDotted ? kLineSolidThin : p.current_line_type + 1);
  LineTypeSetter(p.gfx, p.current_line_type);
}

}  // namespace rw
