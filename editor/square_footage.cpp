// The square-footage tool: rectangular areas marked one after another, each hatched and
// labelled with its square feet while a running total stands in the read-out pane.
// Nothing is stored but a room label, the total as a text, which Ins places: the final
// redraw takes the hatching away.
#include "editor/square_footage.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "drawing/instructions.h"
#include "drawing/line_types.h"
#include "drawing/scale.h"
#include "drawing/status_panes.h"
#include "editor/lines.h"
#include "editor/tool_keys.h"
#include "platform/console/keys.h"
#include "session/cursor.h"
#include "session/plan_view.h"
#include "session/readout.h"
#include "textui/dialogs.h"

namespace rw {

namespace {

constexpr std::string_view kTotalLabel = " Total calculated Sq Ft.";
constexpr int kHatchColour = 11;
constexpr int kLabelColour = 1;
constexpr int kHatchPattern = 7;

void Cursor(Program& p) { DrawCursor(p, p.cursor.x, p.cursor.y); }

struct Area {
  int16_t x1, y1, x2, y2;
};

// The larger coordinate less half the difference: the middle, for either order.
int Centre(int16_t a, int16_t b) { return std::max(a, b) - std::abs(a - b) / 2; }

std::string AreaText(double area) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%4.1f", area);
  return buf;
}

void HatchAndLabel(Program& p, const Area& a, double area) {
  GraphicsDevice& g = p.gfx;
  Cursor(p);
  // Drawn solid: a dotted outline would let the fill out.
  SetLineStyleForType(g, p.current_line_type == kLineDotted ? kLineSolidThin : p.current_line_type);
  SetColor(g, kHatchColour);
  Rectangle(g, a.x1, a.y1, a.x2, a.y2);
  SetFillStyle(g, kHatchPattern, kHatchColour);
  const int cx = Centre(a.x1, a.x2), cy = Centre(a.y1, a.y2);
  FloodFill(g, cx, cy, kHatchColour);
  SetTextStyle(g, kSmallFont, kHorizDir, 4);
  SetColor(g, kLabelColour);
  SetTextJustify(g, kCentreText, kBottomText);
  OutTextXY(g, cx, cy, AreaText(area));
  SetTextJustify(g, kCentreText, kTopText);
  OutTextXY(g, cx, cy, "Sq Ft");
  Cursor(p);
}

// Ins: the total, as the read-out pane writes it, stored as a text at the cursor, so the
// room's area stays on the plan and prints with it.
void PlaceTotalLabel(Program& p, double total) {
  if (total <= 0) {
    Beep(p.con);
    return;
  }
  const std::string number = LabelledNumberText(total);
  AddText(p, p.cursor.x, p.cursor.y, number.substr(number.find_first_not_of(' ')) + " Sq Ft");
  DrawElement(p.gfx, p.plan, LastElementIndex(p.plan));
}

}  // namespace

void SquareFootageTool(Program& p) {
  GraphicsDevice& g = p.gfx;
  const bool instructions = p.editor.instructions_on;
  constexpr std::string_view kFirst1 = "Use the NUMBER PAD KEYS to Place the CURSOR";
  constexpr std::string_view kFirst3 = "Then Press <Enter>.....Esc to end";
  constexpr std::string_view kSecond1 = "Use the NUMBERPAD KEYS to";
  constexpr std::string_view kSecond2 = "create the desired Rectangle.";
  constexpr std::string_view kSecond3 = "Then Press <Enter>";
  std::string_view first2 = "at the First corner of the area to be calculated.";
  double total = 0;

  for (;;) {
    Cursor(p);
    if (instructions) ShowInstructions(g, kFirst1, first2, kFirst3, kInstructionColour);
    ShowLabelledNumber(g, kTotalLabel, total);

    Key key{};
    do {
      key = ReadKeyAs(p.con, kSquareFootageKeys.rule);
      Cursor(p);
      CarryToolCursorKey(p, kSquareFootageKeys.cursor_keys, key);
      if (key == CharKey(ch::Esc)) {
        ClearViewPort(g);
        RedrawPlan(p);
        return;
      }
      if (key == ScanKey(scan::Ins)) PlaceTotalLabel(p, total);
      Cursor(p);
    } while (key != CharKey(ch::Enter));

    Area a{p.cursor.x, p.cursor.y, 0, 0};
    p.editor.anchor_x = p.cursor.x;
    p.editor.anchor_y = p.cursor.y;
    ShowReadout(p);
    if (instructions) {
      ShowInstructions(g, kFirst1, first2, kFirst3, 0);
      ShowInstructions(g, kSecond1, kSecond2, kSecond3, kInstructionColour);
    }

    do {
      key = ReadKeyAs(p.con, kSquareFootageKeys.rule);
      Cursor(p);
      SetColor(g, 0);
      Rectangle(g, a.x1, a.y1, p.cursor.x, p.cursor.y);
      SetColor(g, kDrawingColour);
      CarryMeasuringKey(p, kSquareFootageKeys.cursor_keys, key);
      if (key == CharKey(ch::Esc)) {
        ClearViewPort(g);
        ClearReadout(p);
        RedrawPlan(p);
        return;
      }
      Cursor(p);
      ShowReadout(p);
      LineTypeSetter(g, kLineDotted);
      SetColor(g, kDrawingColour);
      Rectangle(g, a.x1, a.y1, p.cursor.x, p.cursor.y);
      LineTypeSetter(g, p.current_line_type);
    } while (key != CharKey(ch::Enter));

    if (instructions) ShowInstructions(g, kSecond1, kSecond2, kSecond3, 0);
    a.x2 = p.cursor.x;
    a.y2 = p.cursor.y;
    const double feet_per_pixel = FeetPerPixel(HeaderScaleCode(p.plan));
    const double width = std::abs(a.x2 - a.x1) * feet_per_pixel;
    const double height = std::abs(a.y2 - a.y1) * feet_per_pixel;
    const double area = width * height;
    total += area;
    if (area > 0) HatchAndLabel(p, a, area);
    ShowReadout(p);
    Cursor(p);
    ClearReadout(p);
    first2 = "at the Next Corner of the Area to be calculated.";
  }
}

}  // namespace rw
