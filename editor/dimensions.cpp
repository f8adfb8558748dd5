// The dimension tool. Unlike the shape tools it takes only the straight cursor keys and
// leaves Num Lock as the user set it.
#include "editor/dimensions.h"

#include <cstdlib>

#include "drawing/scale.h"
#include "editor/tool_keys.h"
#include "session/cursor.h"
#include "session/plan_view.h"
#include "session/readout.h"

namespace rw {

namespace {

constexpr InstructionLines kStart{"Use the ARROW KEYS to Place the CURSOR",
                                  "where you want the Dimension to START.", "Then Press <Enter>."};
constexpr InstructionLines kEnd{"Use the ARROW KEYS to Place the CURSOR",
                                "where you want the Dimension to END.", "Then Press <Enter>."};

constexpr double kShortestFeet = 2.0;

}  // namespace

bool DimensionLongEnough(int x1, int y1, int x2, int y2, int scale_code) {
  const double feet_per_pixel = FeetPerPixel(scale_code);
  return std::abs(x1 - x2) * feet_per_pixel >= kShortestFeet ||
         std::abs(y1 - y2) * feet_per_pixel >= kShortestFeet;
}

void DimensionTool(Program& p) {
  ShowToolInstructions(p, kStart);
  if (!TrackCursorToEnter(p, kDimensionKeys, false, [&p] { EraseToolInstructions(p, kStart); })) {
    ClearAndRedraw(p);
    return;
  }
  const int x1 = p.cursor.x, y1 = p.cursor.y;
  ShowToolInstructions(p, kEnd);
  p.editor.anchor_x = p.cursor.x;
  p.editor.anchor_y = p.cursor.y;
  p.editor.line_anchor_set = true;

  // Either way out of the second step gives up a measured line begun before Alt-D.
  const bool placed = TrackCursorToEnter(p, kDimensionKeys, true);
  if (!placed) ClearAndRedraw(p);
  ClearReadout(p);
  p.editor.line_anchor_set = false;
  if (!placed) return;

  const int x2 = p.cursor.x, y2 = p.cursor.y;
  if (DimensionLongEnough(x1, y1, x2, y2, HeaderScaleCode(p.plan))) {
    DrawCursor(p, x2, y2);
    AppendElement(p.plan, kKindDimension, x1, y1, x2, y2, {}, p.current_line_type);
  }
  ClearAndRedraw(p);
}

}  // namespace rw
