// Rectangles and stud framing, circles and ovals, and area deletion. The rubber-band
// outline is drawn dotted in copy mode and taken off by drawing it again in colour 0 in
// the current line type, so it may nick the plan under it until the redraw at the end.
#include "editor/shape_tools.h"

#include <algorithm>
#include <cstdlib>

#include "drawing/line_types.h"
#include "editor/tool_keys.h"
#include "platform/console/keys.h"
#include "session/cursor.h"
#include "session/plan_view.h"
#include "session/readout.h"

namespace rw {

namespace {

constexpr InstructionLines kRectangleCorner{"Use the NUMBER PAD KEYS to Place the CURSOR",
                                            "at one Corner.", "Then Press <Enter>."};
constexpr InstructionLines kRectangleSize{"Use the NUMBER PAD Keys and the RULERS to",
                                          "create the desired Rectangle.",
                                          "<R> = RECTANGLE, <F> shows FRAMING"};
constexpr InstructionLines kCircleCentre{"Use the NUMBER PAD KEYS to Place the CURSOR",
                                         "at the Center of the Circle or Oval.",
                                         "Then Press Enter>."};
constexpr InstructionLines kCircleRim{"Move the Rim with the Cursor", "Then Press ENTER", ""};
constexpr InstructionLines kAreaDeletion{"Use the NUMBER PAD KEYS to Place the DOTTED",
                                         "LINE around the Area to be DELETED.",
                                         "Then Press <Enter> ... Esc to EXIT"};

constexpr Key kEsc = CharKey(ch::Esc);

// The outline in the dotted type and the drawing colour; the line-type pane shows the
// dotted sample meanwhile and the current type again afterwards.
template <class Shape>
void DrawDottedOutline(Program& p, Shape&& shape) {
  SetWriteMode(p.gfx, kCopyPut);
  LineTypeSetter(p.gfx, kLineDotted);
  SetColor(p.gfx, kDrawingColour);
  shape();
  LineTypeSetter(p.gfx, p.current_line_type);
}

// Each pass: the mark and the outline taken off, a cursor key carried out, `follow`
// run, the read-out, mark and outline shown again, until Esc (returned at once) or a
// key that `ends` accepts (returned after the pass).
template <class Outline, class Follow, class Ends>
Key DragOutline(Program& p, Outline&& outline, Follow&& follow, Ends&& ends) {
  for (;;) {
    const Key key = ReadKeyAs(p.con, kShapeKeys.rule);
    DrawCursor(p, p.cursor.x, p.cursor.y);
    SetColor(p.gfx, 0);
    outline();
    SetColor(p.gfx, kDrawingColour);
    if (key == kEsc) return key;
    CarryMeasuringKey(p, kShapeKeys.cursor_keys, key);
    follow();
    ShowReadout(p);
    DrawCursor(p, p.cursor.x, p.cursor.y);
    DrawDottedOutline(p, outline);
    if (ends(key)) return key;
  }
}

bool IsEnter(Key key) { return key == CharKey(ch::Enter); }

void SetAnchorAtCursor(Program& p) {
  p.editor.anchor_x = p.cursor.x;
  p.editor.anchor_y = p.cursor.y;
}

// The 6-by-6 dotted square at the first corner; it stays until the final redraw.
void DrawCornerMarker(Program& p, int x, int y) {
  DrawDottedOutline(p, [&] { Rectangle(p.gfx, x, y, p.cursor.x + 6, p.cursor.y + 6); });
}

// A rectangle dragged from (x, y) to the cursor until `ends`; Esc or the ending key.
template <class Ends>
Key DragRectangleFrom(Program& p, int x, int y, Ends&& ends) {
  const auto outline = [&] { Rectangle(p.gfx, x, y, p.cursor.x, p.cursor.y); };
  return DragOutline(
      p, outline, [] {}, ends);
}

}  // namespace

void RectangleTool(Program& p) {
  ShowToolInstructions(p, kRectangleCorner);
  if (!TrackCursorToEnter(p, kShapeKeys, false)) {
    ClearAndRedraw(p);
    return;
  }
  const int x = p.cursor.x, y = p.cursor.y;
  SetAnchorAtCursor(p);
  DrawCornerMarker(p, x, y);
  ShowReadout(p);
  EraseToolInstructions(p, kRectangleCorner);
  ShowToolInstructions(p, kRectangleSize);

  // Enter does not end this step: R or F does, in either case, and Insert, whose scan
  // code is R's.
  const auto is_rectangle = [](Key k) {
    return k == CharKey('R') || k == CharKey('r') || k == ScanKey(scan::Ins);
  };
  const auto is_framing = [](Key k) { return k == CharKey('F') || k == CharKey('f'); };
  const Key key =
      DragRectangleFrom(p, x, y, [&](Key k) { return is_rectangle(k) || is_framing(k); });
  if (key == kEsc) {
    ClearAndRedraw(p);
    ClearReadout(p);
    return;
  }
  ShowReadout(p);
  DrawCursor(p, p.cursor.x, p.cursor.y);
  ClearReadout(p);
  const uint8_t kind = is_rectangle(key) ? kKindRectangle : kKindFraming;
  AppendElement(p.plan, kind, x, y, p.cursor.x, p.cursor.y, {}, p.current_line_type);
  ClearAndRedraw(p);
}

void CircleTool(Program& p) {
  ShowToolInstructions(p, kCircleCentre);
  if (!TrackCursorToEnter(p, kShapeKeys, false)) {
    ClearAndRedraw(p);
    return;
  }
  EraseToolInstructions(p, kCircleCentre);
  ShowToolInstructions(p, kCircleRim);

  // The first rim stands 6 pixels out either way; then the cursor is a corner of the
  // ellipse's bounding box.
  const int x = p.cursor.x, y = p.cursor.y;
  int x_radius = std::abs(x - p.cursor.x + 6), y_radius = std::abs(y - p.cursor.y + 6);
  const auto outline = [&] { Ellipse(p.gfx, x, y, 0, 360, x_radius, y_radius); };
  DrawDottedOutline(p, outline);
  SetAnchorAtCursor(p);
  ShowReadout(p);

  const auto follow = [&] {
    x_radius = std::abs(x - p.cursor.x);
    y_radius = std::abs(y - p.cursor.y);
  };
  if (DragOutline(p, outline, follow, IsEnter) == kEsc) {
    ClearAndRedraw(p);
    return;
  }
  ShowReadout(p);
  DrawCursor(p, p.cursor.x, p.cursor.y);
  ClearReadout(p);
  AppendElement(p.plan, kKindOval, x, y, x_radius, y_radius, {}, p.current_line_type);
  ClearAndRedraw(p);
}

void AreaDeletionTool(Program& p) {
  const int x = p.cursor.x, y = p.cursor.y;
  ShowToolInstructions(p, kAreaDeletion);
  DrawCornerMarker(p, x, y);
  SetAnchorAtCursor(p);
  ShowReadout(p);

  if (DragRectangleFrom(p, x, y, IsEnter) == kEsc) {
    ClearAndRedraw(p);
    return;
  }
  ClearReadout(p);
  const auto x1 = static_cast<int16_t>(x), y1 = static_cast<int16_t>(y);
  AppendElement(p.plan, kKindAreaDeletion, std::min(x1, p.cursor.x), std::min(y1, p.cursor.y),
                std::max(x1, p.cursor.x), std::max(y1, p.cursor.y), {}, p.current_line_type);
  ClearAndRedraw(p);
}

}  // namespace rw
