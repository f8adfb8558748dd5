// The one key reader and the Num Lock bit.
#include "textui/key_reader.h"

#include "platform/console/chars.h"
#include "platform/console/keys.h"
#include "textui/close_button.h"

namespace rw {

namespace {

// Reads until a key, or a pointer event that types one by the rule.
Key ReadOneKey(TextConsole& con, const KeyRule& rule) {
  for (;;) {
    const std::optional<uint8_t> code = ReadKeyOrPointer(con);
    if (!code) {
      if (const std::optional<Key> k = PointerKeyFor(rule.pointer, con.pointer)) return *k;
      continue;
    }
    if (*code != ch::Special) return CharKey(rule.upper_case ? UpperCase(*code) : *code);
    const Key key = ScanKey(ReadKey(con));
    if (!rule.shifted_moves && ShiftedMoveDigit(key) != '\0') {
      return ScanKey(static_cast<uint8_t>(KeyCode(key) & 0x7F));
    }
    return key;
  }
}

}  // namespace

Key ReadKeyAs(TextConsole& con, const KeyRule& rule) {
  // A close request is turned into its keys when it is read, so the rule's meaning holds
  // for all of them, also for the scan code still waiting after the 0.
  std::optional<CloseButtonAs> close_button;
  if (rule.close) close_button.emplace(con, *rule.close);
  if (rule.num_lock == NumLockRule::OnBefore) NumLockOn(con);
  const Key key = ReadOneKey(con, rule);
  if (rule.num_lock == NumLockRule::OnAfter) NumLockOn(con);
  return key;
}

std::optional<Key> PointerKeyFor(const PointerKeys& keys, const KeyEvent& pointer) {
  switch (pointer.pointer) {
    case PointerAction::Move:
      return keys.move;
    case PointerAction::LeftPress:
    case PointerAction::RightPress:
      if (!keys.press_area.Holds(pointer.x, pointer.y)) return std::nullopt;
      return pointer.pointer == PointerAction::LeftPress ? keys.left : keys.right;
    case PointerAction::WheelUp:
      return keys.wheel_up;
    case PointerAction::WheelDown:
      return keys.wheel_down;
  }
  return std::nullopt;
}

bool NumLockTest(TextConsole& con) { return (KeyboardFlags(con) & kNumLockBit) != 0; }

void NumLockOn(TextConsole& con) { KeyboardFlags(con) |= kNumLockBit; }

}  // namespace rw
