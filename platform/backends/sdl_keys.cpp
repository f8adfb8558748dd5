// The key mapping (see sdl_keys.h): SDL's key-down, key-up and text events turned into
// the PC's key codes, one class of key at a time: text, the Alt release that ends an Alt
// code, the number pad, the keys with a code of their own (Enter, Esc, Backspace, Tab),
// the function and grey keys, and the character keys with Alt, AltGr or Ctrl. What a
// key sends as text and what as a key-down follows what SDL 2.26 does under X.
#include "platform/backends/sdl_keys.h"

#include <SDL2/SDL_keycode.h>

#include "platform/console/cp437.h"
#include "platform/console/keys.h"

namespace rw {

namespace {

// Number-pad keys by the label they show with Num Lock on; keys.h says what each gives.
struct PadKeycode {
  int keycode;
  char label;
};

constexpr PadKeycode kPadKeycodes[] = {
    {SDLK_KP_0, '0'},     {SDLK_KP_1, '1'},        {SDLK_KP_2, '2'},      {SDLK_KP_3, '3'},
    {SDLK_KP_4, '4'},     {SDLK_KP_5, '5'},        {SDLK_KP_6, '6'},      {SDLK_KP_7, '7'},
    {SDLK_KP_8, '8'},     {SDLK_KP_9, '9'},        {SDLK_KP_PERIOD, '.'}, {SDLK_KP_PLUS, '+'},
    {SDLK_KP_MINUS, '-'}, {SDLK_KP_MULTIPLY, '*'}, {SDLK_KP_DIVIDE, '/'}, {SDLK_KP_ENTER, '\r'},
};

struct GreyKey {
  int keycode;
  uint8_t scan;
};

constexpr GreyKey kGreyKeys[] = {
    {SDLK_HOME, scan::Home},  {SDLK_UP, scan::Up},         {SDLK_PAGEUP, scan::PgUp},
    {SDLK_LEFT, scan::Left},  {SDLK_RIGHT, scan::Right},   {SDLK_END, scan::End},
    {SDLK_DOWN, scan::Down},  {SDLK_PAGEDOWN, scan::PgDn}, {SDLK_INSERT, scan::Ins},
    {SDLK_DELETE, scan::Del},
};

using key::Char;
using key::Special;

// The modifiers a key came with, the lock bits left out.
struct Held {
  bool shift = false;
  bool ctrl = false;
  bool alt = false;
};

Held HeldOf(int modifiers) {
  return {(modifiers & KMOD_SHIFT) != 0, (modifiers & KMOD_CTRL) != 0, (modifiers & KMOD_ALT) != 0};
}

// The letter (0 for a to 25 for z) of a letter key, or -1. Layouts whose letter keys type
// other scripts are taken by the key's place, so Alt- and Ctrl-letters still work there.
int LetterOf(int keycode, int scancode) {
  if (keycode >= SDLK_a && keycode <= SDLK_z) return keycode - SDLK_a;
  bool other_script = keycode >= 0x80 && (keycode & SDLK_SCANCODE_MASK) == 0;
  if (other_script && scancode >= SDL_SCANCODE_A && scancode <= SDL_SCANCODE_Z) {
    return scancode - SDL_SCANCODE_A;
  }
  return -1;
}

bool IsModifierKey(int keycode) {
  switch (keycode) {
    case SDLK_LSHIFT:
    case SDLK_RSHIFT:
    case SDLK_LCTRL:
    case SDLK_RCTRL:
    case SDLK_LALT:
    case SDLK_RALT:
    case SDLK_LGUI:
    case SDLK_RGUI:
    case SDLK_MODE:
    case SDLK_CAPSLOCK:
    case SDLK_SCROLLLOCK:
      return true;
    default:
      return false;
  }
}

const PadKeycode* FindPadKey(int keycode) {
  for (const PadKeycode& key : kPadKeycodes) {
    if (key.keycode == keycode) return &key;
  }
  return nullptr;
}

}  // namespace

std::vector<char32_t> DecodeUtf8(std::string_view text) {
  std::vector<char32_t> out;
  size_t i = 0;
  while (i < text.size()) {
    auto lead = static_cast<unsigned char>(text[i]);
    size_t extra = lead < 0x80             ? 0
                   : (lead & 0xE0) == 0xC0 ? 1
                   : (lead & 0xF0) == 0xE0 ? 2
                   : (lead & 0xF8) == 0xF0 ? 3
                                           : 4;
    if (extra > 3 || i + extra >= text.size()) {
      ++i;
      continue;
    }
    char32_t c = extra == 0 ? lead : lead & (0x3F >> extra);
    size_t k = 1;
    for (; k <= extra; ++k) {
      auto next = static_cast<unsigned char>(text[i + k]);
      if ((next & 0xC0) != 0x80) break;
      c = (c << 6) | (next & 0x3F);
    }
    if (k <= extra) {
      ++i;
      continue;
    }
    out.push_back(c);
    i += extra + 1;
  }
  return out;
}

namespace {

void TypeText(const std::vector<char32_t>& text, KeyMapOutput& out) {
  for (char32_t c : text) {
    if (uint8_t code = Cp437Code(c); code != 0) out.keys.push_back(Char(code));
  }
}

// True when typed text is the key's own character (either case, for ASCII), as a plain
// Alt's key brings it.
bool IsOwnCharacter(const std::vector<char32_t>& text, char32_t own) {
  if (text.size() != 1) return false;
  auto lower = [](char32_t c) { return c >= U'A' && c <= U'Z' ? c - U'A' + U'a' : c; };
  return text[0] == own || lower(text[0]) == lower(own);
}

// Gives a waiting right-Alt key its meaning now that the next event has come; true when
// that event was its text and so is used up.
bool SettleRightAlt(KeyMapState& state, const RawKey& in, KeyMapOutput& out) {
  state.right_alt_waiting = false;
  if (in.type == RawKey::Type::Text) {
    const std::vector<char32_t> text = DecodeUtf8(in.text);
    if (!IsOwnCharacter(text, state.right_alt_own)) {
      TypeText(text, out);  // AltGr's character
    } else if (state.right_alt_scan != 0) {
      out.keys.push_back(Special(state.right_alt_scan));
    }
    return true;
  }
  // No text came with the key: the right Alt was a plain Alt.
  if (state.right_alt_scan != 0) out.keys.push_back(Special(state.right_alt_scan));
  return false;
}

// A text event types its characters, unless its key was already taken from the key-down.
void MapText(KeyMapState& state, const RawKey& in, KeyMapOutput& out) {
  if (state.drop_next_text) {
    state.drop_next_text = false;
    return;
  }
  TypeText(DecodeUtf8(in.text), out);
}

// Letting go of Alt types the character whose code was entered on the number pad.
void MapKeyUp(KeyMapState& state, const RawKey& in, Held held, KeyMapOutput& out) {
  bool alt_key = in.keycode == SDLK_LALT || in.keycode == SDLK_RALT;
  if (!alt_key || held.alt) return;
  if (state.alt_digits > 0 && state.alt_code != 0) {
    out.keys.push_back(Char(static_cast<uint8_t>(state.alt_code)));
  }
  state.alt_code = 0;
  state.alt_digits = 0;
}

// A number-pad key: with Alt a digit of a character code, otherwise its digit or its
// arrow by the Num Lock bit.
void MapPadKey(KeyMapState& state, uint8_t keyboard_flags, const RawKey& in, const PadKeycode& pad,
               Held held, KeyMapOutput& out) {
  // The number pad's own text events never count: its keys are mapped here.
  state.drop_next_text = true;
  const bool digit = pad.label >= '0' && pad.label <= '9';
  if (held.alt && !held.ctrl && digit) {
    if (!in.repeat) {
      state.alt_code = (state.alt_code * 10 + (pad.label - '0')) % 256;
      ++state.alt_digits;
    }
    return;
  }
  state.alt_code = 0;
  state.alt_digits = 0;
  if (held.ctrl || held.alt) return;
  const auto k = NumberPadKey(key::PadKey{pad.label}, (keyboard_flags & kNumLockBit) != 0);
  if (k) out.keys.push_back(*k);
}

// Enter, Esc, Backspace and Tab, whose codes come from the key-down (Alt-Enter switches
// full screen); false for any other key.
bool MapControlKey(KeyMapState& state, const RawKey& in, Held held, KeyMapOutput& out) {
  switch (in.keycode) {
    case SDLK_RETURN:
      if (held.alt) {
        if (!in.repeat) out.toggle_full_screen = true;
      } else if (!held.ctrl) {
        out.keys.push_back(key::Enter);
      }
      break;
    case SDLK_ESCAPE:
      if (!held.alt) out.keys.push_back(key::Esc);
      break;
    case SDLK_BACKSPACE:
      if (!held.alt) out.keys.push_back(held.ctrl ? key::CtrlBackspace : key::Backspace);
      break;
    case SDLK_TAB:
      if (!held.ctrl && !held.alt) out.keys.push_back(held.shift ? key::ShiftTab : key::Tab);
      break;
    default:
      return false;
  }
  state.drop_next_text = true;
  return true;
}

// F1 to F10 (and Ctrl-F10) and the grey cursor keys, which give a 0 and their scan code;
// false for any other key.
bool MapSpecialKey(KeyMapState& state, const RawKey& in, Held held, KeyMapOutput& out) {
  if (in.keycode >= SDLK_F1 && in.keycode <= SDLK_F10) {
    state.drop_next_text = true;
    int index = in.keycode - SDLK_F1;
    if (!held.shift && !held.ctrl && !held.alt) {
      out.keys.push_back(Special(static_cast<uint8_t>(scan::F1 + index)));
    } else if (held.ctrl && !held.shift && !held.alt && in.keycode == SDLK_F10) {
      out.keys.push_back(Special(scan::CtrlF10));
    }
    return true;
  }
  for (const GreyKey& grey : kGreyKeys) {
    if (grey.keycode != in.keycode) continue;
    state.drop_next_text = true;
    if (held.ctrl || held.alt) return true;
    // Shift makes the arrow and page keys move by the cursor speed: keys of their own.
    const bool moves = grey.scan != scan::Ins && grey.scan != scan::Del;
    out.keys.push_back(Special(held.shift && moves ? ShiftedScanCode(grey.scan) : grey.scan));
    return true;
  }
  return false;
}

// Character keys. With AltGr they type what their text event brings; a right Alt alone
// may be AltGr or a plain Alt, so the key waits for its text to tell. With a plain Alt
// a letter gives its Alt code, with Ctrl its control character.
void MapCharacterKey(KeyMapState& state, const RawKey& in, Held held, KeyMapOutput& out) {
  const int letter = LetterOf(in.keycode, in.scancode);
  const uint8_t alt_scan = letter >= 0 ? AltScanCode(static_cast<char>('A' + letter)) : uint8_t{0};
  const bool left_alt = (in.modifiers & KMOD_LALT) != 0;
  const bool right_alt = (in.modifiers & KMOD_RALT) != 0;
  if (!held.ctrl && !left_alt && (in.modifiers & KMOD_MODE) != 0) {
    state.drop_next_text = false;
    return;
  }
  if (!held.ctrl && !left_alt && right_alt) {
    state.drop_next_text = false;
    state.right_alt_waiting = true;
    state.right_alt_own = (in.keycode & SDLK_SCANCODE_MASK) == 0 ? in.keycode : 0;
    state.right_alt_scan = alt_scan;
    return;
  }
  if (letter >= 0) {
    if (held.alt && !held.ctrl) {
      out.keys.push_back(Special(alt_scan));
    } else if (held.ctrl && !held.alt) {
      out.keys.push_back(key::Ctrl(static_cast<char>('A' + letter)));
    }
  }
  // Any other key: a printable one arrives as its text event, the rest are dropped.
}

// MapKey for one event, once a waiting right-Alt key has been settled.
void MapEvent(KeyMapState& state, uint8_t& keyboard_flags, const RawKey& in, KeyMapOutput& out) {
  if (in.type == RawKey::Type::Text) {
    MapText(state, in, out);
    return;
  }
  const Held held = HeldOf(in.modifiers);
  if (in.type == RawKey::Type::Up) {
    MapKeyUp(state, in, held, out);
    return;
  }

  if (IsModifierKey(in.keycode)) return;
  // A key taken from its key-down, or pressed with Ctrl or Alt, is not also text.
  state.drop_next_text = held.ctrl || held.alt;

  if (in.keycode == SDLK_NUMLOCKCLEAR) {
    if (!in.repeat) keyboard_flags ^= kNumLockBit;
    return;
  }
  if (const PadKeycode* pad = FindPadKey(in.keycode); pad != nullptr) {
    MapPadKey(state, keyboard_flags, in, *pad, held, out);
    return;
  }

  // Any other key ends a character code being typed on the number pad.
  state.alt_code = 0;
  state.alt_digits = 0;
  if (MapControlKey(state, in, held, out) || MapSpecialKey(state, in, held, out)) return;
  MapCharacterKey(state, in, held, out);
}

}  // namespace

KeyMapOutput MapKey(KeyMapState& state, uint8_t& keyboard_flags, const RawKey& in) {
  KeyMapOutput out;
  if (state.right_alt_waiting && SettleRightAlt(state, in, out)) return out;
  MapEvent(state, keyboard_flags, in, out);
  return out;
}

}  // namespace rw
