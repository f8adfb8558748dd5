// The move tool. While an element is carried, the plan is drawn again after every key
// with the element where the cursor has taken it, so the preview is what putting it
// down gives: an area deletion blanks at its place in the order, a dimension's label
// follows its line, and nothing else is nicked on the way.
#include "editor/move_tool.h"

#include <optional>
#include <string>

#include "drawing/line_types.h"
#include "drawing/nearest_element.h"
#include "editor/lines.h"
#include "editor/tool_keys.h"
#include "platform/console/keys.h"
#include "session/cursor.h"
#include "session/plan_view.h"
#include "session/readout.h"
#include "textui/dialogs.h"

namespace rw {

namespace {

constexpr InstructionLines kChoose{"TAB = NEXT Element, <Enter> = MOVE it",
                                   "Space = LINE TYPE, Ins = TEXT, Del = DELETE", "Esc to EXIT"};
constexpr InstructionLines kCarry{"Move the Element with the CURSOR",
                                  "Then Press <Enter> ... Esc puts it back", "TAB turns a FIGURE"};

// As the figure picker highlights its cell: a rectangle in light magenta, exclusive-or.
constexpr int kHighlightColour = 13;
// How far the highlight stands outside what the element covers.
constexpr int kHighlightMargin = 3;
constexpr PixelBox kReachable{0, 0, kDrawingRight, kDrawingBottom};

constexpr Key kEnter = CharKey(ch::Enter);
constexpr Key kEsc = CharKey(ch::Esc);
constexpr Key kTab = CharKey(ch::Tab);

// The highlight round the element in `slot` and the cursor mark, both exclusive-or: drawn
// twice they are gone, also where they cross.
void ToggleMarks(Program& p, int slot) {
  GraphicsDevice& g = p.gfx;
  const PixelBox b = ShapeOnScreen(g, p.plan.records[slot], HeaderScaleCode(p.plan)).box;
  SetWriteMode(g, kXorPut);
  SetLineStyleForType(g, kLineSolidThin);
  SetColor(g, kHighlightColour);
  Rectangle(g, b.x1 - kHighlightMargin, b.y1 - kHighlightMargin, b.x2 + kHighlightMargin,
            b.y2 + kHighlightMargin);
  SetColor(g, kDrawingColour);
  SetLineStyleForType(g, p.current_line_type);
  DrawCursor(p, p.cursor.x, p.cursor.y);
}

std::vector<int> NearCursor(Program& p) {
  return NearestFirst(PlanShapes(p.gfx, p.plan), p.cursor.x, p.cursor.y, kReachable);
}

void RedrawWith(Program& p, const InstructionLines& lines) {
  ClearAndRedraw(p);
  ShowToolInstructions(p, lines);
}

// Ins on a text: it is typed again where it stands, and the element keeps its slot.
void RetypeText(Program& p, int slot) {
  const ElementRecord before = p.plan.records[slot];
  ElementRecord after = before;
  p.plan.records[slot].text_length = 0;
  ClearAndRedraw(p);
  p.plan.records[slot] = before;
  const std::string text = TypeText(p, before.x1, before.y1);
  SetRecordText(after, text);
  after.x2 = TextEndX(p.gfx, after.x1, text);
  after.y2 = after.y1;
  ChangeElement(p.plan, slot, after);
}

// Enter: the element follows the cursor until Enter puts it down or Esc puts it back.
// The read-out measures how far it has gone.
void Carry(Program& p, int slot) {
  const ElementRecord original = p.plan.records[slot];
  ElementRecord turned = original;
  const int from_x = p.cursor.x, from_y = p.cursor.y;
  p.editor.anchor_x = p.cursor.x;
  p.editor.anchor_y = p.cursor.y;
  for (;;) {
    p.plan.records[slot] = MovedBy(turned, p.cursor.x - from_x, p.cursor.y - from_y);
    RedrawWith(p, kCarry);
    ShowReadout(p);
    ToggleMarks(p, slot);
    const Key key = ReadKeyAs(p.con, kShapeKeys.rule);
    if (key == kEsc || key == kEnter) {
      const ElementRecord put_down = p.plan.records[slot];
      p.plan.records[slot] = original;
      if (key == kEnter && !(put_down == original)) ChangeElement(p.plan, slot, put_down);
      ClearReadout(p);
      return;
    }
    if (key == kTab && turned.kind >= kKindFigureBase) {
      turned.kind = FigureKind(FigureIndex(turned.kind), FigureRotation(turned.kind) % 4 + 1);
    } else if (key != CharKey(' ')) {
      CarryMeasuringKey(p, kShapeKeys.cursor_keys, key);
    }
  }
}

}  // namespace

std::optional<uint16_t> NextElementLineType(const ElementRecord& e) {
  switch (e.kind) {
    case kKindLine:
    case kKindEraseLine:
    case kKindRectangle:
    case kKindOval: {
      const int type = e.line_type & 0xFF;
      const int next = type >= kLineDotted ? kLineSolidThin : type + 1;
      return static_cast<uint16_t>((e.line_type & 0xFF00) | next);
    }
    default:
      return std::nullopt;
  }
}

void MoveTool(Program& p) {
  std::vector<int> order = NearCursor(p);
  if (order.empty()) {
    Beep(p.con);
    return;
  }
  // A measured line under way goes on from its own anchor afterwards.
  const int16_t anchor_x = p.editor.anchor_x, anchor_y = p.editor.anchor_y;
  size_t at = 0;
  ShowToolInstructions(p, kChoose);
  ToggleMarks(p, order[at]);
  for (;;) {
    const Key key = ReadKeyAs(p.con, kShapeKeys.rule);
    ToggleMarks(p, order[at]);
    const int slot = order[at];
    const ElementRecord& e = p.plan.records[slot];
    if (key == kEsc) break;
    if (key == kEnter) {
      Carry(p, slot);
      break;
    }
    if (key == kTab) {
      at = (at + 1) % order.size();
    } else if (key == ScanKey(scan::ShiftTab)) {
      at = (at + order.size() - 1) % order.size();
    } else if (key == CharKey(' ')) {
      if (const auto type = NextElementLineType(e)) {
        ElementRecord after = e;
        after.line_type = *type;
        ChangeElement(p.plan, slot, after);
        RedrawWith(p, kChoose);
      } else {
        Beep(p.con);
      }
    } else if (key == ScanKey(scan::Ins)) {
      if (e.kind == kKindText) {
        RetypeText(p, slot);
        RedrawWith(p, kChoose);
      } else {
        Beep(p.con);
      }
    } else if (key == ScanKey(scan::Del)) {
      DeleteElement(p.plan, slot);
      RedrawWith(p, kChoose);
      order = NearCursor(p);
      at = 0;
      if (order.empty()) break;
    } else if (IsToolCursorKey(kShapeKeys.cursor_keys, key)) {
      CarryToolCursorKey(p, kShapeKeys.cursor_keys, key);
      order = NearCursor(p);
      at = 0;
    }
    ToggleMarks(p, order[at]);
  }
  p.editor.anchor_x = anchor_x;
  p.editor.anchor_y = anchor_y;
  ClearAndRedraw(p);
}

}  // namespace rw
