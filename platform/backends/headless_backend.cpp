// The scripted back-end: flattens the script into single keys, resolves number-pad keys
// and Num Lock presses against the Pc's keyboard flags as they are read, and keeps the
// record of tones and presents that tests look at.
#include "platform/backends/headless_backend.h"

#include <optional>

namespace rw {

HeadlessBackend::HeadlessBackend(std::initializer_list<ScriptItem> script) { append(script); }

void HeadlessBackend::append(std::initializer_list<ScriptItem> script) {
  for (const ScriptItem& item : script) {
    if (const auto* text = std::get_if<std::string>(&item.value_)) {
      for (char ch : *text) script_.emplace_back(key::Char(static_cast<uint8_t>(ch)));
    } else if (const auto* k = std::get_if<KeyEvent>(&item.value_)) {
      script_.emplace_back(*k);
    } else if (const auto* pad = std::get_if<key::PadKey>(&item.value_)) {
      script_.emplace_back(*pad);
    } else if (const auto* pointer = std::get_if<key::PointerStep>(&item.value_)) {
      AppendPointer(*pointer);
    } else {
      script_.emplace_back(key::Pause{});
    }
  }
}

void HeadlessBackend::AppendPointer(const key::PointerStep& step) {
  using What = key::PointerStep::What;
  const auto at = [this](PointerAction action, int clicks = 0) {
    script_.emplace_back(key::Pointer(action, pointer_x_, pointer_y_, clicks));
  };
  if (step.what == What::WheelUp || step.what == What::WheelDown) {
    at(step.what == What::WheelUp ? PointerAction::WheelUp : PointerAction::WheelDown);
    return;
  }
  // As from the window: a press where the pointer already is brings no move.
  const bool moves = step.what == What::Move || step.x != pointer_x_ || step.y != pointer_y_;
  pointer_x_ = step.x;
  pointer_y_ = step.y;
  if (moves) at(PointerAction::Move);
  switch (step.what) {
    case What::Click:
      at(PointerAction::LeftPress, 1);
      break;
    case What::DoubleClick:
      at(PointerAction::LeftPress, 1);
      at(PointerAction::LeftPress, 2);
      break;
    case What::RightClick:
      at(PointerAction::RightPress);
      break;
    default:
      break;
  }
}

std::vector<Tone> HeadlessBackend::tones() const {
  std::vector<Tone> all = tones_;
  if (sounding_) all.push_back(current_);
  return all;
}

void HeadlessBackend::present(const Pc& pc) {
  ++presents_;
  last_mode_ = pc.display_mode;
}

bool HeadlessBackend::settle(Pc& pc, bool waiting) {
  while (next_ < script_.size()) {
    const Step& step = script_[next_];
    if (std::holds_alternative<key::Pause>(step)) {
      if (!waiting) return false;
      ++next_;
      continue;
    }
    if (const auto* k = std::get_if<KeyEvent>(&step)) {
      if (*k == key::NumLock) {
        pc.keyboard_flags ^= kNumLockBit;
        ++next_;
        continue;
      }
      // A special key without a scan code is no key the program knows.
      if (k->kind == KeyEvent::Kind::Special && k->code == 0) {
        ++next_;
        continue;
      }
      return true;
    }
    if (NumberPadKey(std::get<key::PadKey>(step), (pc.keyboard_flags & kNumLockBit) != 0)) {
      return true;
    }
    ++next_;  // the centre key without Num Lock gives nothing
  }
  return false;
}

KeyEvent HeadlessBackend::wait_key(Pc& pc) {
  if (on_wait_) on_wait_(pc, delivered_);
  if (!settle(pc, true)) throw ScriptEnded{};
  const Step step = script_[next_++];
  ++delivered_;
  if (const auto* k = std::get_if<KeyEvent>(&step)) return *k;
  // settle() has checked that this pad key delivers something.
  return NumberPadKey(std::get<key::PadKey>(step), (pc.keyboard_flags & kNumLockBit) != 0)
      .value_or(key::Esc);
}

bool HeadlessBackend::key_waiting(Pc& pc) { return settle(pc, false); }

void HeadlessBackend::sound(int hz) {
  if (sounding_) tones_.push_back(current_);
  sounding_ = true;
  current_ = Tone{hz, 0};
}

void HeadlessBackend::no_sound() {
  if (sounding_) tones_.push_back(current_);
  sounding_ = false;
}

void HeadlessBackend::sleep_ms(int ms) {
  if (ms <= 0) return;
  total_sleep_ms_ += ms;
  if (sounding_) current_.ms += ms;
}

}  // namespace rw
