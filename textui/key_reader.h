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

#include "platform/console/keys.h"
#include "platform/console/text_console.h"

namespace rw {

// One key: an ordinary key is its character (0 to 255); a special key is kSpecialKey plus
// its scan code, so Up (72) is never 'H'; what the pointer did is a pointer key, whose
// place is the console's pointer. A switch over keys takes CharKey, ScanKey and
// PointerKey as case labels.
enum class Key : uint16_t {};
inline constexpr uint16_t kSpecialKey = 0x100;
inline constexpr uint16_t kPointerKey = 0x200;

constexpr Key CharKey(uint8_t character) { return static_cast<Key>(character); }
constexpr Key ScanKey(uint8_t scan_code) { return static_cast<Key>(kSpecialKey | scan_code); }
// The pointer's action stands above the code byte, so a pointer key's code is 0, which
// no key set holds: a screen that does not look for the pointer never takes it as a key.
constexpr Key PointerKey(PointerAction action) {
  return static_cast<Key>(kPointerKey | (static_cast<uint16_t>(action) << 10));
}
constexpr bool IsSpecial(Key k) { return (static_cast<uint16_t>(k) & kSpecialKey) != 0; }
constexpr bool IsPointer(Key k) { return (static_cast<uint16_t>(k) & kPointerKey) != 0; }
// The character, or the scan code of a special key.
constexpr uint8_t KeyCode(Key k) { return static_cast<uint8_t>(static_cast<uint16_t>(k) & 0xFF); }

// The pointer moved, and the left button went down (con.pointer says where).
inline constexpr Key kPointerMove = PointerKey(PointerAction::Move);
inline constexpr Key kPointerPress = PointerKey(PointerAction::LeftPress);

// A capital letter taken as the special key whose scan code is its code: the cursor keys
// of the tools, the figure screens and the demonstration have always taken G, H, I, K, M,
// O, P and Q as Home, Up, PgUp, Left, Right, End, Down and PgDn. Every other key stays.
constexpr Key CapitalAsSpecial(Key k) {
  const uint8_t c = KeyCode(k);
  return !IsSpecial(k) && c >= 'A' && c <= 'Z' ? ScanKey(c) : k;
}

// Shift with an arrow or page key: the number-pad digit whose move it makes, by the
// cursor speed (Shift and Up as 8, Shift and Home as 7 ...); '\0' for every other key.
constexpr char ShiftedMoveDigit(Key k) {
  if (!IsSpecial(k)) return '\0';
  switch (KeyCode(k)) {
    case scan::ShiftHome:
      return '7';
    case scan::ShiftUp:
      return '8';
    case scan::ShiftPgUp:
      return '9';
    case scan::ShiftLeft:
      return '4';
    case scan::ShiftRight:
      return '6';
    case scan::ShiftEnd:
      return '1';
    case scan::ShiftDown:
      return '2';
    case scan::ShiftPgDn:
      return '3';
    default:
      return '\0';
  }
}

// A part of the 640 x 480 picture, corners included.
struct PictureArea {
  int x1 = 0, y1 = 0, x2 = kScreenWidth - 1, y2 = kScreenHeight - 1;
  constexpr bool Holds(int x, int y) const { return x >= x1 && x <= x2 && y >= y1 && y <= y2; }
};

// What the pointer types while a rule reads: for each thing it does, a key (a pointer key
// hands it on to the screen as it is), or nothing, and then the reader passes it over and
// waits on. A press counts only inside press_area.
struct PointerKeys {
  std::optional<Key> move = std::nullopt, left = std::nullopt, right = std::nullopt;
  std::optional<Key> wheel_up = std::nullopt, wheel_down = std::nullopt;
  PictureArea press_area{};
};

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
  // Shift with an arrow or page key reads as its own key, a move by the cursor speed
  // (ShiftedMoveDigit); without it, as the key alone, as it always did.
  bool shifted_moves = false;
  // What the pointer means; by default nothing.
  PointerKeys pointer{};
};

// Reads one key by the rule.
Key ReadKeyAs(TextConsole& con, const KeyRule& rule);
// The key a pointer event types under the rule's pointer keys; empty when it types none.
std::optional<Key> PointerKeyFor(const PointerKeys& keys, const KeyEvent& pointer);

bool NumLockTest(TextConsole& con);
void NumLockOn(TextConsole& con);

}  // namespace rw
