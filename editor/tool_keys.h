// What the drawing tools share while they run their own key loops: reading a key, the
// cursor keys each tool accepts, moving the cursor until Enter, and their instruction
// lines, shown only while the instructions setting is on.
#pragma once

#include <cstdint>
#include <functional>
#include <string_view>

#include "core/program.h"
#include "session/cursor.h"
#include "textui/close_button.h"
#include "textui/key_reader.h"

namespace rw {

// The cursor keys a tool passes to the cursor-key handler. The capitals that share the
// arrow and page keys' scan codes act as those keys (CapitalAsSpecial); Shift with an
// arrow or page key counts as the digit of its move, and every tool follows the pointer.
enum class ToolCursorKeys : uint8_t {
  // The rectangle, circle and area-deletion tools: 1 to 9, + and -, Space, and the eight
  // arrow and page keys (capital G, H, I, K, M, O, P, Q).
  Shapes,
  // The square-footage tool: 1 to 9, + and -, Space, and the four arrows (capital H, K,
  // M, P).
  SquareFootage,
  // The dimension tool: 2, 4, 6, 8, + and -, and the four arrows (capital H, K, M, P).
  Dimension,
};
bool IsToolCursorKey(ToolCursorKeys set, Key key);
// Hands a cursor key of the set, a capital as its special key, to the cursor-key
// handler; any other key does nothing.
void CarryToolCursorKey(Program& p, ToolCursorKeys set, Key key);
// The same in a step that measures from the line anchor (a tool's second point): there
// `=` also types a length to move the cursor by (session/length_prompt).
void CarryMeasuringKey(Program& p, ToolCursorKeys set, Key key);

// How a tool reads its keys: which cursor keys it takes, and its reading rule. In every
// tool the window's close button ends the tool as Esc does, and the pointer means what
// it means on the drawing screen, a click being Enter.
struct ToolKeys {
  ToolCursorKeys cursor_keys = ToolCursorKeys::Shapes;
  KeyRule rule;
};
inline constexpr PointerKeys kToolPointer = DrawingPointer(CharKey(ch::Enter));
// The rectangle, circle and area-deletion tools keep Num Lock on, so the pad gives digits.
inline constexpr ToolKeys kShapeKeys{ToolCursorKeys::Shapes,
                                     {.num_lock = NumLockRule::OnBefore,
                                      .close = kCloseAsEsc,
                                      .shifted_moves = true,
                                      .pointer = kToolPointer}};
// The dimension tool leaves Num Lock as the user set it.
inline constexpr ToolKeys kDimensionKeys{
    ToolCursorKeys::Dimension,
    {.close = kCloseAsEsc, .shifted_moves = true, .pointer = kToolPointer}};
// The square-footage tool leaves Num Lock as the user set it; keys are taken as typed, as
// in every tool, so only the capitals H, K, M and P stand for the arrows.
inline constexpr ToolKeys kSquareFootageKeys{
    ToolCursorKeys::SquareFootage,
    {.close = kCloseAsEsc, .shifted_moves = true, .pointer = kToolPointer}};

// Moves the cursor with the tool's keys, the mark drawn while waiting, until Enter (true)
// or Esc (false, the mark taken off and nothing else done). With show_readout the step
// measures from the anchor: the read-out follows every key but Esc, and `=` types a
// length. on_enter runs before the mark is drawn for the last time.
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
