// The tools' shared key handling and instruction lines.
#include "editor/tool_keys.h"

#include "drawing/instructions.h"
#include "platform/console/chars.h"
#include "platform/console/keys.h"
#include "session/cursor.h"
#include "session/readout.h"

namespace rw {

bool IsToolCursorKey(ToolCursorKeys set, uint8_t upper_key) {
  switch (upper_key) {
    case '2':
    case '4':
    case '6':
    case '8':
    case '+':
    case '-':
    case scan::Up:
    case scan::Down:
    case scan::Left:
    case scan::Right:
      return true;
    case '1':
    case '3':
    case '5':
    case '7':
    case '9':
    case ' ':
    case scan::Home:
    case scan::PgUp:
    case scan::End:
    case scan::PgDn:
      return set == ToolCursorKeys::Shapes;
    default:
      return false;
  }
}

uint8_t ReadToolKey(Program& p, const ToolKeys& keys) {
  if (keys.force_num_lock && !NumLockTest(p)) NumLockOn(p);
  const uint8_t key = ReadKey(p.con);
  return key == ch::Special ? ReadKey(p.con) : key;
}

bool TrackCursorToEnter(Program& p, const ToolKeys& keys, bool show_readout,
                        const std::function<void()>& on_enter) {
  for (;;) {
    const uint8_t key = ReadToolKey(p, keys);
    DrawCursor(p, p.cursor.x, p.cursor.y);
    if (key == ch::Esc) return false;
    // The handler gets the key as read: a lower-case letter is no scan code.
    if (IsToolCursorKey(keys.cursor_keys, UpperCase(key))) CursorKeyHandler(p, key);
    if (key == ch::Enter && on_enter) on_enter();
    if (show_readout) ShowReadout(p);
    DrawCursor(p, p.cursor.x, p.cursor.y);
    if (key == ch::Enter) return true;
  }
}

void ShowToolInstructions(Program& p, const InstructionLines& lines) {
  if (!p.editor.instructions_on) return;
  ShowInstructions(p.gfx, lines.line1, lines.line2, lines.line3, kInstructionColour);
}

void EraseToolInstructions(Program& p, const InstructionLines& lines) {
  if (!p.editor.instructions_on) return;
  ShowInstructions(p.gfx, lines.line1, lines.line2, lines.line3, 0);
}

}  // namespace rw
