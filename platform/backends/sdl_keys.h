// The window back-end's key mapping: the window system's key events turned into the PC's
// two-step key codes. It is a plain state machine (MapKey) with no window behind it, so a
// test can walk its whole table. SDL's key codes and modifier masks are plain ints here;
// only sdl_keys.cpp includes SDL to read them.
//
// Choices made here:
// - The number pad's 5 without Num Lock gives nothing, as on the PC's keyboard service.
// - Shift with a grey arrow or page key gives the key's shifted scan code (keys.h), which
//   only the drawing screens take apart from the key alone; Shift with Ins or Del does
//   not change them.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/backends/backend.h"

namespace rw {

// One keyboard event of the window system, without SDL's types.
struct RawKey {
  enum class Type : uint8_t { Down, Up, Text };
  Type type = Type::Down;
  int keycode = 0;    // SDL_Keycode
  int scancode = 0;   // SDL_Scancode
  int modifiers = 0;  // SDL_Keymod mask
  bool repeat = false;
  std::string_view text;  // UTF-8, for Text
};

// What MapKey remembers between events.
struct KeyMapState {
  // The key just pressed was taken from its key-down, so its text event is not a key.
  bool drop_next_text = false;
  // Character code being typed as Alt + number-pad digits, and how many digits so far.
  int alt_code = 0;
  int alt_digits = 0;
  // A character key pressed with the right Alt alone. On layouts with AltGr that types a
  // character, elsewhere it is a plain Alt, and only the text event that follows tells
  // which; until then the key waits: its own character, and the Alt-letter scan code it
  // gives as a plain Alt (0: none).
  bool right_alt_waiting = false;
  char32_t right_alt_own = 0;
  uint8_t right_alt_scan = 0;
};

struct KeyMapOutput {
  std::vector<KeyEvent> keys;
  bool toggle_full_screen = false;
};

// Turns one window-system key event into the keys the program reads (none, one, or
// several for a text event). Reads keyboard_flags for Num Lock and flips it on the Num
// Lock key. Keys outside the PC's table are dropped. AltGr (the mode modifier, or a right
// Alt whose key brings a character other than its own) types that character; only a
// plain Alt gives the Alt codes. A right-Alt key that brings no text gives its Alt code
// with the next event (its key-up at the latest).
KeyMapOutput MapKey(KeyMapState& state, uint8_t& keyboard_flags, const RawKey& in);

// The characters of UTF-8 text, malformed bytes skipped.
std::vector<char32_t> DecodeUtf8(std::string_view text);

}  // namespace rw
