// The one seam between the program and the outside world. The core never talks to a
// window, a keyboard or a sound device except through this interface; sdl_backend is
// the real window, headless_backend the scripted stand-in that every test drives.
#pragma once

#include <cstdint>

#include "platform/backends/pc.h"

namespace rw {

// One key as the back-end delivers it. The console turns a Special into the two-step
// code (0, then the scan code).
struct KeyEvent {
  enum class Kind : uint8_t {
    Char,     // an ordinary key: code is its character (Enter 13, Esc 27, Ctrl-A 1 ...)
    Special,  // a special key: code is its PC scan code (F1 59, Up 72, Alt-S 31 ...)
    Close,    // the user asked to close the window; code is unused
  };
  Kind kind = Kind::Char;
  uint8_t code = 0;

  friend bool operator==(const KeyEvent&, const KeyEvent&) = default;
};

class Backend {
 public:
  virtual ~Backend() = default;

  // Shows the framebuffer (with pc.background_colour as colour 0) when the display is in
  // graphics mode, otherwise the text cells with the hardware cursor. Cheap to call
  // often; the console calls it before every wait.
  virtual void present(const Pc& pc) = 0;

  // Blocks until the next key and returns it. May change pc.keyboard_flags (the Num
  // Lock key) and reads it to decide what the number pad gives. The headless back-end
  // throws ScriptEnded when its script is used up.
  virtual KeyEvent wait_key(Pc& pc) = 0;

  // True when wait_key would return at once.
  virtual bool key_waiting(Pc& pc) = 0;

  // Starts a speaker tone of the given frequency, replacing any tone that is sounding.
  virtual void sound(int hz) = 0;
  // Silences the speaker.
  virtual void no_sound() = 0;
  // Waits for the given time; the headless back-end only records it.
  virtual void sleep_ms(int ms) = 0;
};

}  // namespace rw
