// The one seam between the program and the outside world. The core never talks to a
// window, a keyboard or a sound device except through this interface; sdl_backend is
// the real window, headless_backend the scripted stand-in that every test drives.
#pragma once

#include <cstdint>

#include "platform/backends/pc.h"

namespace rw {

// What the pointer did, for a pointer event.
enum class PointerAction : uint8_t {
  Move,        // it moved to (x, y)
  LeftPress,   // the left button went down at (x, y)
  RightPress,  // the right button went down at (x, y)
  WheelUp,     // the wheel turned away from the user, one notch
  WheelDown,   // the wheel turned toward the user, one notch
};

// One key, or one thing the pointer did, as the back-end delivers it. The console turns
// a Special into the two-step code (0, then the scan code).
struct KeyEvent {
  enum class Kind : uint8_t {
    Char,     // an ordinary key: code is its character (Enter 13, Esc 27, Ctrl-A 1 ...)
    Special,  // a special key: code is its PC scan code (F1 59, Up 72, Alt-S 31 ...)
    Close,    // the user asked to close the window; code is unused
    Pointer,  // the pointer: pointer, x, y and clicks say what and where; code is unused
  };
  Kind kind = Kind::Char;
  uint8_t code = 0;

  // For a pointer event. Where, in pixels of the 640 x 480 picture (beyond it when the
  // pointer is over the window's border); a press always comes where the move before it
  // left the pointer, so a screen that follows the moves is there already. For a left
  // press, how many presses in a row it ends (2: a double click).
  PointerAction pointer = PointerAction::Move;
  int16_t x = 0, y = 0;
  uint8_t clicks = 0;

  friend bool operator==(const KeyEvent&, const KeyEvent&) = default;
};

class Backend {
 public:
  virtual ~Backend() = default;

  // Shows the framebuffer (with pc.background_colour as colour 0) when the display is in
  // graphics mode, otherwise the text cells with the hardware cursor. Cheap to call
  // often; the console calls it before every wait.
  virtual void present(const Pc& pc) = 0;

  // Blocks until the next key or pointer event and returns it. May change
  // pc.keyboard_flags (the Num Lock key) and reads it to decide what the number pad
  // gives. A pointer event comes at its position: a press where the pointer is not yet
  // follows a move there. The headless back-end throws ScriptEnded when its script is
  // used up.
  virtual KeyEvent wait_key(Pc& pc) = 0;

  // True when wait_key would return at once (a pointer event counts).
  virtual bool key_waiting(Pc& pc) = 0;

  // Starts a speaker tone of the given frequency, replacing any tone that is sounding.
  virtual void sound(int hz) = 0;
  // Silences the speaker.
  virtual void no_sound() = 0;
  // Waits for the given time; the headless back-end only records it.
  virtual void sleep_ms(int ms) = 0;
};

}  // namespace rw
