// The one key reader that every screen, tool, picker and prompt reads through. The console
// gives a key as a two-step code (a character, or 0 and then a scan code); the reader makes
// it one key value, in which a special key never meets the character of the same code,
// and applies the reading screen's rule: upper-casing, keeping Num Lock on, and what the
// window's close button types meanwhile. Every screen reads here and nowhere else, so
// what the back-end delivers becomes the program's keys in one place; what a key then
// does is each screen's own business. Also the Num Lock bit of the keyboard flags.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "platform/console/text_console.h"

namespace rw {

// One key: an ordinary key is its character (0 to 255); a special key is kSpecialKey plus
// its scan code, so Up (72) is never 'H'. A switch over keys takes CharKey and ScanKey as
// case labels.
enum class Key : uint16_t {};
inline constexpr uint16_t kSpecialKey = 0x100;

constexpr Key CharKey(uint8_t character) { return static_cast<Key>(character); }
constexpr Key ScanKey(uint8_t scan_code) { return static_cast<Key>(kSpecialKey | scan_code); }
constexpr bool IsSpecial(Key k) { return (static_cast<uint16_t>(k) & kSpecialKey) != 0; }
// The character, or the scan code of a special key.
constexpr uint8_t KeyCode(Key k) { return static_cast<uint8_t>(static_cast<uint16_t>(k) & 0xFF); }

// A capital letter taken as the special key whose scan code is its code: the cursor keys
// of the tools, the figure screens and the demonstration have always taken G, H, I, K, M,
// O, P and Q as Home, Up, PgUp, Left, Right, End, Down and PgDn. Every other key stays.
constexpr Key CapitalAsSpecial(Key k) {
  const uint8_t c = KeyCode(k);
  return !IsSpecial(k) && c >= 'A' && c <= 'Z' ? ScanKey(c) : k;
}

enum class NumLockRule : uint8_t {
  Leave,     // as the user set it
  OnBefore,  // switched on before each key, so that the number pad gives digits
  OnAfter,   // switched on once a key is read: that key is taken as the pad gave it
};

// How one screen reads its keys.
struct KeyRule {
  bool upper_case = false;  // a to z read as A to Z; no other code changes
  NumLockRule num_lock = NumLockRule::Leave;
  // What the close button types while this rule reads (as TextConsole::close_keys);
  // without it, what the screen around has set.
  std::optional<std::string_view> close = std::nullopt;
};

// Reads one key by the rule.
Key ReadKeyAs(TextConsole& con, const KeyRule& rule);

bool NumLockTest(TextConsole& con);
void NumLockOn(TextConsole& con);

}  // namespace rw
