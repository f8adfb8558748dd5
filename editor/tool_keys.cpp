// The tools' shared key handling and instruction lines.
#include "editor/tool_keys.h"

#include "drawing/instructions.h"
#include "platform/console/keys.h"
#include "session/cursor.h"
#include "session/length_prompt.h"
#include "session/readout.h"

namespace rw {

// Decides which keys move the cursor in a tool and carries them out. IsToolCursorKey tests a key
// against the tool's set, CarryToolCursorKey drops what the set refuses, and CarryMeasuringKey
// adds '=' for a typed length. TrackCursorToEnter runs them in a loop until Enter or Esc. A
// pointer move passes in every set, and a shifted move is accepted where its digit is.
bool IsToolCursorKey(ToolCursorKeys set, Key key) {
  if (key == kPointerMove) return true;
  if (const char digit = ShiftedMoveDigit(key); digit != '\0') {
    return IsToolCursorKey(set, CharKey(digit));
  }
  switch (CapitalAsSpecial(key)) {
    case CharKey('2'):
    case CharKey('4'):
    case CharKey('6'):
    case CharKey('8'):
    case CharKey('+'):
    case CharKey('-'):
    case ScanKey(scan::Up):
    case ScanKey(scan::Down):
    case ScanKey(scan::Left):
    case ScanKey(scan::Right):
      return true;
    case CharKey('1'):
    case CharKey('3'):
    case CharKey('5'):
    case CharKey('7'):
    case CharKey('9'):
    case CharKey(' '):
      return set != ToolCursorKeys::Dimension;
    case ScanKey(scan::Home):
    case ScanKey(scan::PgUp):
    case ScanKey(scan::End):
    case ScanKey(scan::PgDn):
      return set == ToolCursorKeys::Shapes;
    default:
      return false;
  }
}

void CarryToolCursorKey(Program& p, ToolCursorKeys set, Key key) {
  // A shifted move was judged by its digit but is not replaced by it here, so the handler can
  // still tell the two apart.
  if (IsToolCursorKey(set, key)) CursorKeyHandler(p, CapitalAsSpecial(key));
}

void CarryMeasuringKey(Program& p, ToolCursorKeys set, Key key) {
  if (key == CharKey('=')) {
    TypedLengthMove(p);
  } else {
    CarryToolCursorKey(p, set, key);
  }
}

bool TrackCursorToEnter(Program& p, const ToolKeys& keys, bool show_readout,
                        const std::function<void()>& on_enter) {
  for (;;) {
    const Key key = ReadKeyAs(p.con, keys.rule);
    // The mark is exclusive-or, so this call takes it off; it must be showing on entry. Esc
    // therefore returns with it hidden, Enter with it drawn again.
    DrawCursor(p, p.cursor.x, p.cursor.y);
    if (key == CharKey(ch::Esc)) return false;
    if (show_readout) {
      CarryMeasuringKey(p, keys.cursor_keys, key);
    } else {
      CarryToolCursorKey(p, keys.cursor_keys, key);
    }
    // Runs while the mark is off and before the read-out, so an anchor set in on_enter already
    // counts in the distance shown.
    if (key == CharKey(ch::Enter) && on_enter) on_enter();
    if (show_readout) ShowReadout(p);
    DrawCursor(p, p.cursor.x, p.cursor.y);
    if (key == CharKey(ch::Enter)) return true;
  }
}

void ShowToolInstructions(Program& p, const InstructionLines& lines) {
  if (!p.editor.instructions_on) return;
  ShowInstructions(p.gfx, lines.line1, lines.line2, lines.line3, kInstructionColour);
}

void EraseToolInstructions(Program& p, const InstructionLines& lines) {
  if (!p.editor.instructions_on) return;
  // Colour 0 wipes only the strokes it retraces, so pass the same lines that were shown.
  ShowInstructions(p.gfx, lines.line1, lines.line2, lines.line3, 0);
}

}  // namespace rw
