// What the window's close button types while a screen is up. Each screen makes the
// close button its own way out (Esc on most text screens and in the tools, Enter on the
// demonstration); the editor makes it Alt-X, so that closing the window always goes
// through the leave prompt and never loses a plan silently. A screen sets it for as long
// as it is up, or its key rule sets it for each key it reads (key_reader.h). Leaving a
// screen puts back what was in force.
#pragma once

#include <string>
#include <string_view>

#include "platform/console/text_console.h"

namespace rw {

inline constexpr std::string_view kCloseAsEsc = "\x1b";
inline constexpr std::string_view kCloseAsEnter = "\r";
// Alt-X: a special key with the scan code of X.
inline constexpr std::string_view kCloseAsAltX{"\0\x2d", 2};
// Enter, then Alt-X: a text being typed is ended as Enter ends it, and the editor then
// asks to leave. The close button never types a character into the text.
inline constexpr std::string_view kCloseAsEnterThenAltX{"\r\0\x2d", 3};

// Sets the close button's keys for as long as it lives; the keys in force before come
// back when it goes, also when the screen is left by ending the program.
struct CloseButtonAs {
  CloseButtonAs(TextConsole& console, std::string_view keys)
      : con(console), saved(console.close_keys) {
    con.close_keys = std::string(keys);
  }
  ~CloseButtonAs() { con.close_keys = saved; }
  CloseButtonAs(const CloseButtonAs&) = delete;
  CloseButtonAs& operator=(const CloseButtonAs&) = delete;

  TextConsole& con;
  std::string saved;
};

}  // namespace rw
