// The scripted back-end that every test drives: keys come from a script written the way
// a user would type them ({"1", key::Esc, "L", "666", key::AltS, "HOUSE", key::Enter}),
// every tone is recorded with its length, presents are counted, and nothing ever sleeps
// for real. What is on the screen is read straight from the Pc.
#pragma once

#include <cstddef>
#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "platform/backends/backend.h"
#include "platform/console/keys.h"

namespace rw {

// Thrown by wait_key when the script has no key left: the test ends the program there.
struct ScriptEnded {};

// One speaker tone: its frequency and how long it sounded (the sleeps while it was on).
struct Tone {
  int hz = 0;
  int ms = 0;
  friend bool operator==(const Tone&, const Tone&) = default;
};

namespace key {
// A pause in a script: the keys after it are typed only once the program waits for a
// key, so until then none is waiting. Without it every scripted key counts as typed
// ahead, which is what a test of discarding typed-ahead keys needs the other way round.
struct Pause {
  friend bool operator==(const Pause&, const Pause&) = default;
};
inline constexpr Pause WaitForPrompt{};

// The pointer in a script, at a point of the picture: a move, a click (a move there unless
// the pointer is there already, then the left button), a double click (the same with two
// presses in a row), a right click, or the wheel turned one notch where the pointer last
// went. The pointer starts at (0, 0).
struct PointerStep {
  enum class What : uint8_t { Move, Click, DoubleClick, RightClick, WheelUp, WheelDown };
  What what = What::Move;
  int x = 0, y = 0;
  friend bool operator==(const PointerStep&, const PointerStep&) = default;
};
constexpr PointerStep MoveTo(int x, int y) { return {PointerStep::What::Move, x, y}; }
constexpr PointerStep Click(int x, int y) { return {PointerStep::What::Click, x, y}; }
constexpr PointerStep DoubleClick(int x, int y) { return {PointerStep::What::DoubleClick, x, y}; }
constexpr PointerStep RightClick(int x, int y) { return {PointerStep::What::RightClick, x, y}; }
inline constexpr PointerStep WheelUp{PointerStep::What::WheelUp};
inline constexpr PointerStep WheelDown{PointerStep::What::WheelDown};
// The middle of a text cell (1-based column and row), where a click on it goes.
constexpr PointerStep ClickCell(int column, int row) {
  return Click((column - 1) * kTextCellWidth + kTextCellWidth / 2,
               kTextPictureTop + (row - 1) * kTextCellHeight + kTextCellHeight / 2);
}
constexpr PointerStep DoubleClickCell(int column, int row) {
  const PointerStep at = ClickCell(column, row);
  return DoubleClick(at.x, at.y);
}
}  // namespace key

// One item of a key script: text (each character typed as an ordinary key), one key, a
// number-pad key whose code depends on the Num Lock bit when it is read, or the pointer.
class ScriptItem {
 public:
  ScriptItem(const char* text) : value_(std::string(text ? text : "")) {}
  ScriptItem(std::string_view text) : value_(std::string(text)) {}
  ScriptItem(const std::string& text) : value_(text) {}
  ScriptItem(KeyEvent key) : value_(key) {}
  ScriptItem(key::PadKey pad) : value_(pad) {}
  ScriptItem(key::Pause pause) : value_(pause) {}
  ScriptItem(key::PointerStep pointer) : value_(pointer) {}

 private:
  friend class HeadlessBackend;
  std::variant<std::string, KeyEvent, key::PadKey, key::Pause, key::PointerStep> value_;
};

class HeadlessBackend : public Backend {
 public:
  HeadlessBackend() = default;
  HeadlessBackend(std::initializer_list<ScriptItem> script);

  // Adds keys at the end of the script.
  void append(std::initializer_list<ScriptItem> script);
  // Keys (and Num Lock presses and pauses) not yet taken.
  size_t keys_left() const { return script_.size() - next_; }

  // Every tone so far, in order; a tone still sounding is the last entry.
  std::vector<Tone> tones() const;
  // How often present was called, and the display mode it last showed.
  int presents() const { return presents_; }
  DisplayMode last_presented_mode() const { return last_mode_; }
  // All the time the program asked to wait.
  long total_sleep_ms() const { return total_sleep_ms_; }
  // Keys handed to the program so far.
  size_t keys_delivered() const { return delivered_; }

  // Called at each wait_key before a key is taken (also the last one, before
  // ScriptEnded), with the Pc and the number of keys delivered so far: lets a test look
  // at the screen as it was when the program waited for key n.
  void on_wait(std::function<void(const Pc& pc, size_t keys_delivered)> hook) {
    on_wait_ = std::move(hook);
  }

  void present(const Pc& pc) override;
  KeyEvent wait_key(Pc& pc) override;
  bool key_waiting(Pc& pc) override;
  void sound(int hz) override;
  void no_sound() override;
  void sleep_ms(int ms) override;

 private:
  using Step = std::variant<KeyEvent, key::PadKey, key::Pause>;
  // Takes the Num Lock presses and the keys that deliver nothing off the front of the
  // script; true when a deliverable key remains.
  // A pause ends the keys waiting unless the program is waiting (and so passes it).
  bool settle(Pc& pc, bool waiting);

  // The pointer events of a script step, where the pointer went last.
  void AppendPointer(const key::PointerStep& step);

  std::vector<Step> script_;
  size_t next_ = 0;
  int pointer_x_ = 0, pointer_y_ = 0;
  std::vector<Tone> tones_;
  bool sounding_ = false;
  Tone current_;
  int presents_ = 0;
  DisplayMode last_mode_ = DisplayMode::Text;
  long total_sleep_ms_ = 0;
  size_t delivered_ = 0;
  std::function<void(const Pc&, size_t)> on_wait_;
};

}  // namespace rw
