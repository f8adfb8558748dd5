// The one key reader and the Num Lock bit.
#include "textui/key_reader.h"

#include "platform/console/chars.h"
#include "platform/console/keys.h"
#include "textui/close_button.h"

namespace rw {

Key ReadKeyAs(TextConsole& con, const KeyRule& rule) {
  // A close request is turned into its keys when it is read, so the rule's meaning holds
  // for all of them, also for the scan code still waiting after the 0.
  std::optional<CloseButtonAs> close_button;
  if (rule.close) close_button.emplace(con, *rule.close);
  if (rule.num_lock == NumLockRule::OnBefore) NumLockOn(con);
  const uint8_t code = ReadKey(con);
  const Key key = code == ch::Special ? ScanKey(ReadKey(con))
                                      : CharKey(rule.upper_case ? UpperCase(code) : code);
  if (rule.num_lock == NumLockRule::OnAfter) NumLockOn(con);
  return key;
}

bool NumLockTest(TextConsole& con) { return (KeyboardFlags(con) & kNumLockBit) != 0; }

void NumLockOn(TextConsole& con) { KeyboardFlags(con) |= kNumLockBit; }

}  // namespace rw
