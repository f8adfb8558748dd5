// Figure insertion: picker, placement and storing.
#include "figures/placement.h"

#include <algorithm>
#include <array>

#include "drawing/figure_drawing.h"
#include "drawing/instructions.h"
#include "drawing/line_types.h"
#include "figures/picker.h"
#include "platform/console/keys.h"
#include "session/cursor.h"
#include "session/plan_view.h"

namespace rw {

namespace {

constexpr int kPlacementInstructionColour = 4;
constexpr const char* kPlaceLine1 = "The ARROW Keys position the OBJECT";
constexpr const char* kPlaceLine2 = "Use TAB to ROTATE the OBJECT";

// Position and rotation are read afresh on each call, so a figure must be erased before either of
// them changes.
void DrawAtCursor(Program& p, int figure_index) {
  DrawFigure(Pen{.gfx = p.gfx}, p.cursor.x, p.cursor.y, figure_index, p.editor.figure_rotation,
             HeaderScaleCode(p.plan));
}

// The keys that move the figure: the number pad's digits and speed keys, and the arrow
// and page keys (or the capitals that share their scan codes), with Shift too; and the
// pointer.
bool MovesFigure(Key key) {
  if (key == kPointerMove || ShiftedMoveDigit(key) != '\0') return true;
  static constexpr std::array<Key, 10> kMoveKeys = {
      CharKey('+'),        CharKey('-'),        ScanKey(scan::Home),  ScanKey(scan::Up),
      ScanKey(scan::PgUp), ScanKey(scan::Left), ScanKey(scan::Right), ScanKey(scan::End),
      ScanKey(scan::Down), ScanKey(scan::PgDn)};
  const uint8_t c = KeyCode(key);
  // The key rule upper-cases letters, so a typed h arrives as H, which CapitalAsSpecial turns into
  // the Up arrow.
  return (!IsSpecial(key) && c >= '1' && c <= '9') ||
         std::find(kMoveKeys.begin(), kMoveKeys.end(), CapitalAsSpecial(key)) != kMoveKeys.end();
}

}  // namespace

void PlaceFigure(Program& p, int figure_index) {
  GraphicsDevice& g = p.gfx;
  EditorState& e = p.editor;
  if (e.instructions_on) {
    ShowInstructions(g, kPlaceLine1, kPlaceLine2, "", kPlacementInstructionColour);
  }
  // Erasing in colour 0 depends on copy mode: under exclusive-or, drawing in 0 would change no
  // pixel.
  SetWriteMode(g, kCopyPut);
  SetColor(g, kDrawingColour);
  DrawAtCursor(p, figure_index);
  for (;;) {
    const Key key = ReadKeyAs(p.con, kFigureKeys);
    // Erasing the figure also nicks the plan under it, until the final redraw.
    SetColor(g, 0);
    DrawAtCursor(p, figure_index);
    SetColor(g, kDrawingColour);
    if (MovesFigure(key)) {
      CursorKeyHandler(p, CapitalAsSpecial(key));
    } else if (key == CharKey(ch::Tab)) {
      // Turns through 1 to 4 and round again: 1 % 4 + 1 = 2, and 4 % 4 + 1 = 1.
      e.figure_rotation = e.figure_rotation % 4 + 1;
    } else if (key == CharKey(ch::Esc)) {
      e.figure_chosen = false;
      return;
    }
    // Enter passes here too, before the loop ends, so the figure erased above is drawn again where
    // it will be stored.
    DrawAtCursor(p, figure_index);
    if (key == CharKey(ch::Enter)) break;
  }
  if (e.instructions_on) ShowInstructions(g, kPlaceLine1, kPlaceLine2, "", 0);
  SetWriteMode(g, kCopyPut);
}

void StoreFigure(Program& p, int figure_index, int rotation) {
  // The kind carries both figure and rotation; the cursor fills both points of the record.
  AppendElement(p.plan, FigureKind(figure_index, rotation), p.cursor.x, p.cursor.y, p.cursor.x,
                p.cursor.y, {}, p.current_line_type);
}

void InsertFigure(Program& p) {
  EditorState& e = p.editor;
  ClearPane(p.gfx, kStatusStrip);
  FigurePicker(p);
  // The picker's sheet covered the drawing area, so the plan has to be back before a figure is
  // placed over it.
  ClearAndRedraw(p);
  if (e.figure_chosen) {
    LineTypeSetter(p.gfx, kLineSolidThin);
    PlaceFigure(p, e.figure_index);
  }
  // Esc during placement clears the flag, hence the second test; the rotation is read only now
  // because Tab may have changed it.
  if (e.figure_chosen) StoreFigure(p, e.figure_index, e.figure_rotation);
  ClearAndRedraw(p);
  // The picker clears this flag on Esc but does not set it on Enter, so without this reset one Esc
  // would make later insertions skip placement and storing.
  e.figure_chosen = true;
  RestoreStatusPanes(p);
}

}  // namespace rw
