// The page's keyboard: a browser's key event (its physical key, the key it means and the
// modifiers held) told as the window system's key events that MapKey (sdl_keys.h) turns
// into the PC's codes, so the page and the window share one key map. SDL's key codes
// and modifier masks are plain numbers here, as in sdl_keys.h; a test holds them against
// SDL's own headers.
//
// Choices made here:
// - The browser says outright when AltGr is held; it counts as AltGr whatever Ctrl and
//   Alt the system reports with it, and any other Alt is a plain Alt.
// - A key the table does not know (a key of another keyboard, an input method's text)
//   brings only its text.
#pragma once

#include <string_view>
#include <vector>

#include "platform/backends/sdl_keys.h"

namespace rw {

// One key event as the browser gives it.
struct BrowserKey {
  bool down = true;       // keydown; false for keyup
  std::string_view code;  // KeyboardEvent.code, the key's place: "KeyA", "Numpad7", "F1"
  std::string_view key;   // KeyboardEvent.key, what it means: "a", "A", "Home", "Alt"
  bool shift = false, ctrl = false, alt = false, alt_graph = false;
  bool repeat = false;
};

// The window system's events for the browser's one event: a key-up alone, or a key-down
// followed by the text it types when it types one without Ctrl, as SDL brings them. The
// text points into in.key.
std::vector<RawKey> RawKeysOf(const BrowserKey& in);

}  // namespace rw
