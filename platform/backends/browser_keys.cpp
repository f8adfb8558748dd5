// The browser's key events as SDL's (see browser_keys.h). A key's place (KeyboardEvent.code)
// names a USB usage, which is what SDL's scancodes number; its SDL key code is the
// character it types unshifted, or the scancode with SDL's mask for a key that types none.
#include "platform/backends/browser_keys.h"

#include <cstdint>

namespace rw {

namespace {

// SDL's numbers (SDL_keycode.h): the mask that makes a scancode a key code, and the
// left-hand modifier bits and the mode (AltGr) bit of a modifier mask.
constexpr int kScancodeMask = 1 << 30;
constexpr int kModShift = 0x0001, kModCtrl = 0x0040, kModAlt = 0x0100, kModMode = 0x4000;
constexpr int kScancodeMode = 257;

// A key by its place: its USB usage, and the character it types unshifted on a US
// keyboard, or 0 for a key that types none (its key code is then the masked scancode).
struct PlacedKey {
  std::string_view code;
  int usage;
  char32_t own;
};

// Letters and digits follow in order from KeyA (4) and Digit1 (30) and are worked out
// in UsageOf; this is every other key the PC's keyboard has.
constexpr PlacedKey kPlacedKeys[] = {
    {"Enter", 40, U'\r'},
    {"Escape", 41, U'\x1B'},
    {"Backspace", 42, U'\b'},
    {"Tab", 43, U'\t'},
    {"Space", 44, U' '},
    {"Minus", 45, U'-'},
    {"Equal", 46, U'='},
    {"BracketLeft", 47, U'['},
    {"BracketRight", 48, U']'},
    {"Backslash", 49, U'\\'},
    {"Semicolon", 51, U';'},
    {"Quote", 52, U'\''},
    {"Backquote", 53, U'`'},
    {"Comma", 54, U','},
    {"Period", 55, U'.'},
    {"Slash", 56, U'/'},
    {"CapsLock", 57, 0},
    {"F1", 58, 0},
    {"F2", 59, 0},
    {"F3", 60, 0},
    {"F4", 61, 0},
    {"F5", 62, 0},
    {"F6", 63, 0},
    {"F7", 64, 0},
    {"F8", 65, 0},
    {"F9", 66, 0},
    {"F10", 67, 0},
    {"F11", 68, 0},
    {"F12", 69, 0},
    {"PrintScreen", 70, 0},
    {"ScrollLock", 71, 0},
    {"Pause", 72, 0},
    {"Insert", 73, 0},
    {"Home", 74, 0},
    {"PageUp", 75, 0},
    {"Delete", 76, U'\x7F'},
    {"End", 77, 0},
    {"PageDown", 78, 0},
    {"ArrowRight", 79, 0},
    {"ArrowLeft", 80, 0},
    {"ArrowDown", 81, 0},
    {"ArrowUp", 82, 0},
    {"NumLock", 83, 0},
    {"NumpadDivide", 84, 0},
    {"NumpadMultiply", 85, 0},
    {"NumpadSubtract", 86, 0},
    {"NumpadAdd", 87, 0},
    {"NumpadEnter", 88, 0},
    {"Numpad1", 89, 0},
    {"Numpad2", 90, 0},
    {"Numpad3", 91, 0},
    {"Numpad4", 92, 0},
    {"Numpad5", 93, 0},
    {"Numpad6", 94, 0},
    {"Numpad7", 95, 0},
    {"Numpad8", 96, 0},
    {"Numpad9", 97, 0},
    {"Numpad0", 98, 0},
    {"NumpadDecimal", 99, 0},
    {"IntlBackslash", 100, U'<'},
    {"ContextMenu", 101, 0},
    {"ControlLeft", 224, 0},
    {"ShiftLeft", 225, 0},
    {"AltLeft", 226, 0},
    {"MetaLeft", 227, 0},
    {"ControlRight", 228, 0},
    {"ShiftRight", 229, 0},
    {"AltRight", 230, 0},
    {"MetaRight", 231, 0},
};

// The key's place as a usage and its own unshifted character; false for a place the
// table does not know.
bool PlaceOf(std::string_view code, int& usage, char32_t& own) {
  if (code.size() == 4 && code.substr(0, 3) == "Key" && code[3] >= 'A' && code[3] <= 'Z') {
    usage = 4 + (code[3] - 'A');
    own = static_cast<char32_t>(code[3] - 'A' + 'a');
    return true;
  }
  if (code.size() == 6 && code.substr(0, 5) == "Digit" && code[5] >= '0' && code[5] <= '9') {
    usage = code[5] == '0' ? 39 : 30 + (code[5] - '1');
    own = static_cast<char32_t>(code[5]);
    return true;
  }
  for (const PlacedKey& k : kPlacedKeys) {
    if (k.code == code) {
      usage = k.usage;
      own = k.own;
      return true;
    }
  }
  return false;
}

// The one character a key event's key stands for; 0 for a name ("Enter", "Dead") or a
// control character.
char32_t TypedCharacter(std::string_view key) {
  const std::vector<char32_t> decoded = DecodeUtf8(key);
  if (decoded.size() != 1 || decoded[0] < U' ' || decoded[0] == U'\x7F') return 0;
  return decoded[0];
}

}  // namespace

std::vector<RawKey> RawKeysOf(const BrowserKey& in) {
  int usage = 0;
  char32_t own = 0;
  const bool placed = PlaceOf(in.code, usage, own);
  const char32_t typed = TypedCharacter(in.key);
  const bool ctrl = in.ctrl && !in.alt_graph, alt = in.alt && !in.alt_graph;
  if (!placed) {
    if (!in.down || typed == 0 || ctrl) return {};
    return {RawKey{RawKey::Type::Text, 0, 0, 0, false, in.key}};
  }

  RawKey raw;
  raw.type = in.down ? RawKey::Type::Down : RawKey::Type::Up;
  raw.scancode = in.alt_graph && in.code == "AltRight" ? kScancodeMode : usage;
  raw.modifiers = (in.shift ? kModShift : 0) | (ctrl ? kModCtrl : 0) | (alt ? kModAlt : 0) |
                  (in.alt_graph ? kModMode : 0);
  raw.repeat = in.repeat;
  if (own == 0) {
    raw.keycode = raw.scancode | kScancodeMask;
  } else if (typed >= U'A' && typed <= U'Z') {
    raw.keycode = static_cast<int>(typed - U'A' + U'a');  // the layout's letter, unshifted
  } else if ((typed >= U'a' && typed <= U'z') || (typed >= 0x80 && own >= U'a' && own <= U'z')) {
    raw.keycode = static_cast<int>(typed);  // the layout's letter, of any script
  } else {
    raw.keycode = static_cast<int>(own);
  }

  std::vector<RawKey> out{raw};
  if (in.down && typed != 0 && !ctrl) {
    out.push_back(RawKey{RawKey::Type::Text, 0, 0, 0, false, in.key});
  }
  return out;
}

}  // namespace rw
