// The figure picker.
#include "figures/picker.h"

#include <algorithm>
#include <optional>

#include "drawing/figure_catalogue.h"
#include "drawing/figure_drawing.h"
#include "drawing/line_types.h"
#include "drawing/screen_layout.h"
#include "platform/console/keys.h"
#include "session/cursor.h"

namespace rw {

namespace {

constexpr int kGridLeft = 20;
constexpr int kGridTop = 20;
// Where the cursor starts: inside the empty last cell, so Enter at once picks nothing.
constexpr int16_t kStartX = 570;
constexpr int16_t kStartY = 345;
constexpr int kHighlightColour = 13;
// The samples are drawn at one pixel an inch, whatever the plan's scale.
constexpr int kSampleScaleCode = 1;

// The sheet: cell outlines (neighbours share edges, so copy mode), the prompt, and every
// figure at one pixel per inch with its name at the top of its cell.
void DrawSheet(Program& p) {
  GraphicsDevice& g = p.gfx;
  SetTextStyle(g, kSmallFont, kHorizDir, 4);
  SetTextJustify(g, kCentreText, kTopText);
  LineTypeSetter(g, kLineSolidThin);
  SetViewPort(g, kDrawingArea);
  ClearViewPort(g);
  SetWriteMode(g, kCopyPut);
  for (int k = 0; k < kPickerCells; ++k) {
    const PickerCellBox c = PickerCell(k);
    Rectangle(g, c.left, c.top, c.right, c.bottom);
  }
  OutTextXY(g, 320, 440, "Put the CURSOR on the OBJECT you want");
  OutTextXY(g, 320, 440 + 2 * TextHeight(g, "M"), "then press ENTER ");
}

void DrawSamples(Program& p) {
  for (int i = 0; i < kFigureCount; ++i) {
    const PickerCellBox c = PickerCell(i);
    const int cx = c.right - 50, cy = c.bottom - 50;
    DrawFigure(Pen{.gfx = p.gfx}, cx, cy + 5, i, 1, kSampleScaleCode);
    OutTextXY(p.gfx, cx, cy - 50 + 3, FigureName(i));
  }
}

// The highlight of the cell under the cursor and the cursor itself, both exclusive-or
// every time (the cursor mark puts copy mode back), so drawn twice they are gone even
// where they cross.
void ToggleMarks(Program& p) {
  GraphicsDevice& g = p.gfx;
  SetWriteMode(g, kXorPut);
  const int k = PickerCellAt(p.cursor.x, p.cursor.y);
  if (k >= 0) {
    const PickerCellBox c = PickerCell(k);
    Rectangle(g, c.left + 2, c.top + 2, c.right - 2, c.bottom - 2);
  }
  DrawCursor(p, p.cursor.x, p.cursor.y);
}

// The arrows step a whole cell too: they are the straight moves at the picker's speed.
std::optional<CursorMove> ArrowMove(Key key) {
  switch (CapitalAsSpecial(key)) {
    case ScanKey(scan::Up):
      return CursorMove::Up;
    case ScanKey(scan::Down):
      return CursorMove::Down;
    case ScanKey(scan::Right):
      return CursorMove::Right;
    case ScanKey(scan::Left):
      return CursorMove::Left;
    default:
      return std::nullopt;
  }
}

// Moves the cursor until Enter (true) or Esc (false). The number pad's digits and the
// space bar go to the cursor-key handler; its speed and page keys do nothing here. The
// pointer points at a cell, not at a point of the plan: the cursor goes where it is, so
// a click takes the cell under it.
bool PointAtFigure(Program& p) {
  for (;;) {
    Key key = ReadKeyAs(p.con, kFigureKeys);
    ToggleMarks(p);
    if (key == CharKey(ch::Esc)) return false;
    if (const char digit = ShiftedMoveDigit(key); digit != '\0') key = CharKey(digit);
    const uint8_t c = KeyCode(key);
    if (key == kPointerMove) {
      p.cursor.x = static_cast<int16_t>(std::clamp<int>(p.con.pointer.x, 0, kDrawingRight));
      p.cursor.y = static_cast<int16_t>(std::clamp<int>(p.con.pointer.y, 0, kDrawingBottom));
    } else if (!IsSpecial(key) && ((c >= '1' && c <= '9') || c == ' ')) {
      CursorKeyHandler(p, key);
    } else if (const std::optional<CursorMove> move = ArrowMove(key)) {
      MoveCursor(p.cursor, *move);
    }
    ToggleMarks(p);
    if (key == CharKey(ch::Enter)) return true;
  }
}

}  // namespace

PickerCellBox PickerCell(int k) {
  const int left = kGridLeft + kPickerCellSize * (k % kPickerColumns);
  const int top = kGridTop + kPickerCellSize * (k / kPickerColumns);
  return {left, top, left + kPickerCellSize, top + kPickerCellSize};
}

int PickerCellAt(int x, int y) {
  int found = -1;
  for (int k = 0; k < kPickerCells; ++k) {
    const PickerCellBox c = PickerCell(k);
    if (c.left < x && x <= c.right && c.top < y && y <= c.bottom) found = k;
  }
  return found;
}

// An empty cell builds the sheet again and waits once more, as often as it is chosen; what
// is saved is saved once, so the last run's restore is the first one's.
void FigurePicker(Program& p) {
  GraphicsDevice& g = p.gfx;
  EditorState& e = p.editor;
  int saved_colour = 0;
  CursorState saved_cursor{};
  for (bool first = true;; first = false) {
    DrawSheet(p);
    e.figure_rotation = 1;
    DrawSamples(p);
    if (first) {
      saved_cursor = p.cursor;
      saved_colour = GetColor(g);
    }
    p.cursor = {kStartX, kStartY, kPickerCellSize};
    SetColor(g, kHighlightColour);
    ToggleMarks(p);

    const bool entered = PointAtFigure(p);
    if (entered) {
      const int k = PickerCellAt(p.cursor.x, p.cursor.y);
      if (k >= 0) e.figure_index = k;
    }
    SetColor(g, saved_colour);
    if (!entered) {
      e.figure_chosen = false;
      p.cursor = saved_cursor;
      return;
    }
    if (e.figure_index < kFigureCount) break;
  }
  p.cursor.x = saved_cursor.x;
  p.cursor.y = saved_cursor.y;
  SetWriteMode(g, kCopyPut);
  SetViewPort(g, kDrawingArea);
  ClearViewPort(g);
  p.cursor.speed = saved_cursor.speed;
}

}  // namespace rw
