// The page's keys: each of the browser's key places becomes SDL's own scancode and key
// code, and what a person types in the browser reaches the program as the same PC codes
// the window gives, through the one key map.
#include "platform/backends/browser_keys.h"

#include <SDL2/SDL_keycode.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/backends/pc.h"

namespace rw {
namespace {

// One row of the table: the browser's name for the key's place and what SDL calls it. A null code
// marks a row whose name is built at run time and filled in later.
struct Place {
  const char* code;
  int scancode;
  int keycode;
};

// Each place is sent with the key "Unidentified", so the scancode and key code can come from the
// place alone and not from a character.
TEST(BrowserKeys, EachPlaceIsSdlsOwnScancodeAndKeyCode) {
  std::vector<Place> places = {
      {"Enter", SDL_SCANCODE_RETURN, SDLK_RETURN},
      {"Escape", SDL_SCANCODE_ESCAPE, SDLK_ESCAPE},
      {"Backspace", SDL_SCANCODE_BACKSPACE, SDLK_BACKSPACE},
      {"Tab", SDL_SCANCODE_TAB, SDLK_TAB},
      {"Space", SDL_SCANCODE_SPACE, SDLK_SPACE},
      {"Minus", SDL_SCANCODE_MINUS, SDLK_MINUS},
      {"Equal", SDL_SCANCODE_EQUALS, SDLK_EQUALS},
      {"BracketLeft", SDL_SCANCODE_LEFTBRACKET, SDLK_LEFTBRACKET},
      {"BracketRight", SDL_SCANCODE_RIGHTBRACKET, SDLK_RIGHTBRACKET},
      {"Backslash", SDL_SCANCODE_BACKSLASH, SDLK_BACKSLASH},
      {"Semicolon", SDL_SCANCODE_SEMICOLON, SDLK_SEMICOLON},
      {"Quote", SDL_SCANCODE_APOSTROPHE, SDLK_QUOTE},
      {"Backquote", SDL_SCANCODE_GRAVE, SDLK_BACKQUOTE},
      {"Comma", SDL_SCANCODE_COMMA, SDLK_COMMA},
      {"Period", SDL_SCANCODE_PERIOD, SDLK_PERIOD},
      {"Slash", SDL_SCANCODE_SLASH, SDLK_SLASH},
      {"CapsLock", SDL_SCANCODE_CAPSLOCK, SDLK_CAPSLOCK},
      {"PrintScreen", SDL_SCANCODE_PRINTSCREEN, SDLK_PRINTSCREEN},
      {"ScrollLock", SDL_SCANCODE_SCROLLLOCK, SDLK_SCROLLLOCK},
      {"Pause", SDL_SCANCODE_PAUSE, SDLK_PAUSE},
      {"Insert", SDL_SCANCODE_INSERT, SDLK_INSERT},
      {"Home", SDL_SCANCODE_HOME, SDLK_HOME},
      {"PageUp", SDL_SCANCODE_PAGEUP, SDLK_PAGEUP},
      {"Delete", SDL_SCANCODE_DELETE, SDLK_DELETE},
      {"End", SDL_SCANCODE_END, SDLK_END},
      {"PageDown", SDL_SCANCODE_PAGEDOWN, SDLK_PAGEDOWN},
      {"ArrowRight", SDL_SCANCODE_RIGHT, SDLK_RIGHT},
      {"ArrowLeft", SDL_SCANCODE_LEFT, SDLK_LEFT},
      {"ArrowDown", SDL_SCANCODE_DOWN, SDLK_DOWN},
      {"ArrowUp", SDL_SCANCODE_UP, SDLK_UP},
      {"NumLock", SDL_SCANCODE_NUMLOCKCLEAR, SDLK_NUMLOCKCLEAR},
      {"NumpadDivide", SDL_SCANCODE_KP_DIVIDE, SDLK_KP_DIVIDE},
      {"NumpadMultiply", SDL_SCANCODE_KP_MULTIPLY, SDLK_KP_MULTIPLY},
      {"NumpadSubtract", SDL_SCANCODE_KP_MINUS, SDLK_KP_MINUS},
      {"NumpadAdd", SDL_SCANCODE_KP_PLUS, SDLK_KP_PLUS},
      {"NumpadEnter", SDL_SCANCODE_KP_ENTER, SDLK_KP_ENTER},
      {"NumpadDecimal", SDL_SCANCODE_KP_PERIOD, SDLK_KP_PERIOD},
      {"IntlBackslash", SDL_SCANCODE_NONUSBACKSLASH, SDLK_LESS},
      {"ContextMenu", SDL_SCANCODE_APPLICATION, SDLK_APPLICATION},
      {"ControlLeft", SDL_SCANCODE_LCTRL, SDLK_LCTRL},
      {"ShiftLeft", SDL_SCANCODE_LSHIFT, SDLK_LSHIFT},
      {"AltLeft", SDL_SCANCODE_LALT, SDLK_LALT},
      {"MetaLeft", SDL_SCANCODE_LGUI, SDLK_LGUI},
      {"ControlRight", SDL_SCANCODE_RCTRL, SDLK_RCTRL},
      {"ShiftRight", SDL_SCANCODE_RSHIFT, SDLK_RSHIFT},
      {"AltRight", SDL_SCANCODE_RALT, SDLK_RALT},
      {"MetaRight", SDL_SCANCODE_RGUI, SDLK_RGUI},
  };
  std::vector<std::string> names;  // the places' names outlive the table's views
  // The rows get a null code for now because `names` is still growing. A reallocation moves the
  // strings, and short ones keep their characters inside the object, so a c_str() taken here could
  // dangle.
  for (int i = 0; i < 26; ++i) {
    names.push_back(std::string("Key") + static_cast<char>('A' + i));
    places.push_back({nullptr, SDL_SCANCODE_A + i, SDLK_a + i});
  }
  // SDL's scancodes run 1 to 9 and then 0, so 0 needs its own case; for 3 the sum is
  // SDL_SCANCODE_1 + 2. The key codes follow ASCII, where 0 comes first, and need no such case.
  for (int i = 0; i < 10; ++i) {
    names.push_back(std::string("Digit") + static_cast<char>('0' + i));
    places.push_back({nullptr, i == 0 ? SDL_SCANCODE_0 : SDL_SCANCODE_1 + i - 1, SDLK_0 + i});
  }
  for (int i = 0; i < 12; ++i) {
    names.push_back("F" + std::to_string(i + 1));
    places.push_back({nullptr, SDL_SCANCODE_F1 + i, SDLK_F1 + i});
  }
  // On the number pad SDL's key codes are made from the scancodes, so here both put 0 after 9 and
  // both need the special case.
  for (int i = 0; i < 10; ++i) {
    names.push_back("Numpad" + std::to_string(i));
    places.push_back({nullptr, i == 0 ? SDL_SCANCODE_KP_0 : SDL_SCANCODE_KP_1 + i - 1,
                      i == 0 ? SDLK_KP_0 : SDLK_KP_1 + i - 1});
  }
  size_t named = 0;
  // Names are handed out in the order they were pushed, so each loop above has to add exactly one
  // name for each null row. `names` no longer changes, and the pointers stay valid.
  for (Place& p : places) {
    if (p.code == nullptr) p.code = names[named++].c_str();
    const std::vector<RawKey> raw =
        RawKeysOf({.down = true, .code = p.code, .key = "Unidentified"});
    ASSERT_EQ(raw.size(), 1u) << p.code;
    EXPECT_EQ(raw[0].type, RawKey::Type::Down) << p.code;
    EXPECT_EQ(raw[0].scancode, p.scancode) << p.code;
    EXPECT_EQ(raw[0].keycode, p.keycode) << p.code;
  }
  // The place AltRight has two meanings. In the table it is plain right Alt, SDLK_RALT; reported
  // as "AltGraph" it has to become SDLK_MODE with KMOD_MODE, so that it is not taken for Alt.
  const std::vector<RawKey> alt_gr =
      RawKeysOf({.down = true, .code = "AltRight", .key = "AltGraph", .alt_graph = true});
  ASSERT_EQ(alt_gr.size(), 1u);
  EXPECT_EQ(alt_gr[0].keycode, SDLK_MODE);
  EXPECT_EQ(alt_gr[0].modifiers, KMOD_MODE);
}

// A key as the browser sends it, pressed and let go.
std::vector<BrowserKey> Press(const char* code, const char* key, bool shift = false,
                              bool ctrl = false, bool alt = false, bool alt_graph = false) {
  // The fields are set by position, so their order must match BrowserKey's. The release is a copy
  // of the press and carries the same modifier flags.
  BrowserKey down{true, code, key, shift, ctrl, alt, alt_graph, false};
  BrowserKey up = down;
  up.down = false;
  return {down, up};
}
// A key pressed while a modifier key is held: the modifier's own events around it.
std::vector<BrowserKey> With(const char* modifier_code, const char* modifier_key,
                             std::vector<BrowserKey> keys) {
  // The comparison goes through std::string because == on two char pointers would compare
  // addresses. Names other than "Alt" and "Control" set neither flag.
  const bool alt = modifier_key == std::string("Alt");
  const bool ctrl = modifier_key == std::string("Control");
  std::vector<BrowserKey> out{{true, modifier_code, modifier_key, false, ctrl, alt, false, false}};
  // The flags are or-ed in, so a modifier that the key already had is kept: Press("KeyP", "P",
  // true) under Alt arrives with both shift and alt set.
  for (BrowserKey k : keys) {
    k.alt = k.alt || alt;
    k.ctrl = k.ctrl || ctrl;
    out.push_back(k);
  }
  // By the time of its own release the modifier no longer counts as held, so this event has no
  // flag set.
  out.push_back({false, modifier_code, modifier_key, false, false, false, false, false});
  return out;
}
std::vector<BrowserKey> Join(std::initializer_list<std::vector<BrowserKey>> parts) {
  std::vector<BrowserKey> all;
  for (const auto& part : parts) all.insert(all.end(), part.begin(), part.end());
  return all;
}

// The casts let the tables use plain ints, since braces would refuse to narrow an int variable to
// uint8_t. Ch is a character code and Sp a scan code: Ch(72) would be 'H', while Sp(72) is the up
// arrow.
KeyEvent Ch(int code) { return {KeyEvent::Kind::Char, static_cast<uint8_t>(code)}; }
KeyEvent Sp(int scan) { return {KeyEvent::Kind::Special, static_cast<uint8_t>(scan)}; }

// num_lock is the program's own state before the input and num_lock_after the state expected once
// it has been handled.
struct Typing {
  const char* name;
  bool num_lock;
  std::vector<BrowserKey> input;
  std::vector<KeyEvent> expected;
  bool num_lock_after;
};

TEST(BrowserKeys, WhatIsTypedInTheBrowserReachesTheProgramAsThePcCodes) {
  // Ctrl-letters give their place in the alphabet, D as 4 and Z as 26. In the number pad case Num
  // Lock starts off, so "8" from the browser is still the arrow, Sp(72); after the NumLock key
  // "ArrowUp" from the same place is '8'. Under Alt the pad's 2, 3, 2 yield one character, 2 * 100
  // + 3 * 10 + 2 = 232, and no event of their own. The é comes out as 130, its code in the PC's
  // code page 437, and "Unidentified" without a known place gives nothing.
  const std::vector<Typing> cases = {
      {"letters, shifted letters and digits",
       true,
       Join({Press("KeyA", "a"), Press("KeyA", "A", true), Press("Digit1", "!", true),
             Press("Digit6", "6"), Press("Space", " ")}),
       {Ch('a'), Ch('A'), Ch('!'), Ch('6'), Ch(' ')},
       true},
      {"editing keys",
       true,
       Join({Press("Enter", "Enter"), Press("Escape", "Escape"), Press("Backspace", "Backspace"),
             Press("Tab", "Tab"), Press("Backspace", "Backspace", false, true)}),
       {Ch(13), Ch(27), Ch(8), Ch(9), Ch(127)},
       true},
      {"function keys, Ctrl-F10 and the grey keys",
       true,
       Join({Press("F1", "F1"), Press("F5", "F5"), Press("F10", "F10", false, true),
             Press("Insert", "Insert"), Press("Delete", "Delete"), Press("ArrowUp", "ArrowUp"),
             Press("PageDown", "PageDown")}),
       {Sp(59), Sp(63), Sp(103), Sp(82), Sp(83), Sp(72), Sp(81)},
       true},
      {"Alt-letters give their scan codes and never the letter",
       true,
       Join({With("AltLeft", "Alt", Press("KeyS", "s")),
             With("AltRight", "Alt", Press("KeyX", "x")),
             With("AltLeft", "Alt", Press("KeyP", "P", true))}),
       {Sp(31), Sp(45), Sp(25)},
       true},
      {"Ctrl-letters",
       true,
       Join({With("ControlLeft", "Control", Press("KeyD", "d")),
             With("ControlRight", "Control", Press("KeyZ", "z"))}),
       {Ch(4), Ch(26)},
       true},
      {"AltGr types its character, even reported with Ctrl and Alt",
       true,
       Join({Press("KeyQ", "@", false, false, false, true),
             Press("Digit8", "[", false, true, true, true)}),
       {Ch('@'), Ch('[')},
       true},
      {"letter keys of another script by their place",
       true,
       Join({With("AltLeft", "Alt", Press("KeyA", "ф")),
             With("ControlLeft", "Control", Press("KeyC", "с"))}),
       {Sp(30), Ch(3)},
       true},
      {"the number pad by the program's Num Lock, whatever the browser's",
       false,
       Join({Press("Numpad8", "8"), Press("Numpad4", "ArrowLeft"), Press("NumLock", "NumLock"),
             Press("Numpad8", "ArrowUp"), Press("Numpad6", "6"), Press("NumpadAdd", "+")}),
       {Sp(72), Sp(75), Ch('8'), Ch('6'), Ch('+')},
       true},
      {"Alt and 2 3 2 on the number pad types character 232",
       true,
       With("AltLeft", "Alt",
            Join({Press("Numpad2", "2"), Press("Numpad3", "3"), Press("Numpad2", "2")})),
       {Ch(232)},
       true},
      {"text from a key of no known place",
       true,
       Join({Press("", "é"), Press("", "Unidentified")}),
       {Ch(130)},
       true},
  };
  for (const Typing& c : cases) {
    // The state is fresh for each case but shared by its keys, because a held Alt and the digits
    // typed under it span several events.
    KeyMapState state;
    uint8_t flags = c.num_lock ? kNumLockBit : 0;
    std::vector<KeyEvent> got;
    for (const BrowserKey& k : c.input) {
      // Releases are fed through as well as presses, in the order they came. MapKey changes
      // `flags` when Num Lock is pressed, so later keys of the same case must see the same
      // variable.
      for (const RawKey& raw : RawKeysOf(k)) {
        const KeyMapOutput out = MapKey(state, flags, raw);
        got.insert(got.end(), out.keys.begin(), out.keys.end());
      }
    }
    // The whole list is compared, so an extra event fails too, such as the letter s turning up
    // beside the scan code of Alt-S.
    EXPECT_EQ(got, c.expected) << c.name;
    EXPECT_EQ((flags & kNumLockBit) != 0, c.num_lock_after) << c.name;
  }
}

}  // namespace
}  // namespace rw
