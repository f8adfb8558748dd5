// The figure picker: the 21 figures drawn full size with their names in a grid of 6 x 4
// cells over the drawing area, and a cursor stepping a cell at a time to point at one.
// What follows the choice (placement, storing) is the insertion's, in placement.h.
#pragma once

#include <cstdint>

#include "core/program.h"
#include "session/cursor.h"
#include "textui/close_button.h"
#include "textui/key_reader.h"

namespace rw {

inline constexpr int kPickerCells = 24;  // 21 figures and three empty cells at the end
inline constexpr int kPickerColumns = 6;
inline constexpr int kPickerCellSize = 100;

struct PickerCellBox {
  int left, top, right, bottom;
};

// Cell k (0 to 23), numbered row by row from the top left.
PickerCellBox PickerCell(int k);
// The cell a point lies in, or -1 for none. A cell holds its right and bottom edges; its
// left and top edges belong to the neighbours.
int PickerCellAt(int x, int y);

// Lets the user point at a figure. Enter sets the chosen figure index (an empty cell builds
// the picker again and waits once more; no cell keeps the last choice) and sets the
// rotation to 1; Esc clears the figure-chosen flag. Either way the cursor, its speed, the
// colour and the scale code are as they were; after Esc the caller clears the area.
void FigurePicker(Program& p);

// How the figure screens read: letters upper-cased, Num Lock kept on, and the close
// button as Esc, which leaves the picker or the placement without a figure. Shift with
// the arrow and page keys moves by the speed, and the pointer carries the cursor, a
// click being Enter.
inline constexpr KeyRule kFigureKeys{.upper_case = true,
                                     .num_lock = NumLockRule::OnBefore,
                                     .close = kCloseAsEsc,
                                     .shifted_moves = true,
                                     .pointer = DrawingPointer(CharKey(ch::Enter))};

}  // namespace rw
