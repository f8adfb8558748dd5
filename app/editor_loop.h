// The editor: the program's one main loop. Each pass reads a key, hides the cursor
// mark, carries out the key's command and shows the mark again.
#pragma once

#include <cstdint>

#include "core/program.h"
#include "textui/close_button.h"
#include "textui/key_reader.h"

namespace rw {

// The editor reads letters upper-cased and switches Num Lock on once a key is read; the
// window's close button asks to leave, as Alt-X does.
inline constexpr KeyRule kEditorKeys{
    .upper_case = true, .num_lock = NumLockRule::OnAfter, .close = kCloseAsAltX};

enum class EditorCommand : uint8_t {
  None,
  CursorKey,           // digits, + and -: the cursor-key handler
  Line,                // L
  EraseLine,           // E
  DeletePlanFile,      // Ctrl-D
  CancelLine,          // Esc
  NextLineType,        // Space
  SquareFootage,       // [ or ]
  ToggleInstructions,  // Ctrl-Backspace
  OnePixelMove,        // arrows, Home, End, PgUp, PgDn
  Rectangle,           // Alt-R
  Undo,                // Alt-U
  Print,               // Alt-P
  Abandon,             // Alt-A
  Save,                // Alt-S
  Dimension,           // Alt-D
  InsertFigure,        // Alt-F
  Load,                // Alt-L, F5
  Leave,               // Alt-X
  Circle,              // Alt-C
  Help,                // F1
  TextEntry,           // Ins
  AreaDeletion,        // Del
  EditPlan,            // Ctrl-F10
};

// The key map: the command of a key as the editor reads it (letters upper-cased).
EditorCommand CommandForKey(Key key);

// Places the cursor at the screen's centre and runs the loop until the program ends.
[[noreturn]] void EditorLoop(Program& p);
// One pass of the loop: read a key, carry it out, show the cursor and read-out.
void EditorPass(Program& p);

}  // namespace rw
