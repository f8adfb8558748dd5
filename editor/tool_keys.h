// What the drawing tools share while they run their own key loops: reading a key, the
// cursor keys each tool accepts, moving the cursor until Enter, and their instruction
// lines, shown only while the instructions setting is on.
#pragma once

#include <cstdint>
#include <functional>
#include <string_view>

#include "core/program.h"

namespace rw {

// The cursor keys a tool passes to the cursor-key handler, compared after upper-casing.
// A special key is known only by its scan code, so the capital letters with those codes
// act as the keys.
enum class ToolCursorKeys : uint8_t {
  // The rectangle, circle and area-deletion tools: 1 to 9, + and -, Space, and the eight
  // arrow and page keys (capital G, H, I, K, M, O, P, Q).
  Shapes,
  // The dimension tool: 2, 4, 6, 8, + and -, and the four arrows (capital H, K, M, P).
  Dimension,
};
bool IsToolCursorKey(ToolCursorKeys set, uint8_t upper_key);

// How a tool reads its keys.
struct ToolKeys {
  ToolCursorKeys cursor_keys = ToolCursorKeys::Shapes;
  bool force_num_lock = true;  // Num Lock turned on before each key, so the pad gives digits
};

// One key as a tool reads it: for a special key, its scan code.
uint8_t ReadToolKey(Program& p, const ToolKeys& keys);

// Moves the cursor with the tool's keys, the mark drawn while waiting, until Enter (true)
// or Esc (false, the mark taken off and nothing else done). With show_readout the
// read-out follows every key but Esc; on_enter runs before the mark is drawn for the
// last time.
bool TrackCursorToEnter(Program& p, const ToolKeys& keys, bool show_readout,
                        const std::function<void()>& on_enter = {});

struct InstructionLines {
  std::string_view line1, line2, line3;
};
// Shows a tool's three lines in the instruction colour, and wipes them again in colour 0,
// while the instructions setting is on; otherwise nothing.
void ShowToolInstructions(Program& p, const InstructionLines& lines);
void EraseToolInstructions(Program& p, const InstructionLines& lines);

}  // namespace rw
