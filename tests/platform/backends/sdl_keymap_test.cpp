// The window back-end's key mapping, walked as one table: each case is the run of SDL
// events a key press brings (as SDL 2.26 sends them under X) and the keys the program
// must read from it.
#include <SDL2/SDL_keycode.h>
#include <gtest/gtest.h>

#include <ostream>
#include <string_view>
#include <vector>

#include "platform/backends/sdl_keys.h"

namespace rw {

// GoogleTest finds this printer by argument-dependent lookup, so it has to stand in KeyEvent's own
// namespace; inside the unnamed namespace below it would be passed over. The cast prints the code
// as a number, where a byte-sized code would come out as a raw character, such as a carriage
// return for 13.
void PrintTo(const KeyEvent& key, std::ostream* os) {
  const char* kind = key.kind == KeyEvent::Kind::Char      ? "Char"
                     : key.kind == KeyEvent::Kind::Special ? "Special"
                                                           : "Close";
  *os << kind << "(" << static_cast<int>(key.code) << ")";
}

namespace {

// Lock bits as SDL reports them, mixed into many events to show that they change nothing. The
// number pad follows the program's own Num Lock flag, not KMOD_NUM.
constexpr int kLocks = KMOD_NUM | KMOD_CAPS;

// Modifiers come before the scan code here, the other way round from RawKey's fields, since few
// cases need a scan code: just those where the keycode is no Latin letter.
RawKey Down(int keycode, int modifiers = 0, int scancode = 0) {
  return {RawKey::Type::Down, keycode, scancode, modifiers, false, {}};
}
// A held key's further Down events. They repeat an arrow key but must not flip Num Lock, toggle
// full screen or add a digit to an Alt number again.
RawKey Repeat(int keycode, int modifiers = 0) {
  return {RawKey::Type::Down, keycode, 0, modifiers, true, {}};
}
// The modifiers are those still held after the release. Letting go of the right Alt with KMOD_LALT
// left keeps an Alt number open; an Alt release with no Alt bit left ends it.
RawKey Up(int keycode, int modifiers = 0) {
  return {RawKey::Type::Up, keycode, 0, modifiers, false, {}};
}
// The event holds a view and does not own its characters, so the text must outlive it. String
// literals do.
RawKey Text(std::string_view text) { return {RawKey::Type::Text, 0, 0, 0, false, text}; }

// Codes run up to 255: characters beyond ASCII use code page 437, where "é" is 130, and shifted
// arrow keys have bit 7 set.
KeyEvent Ch(int code) { return {KeyEvent::Kind::Char, static_cast<uint8_t>(code)}; }
KeyEvent Sp(int scan) { return {KeyEvent::Kind::Special, static_cast<uint8_t>(scan)}; }

// An Alt-letter as X brings it: Alt down, the letter with its text, both up.
std::vector<RawKey> AltLetter(int keycode, int alt_key = SDLK_LALT) {
  // Any alt_key other than SDLK_LALT counts as the right Alt.
  int alt = alt_key == SDLK_LALT ? KMOD_LALT : KMOD_RALT;
  constexpr std::string_view kLetters = "abcdefghijklmnopqrstuvwxyz";
  // The keycode must lie from SDLK_a to SDLK_z, as it picks the letter's text by its distance from
  // SDLK_a: q is 16 places on and gives "q". The view points into a literal, so it stays valid
  // after the return. That text arrives in spite of Alt, and the mapping has to swallow it.
  return {Down(alt_key, alt | kLocks), Down(keycode, alt | kLocks),
          Text(kLetters.substr(keycode - SDLK_a, 1)), Up(keycode, alt | kLocks),
          Up(alt_key, kLocks)};
}

// A key typed with AltGr as X brings it on a German layout: the right Alt and the key
// down, the character as text, both up.
std::vector<RawKey> AltGr(int keycode, std::string_view text, int modifiers = KMOD_RALT) {
  // The key's Down looks just like a right-Alt shortcut; the text behind it decides. "@" on the Q
  // key is typed as a character, while "r" on the R key makes it Alt-R. Alt is let go before the
  // key, so the key's own release no longer carries the Alt bit.
  return {Down(SDLK_RALT, modifiers | kLocks), Down(keycode, modifiers | kLocks), Text(text),
          Up(SDLK_RALT, kLocks), Up(keycode, kLocks)};
}

// Puts several strokes into one case, so that they share one KeyMapState and anything left over
// from one stroke would spoil the next.
std::vector<RawKey> Join(std::initializer_list<std::vector<RawKey>> parts) {
  std::vector<RawKey> all;
  for (const auto& part : parts) all.insert(all.end(), part.begin(), part.end());
  return all;
}

struct Case {
  const char* name;
  // The program's Num Lock at the start, independent of any KMOD_NUM in the input.
  bool num_lock;
  std::vector<RawKey> input;
  std::vector<KeyEvent> expected;
  // A value must still be written in each case, because the field after it is filled by position.
  int full_screen_toggles = 0;
  // Checked in every case, so a key that should leave Num Lock alone is caught if it flips it.
  bool num_lock_after;
};

// Alt with number pad digits builds a decimal number that is typed when the last Alt goes up: 2,
// 3, 2 gives 232, and 3, 0, 1 gives 301 - 256 = 45. A result of 0 types nothing, and another key
// in between drops the number, so Alt with 1 and then S leaves just Alt-S.
TEST(SdlKeyMap, TurnsWindowKeyEventsIntoPcKeyCodes) {
  // Text is swallowed when its key press has already been dealt with, as after Alt-1, Ctrl-1 or a
  // number pad digit. The swallowing must not outlive that press: where an Alt-U brought no text,
  // the next plain "u" is typed. Broken UTF-8, byte 127 and characters outside code page 437 give
  // nothing. A Cyrillic letter key counts by its scan code with Alt or Ctrl, but its plain text is
  // dropped.
  const std::vector<Case> cases = {
      {"letter", true, {Down(SDLK_a), Text("a"), Up(SDLK_a)}, {Ch('a')}, 0, true},
      {"shifted letter",
       true,
       {Down(SDLK_LSHIFT, KMOD_LSHIFT), Down(SDLK_a, KMOD_LSHIFT), Text("A"), Up(SDLK_LSHIFT)},
       {Ch('A')},
       0,
       true},
      {"shifted digit", true, {Down(SDLK_1, KMOD_RSHIFT), Text("!")}, {Ch('!')}, 0, true},
      {"lock bits do not make a letter special",
       true,
       {Down(SDLK_q, kLocks), Text("Q")},
       {Ch('Q')},
       0,
       true},
      {"typed text in several characters and outside ASCII",
       true,
       {Text("ab"), Text("é"), Text("ß°"), Text("€"), Text("\xff\xc3"), Text("\x7f")},
       {Ch('a'), Ch('b'), Ch(130), Ch(225), Ch(248)},
       0,
       true},
      {"Alt-letters give scan codes and never the letter",
       true,
       Join({AltLetter(SDLK_q), AltLetter(SDLK_p), AltLetter(SDLK_a), AltLetter(SDLK_l),
             AltLetter(SDLK_z), AltLetter(SDLK_m), AltLetter(SDLK_s), AltLetter(SDLK_x),
             AltLetter(SDLK_r, SDLK_RALT)}),
       {Sp(16), Sp(25), Sp(30), Sp(38), Sp(44), Sp(50), Sp(31), Sp(45), Sp(19)},
       0,
       true},
      {"Shift-Alt-letter is the Alt-letter",
       true,
       {Down(SDLK_d, KMOD_LALT | KMOD_LSHIFT), Text("D")},
       {Sp(32)},
       0,
       true},
      {"text after an Alt-letter whose text never came is typed",
       true,
       {Down(SDLK_u, KMOD_LALT), Up(SDLK_LALT), Down(SDLK_u), Text("u")},
       {Sp(22), Ch('u')},
       0,
       true},
      {"AltGr types its character, the square-footage brackets among them",
       true,
       Join({AltGr(SDLK_q, "@"), AltGr(SDLK_8, "["), AltGr(SDLK_9, "]"), AltGr(SDLK_7, "{"),
             AltGr(SDLK_0, "}"), AltGr(0xDF, "\\"), AltGr(SDLK_LESS, "|"), AltGr(SDLK_PLUS, "~"),
             AltGr(SDLK_a, "æ")}),
       {Ch('@'), Ch('['), Ch(']'), Ch('{'), Ch('}'), Ch('\\'), Ch('|'), Ch('~'), Ch(145)},
       0,
       true},
      {"AltGr as the mode modifier, with Shift, or outside code page 437",
       true,
       Join({AltGr(SDLK_q, "@", KMOD_MODE),
             AltGr(SDLK_8, "[", KMOD_MODE | KMOD_RALT),
             AltGr(SDLK_e, "€"),
             AltGr(SDLK_q, "Ω", KMOD_RALT | KMOD_LSHIFT),
             {Down(SDLK_MODE, KMOD_MODE), Down(SDLK_x, KMOD_MODE), Up(SDLK_x, KMOD_MODE)}}),
       {Ch('@'), Ch('['), Ch(234)},
       0,
       true},
      {"a right Alt that types the key's own character is a plain Alt",
       true,
       Join({AltGr(SDLK_r, "r"),
             AltGr(SDLK_d, "D", KMOD_RALT | KMOD_LSHIFT),
             AltGr(SDLK_8, "8"),
             {Down(SDLK_u, KMOD_RALT), Up(SDLK_u, KMOD_RALT), Down(SDLK_s, KMOD_RALT), Down(SDLK_a),
              Text("a")}}),
       {Sp(19), Sp(32), Sp(22), Sp(31), Ch('a')},
       0,
       true},
      {"letter keys of another script by their place",
       true,
       {Down(0x0444, KMOD_LALT, SDL_SCANCODE_A), Text("ф"),
        Down(0x0441, KMOD_LCTRL, SDL_SCANCODE_C), Down(0x0444, 0, SDL_SCANCODE_A), Text("ф")},
       {Sp(30), Ch(3)},
       0,
       true},
      {"Ctrl-letters",
       true,
       {Down(SDLK_a, KMOD_LCTRL | kLocks), Down(SDLK_z, KMOD_RCTRL),
        Down(SDLK_c, KMOD_LCTRL | KMOD_LSHIFT)},
       {Ch(1), Ch(26), Ch(3)},
       0,
       true},
      {"editing keys",
       true,
       {Down(SDLK_RETURN, kLocks), Down(SDLK_ESCAPE), Down(SDLK_BACKSPACE), Down(SDLK_TAB),
        Down(SDLK_BACKSPACE, KMOD_LCTRL | kLocks), Down(SDLK_RETURN, KMOD_LSHIFT),
        Down(SDLK_TAB, KMOD_LSHIFT | kLocks)},
       {Ch(13), Ch(27), Ch(8), Ch(9), Ch(127), Ch(13), Sp(15)},
       0,
       true},
      {"function keys",
       true,
       {Down(SDLK_F1, kLocks), Down(SDLK_F5), Down(SDLK_F10), Down(SDLK_F10, KMOD_LCTRL | kLocks),
        Down(SDLK_F10, KMOD_RCTRL)},
       {Sp(59), Sp(63), Sp(68), Sp(103), Sp(103)},
       0,
       true},
      {"grey cursor and editing keys ignore Num Lock",
       false,
       {Down(SDLK_HOME), Down(SDLK_UP), Down(SDLK_PAGEUP), Down(SDLK_LEFT), Down(SDLK_RIGHT),
        Down(SDLK_END), Down(SDLK_DOWN), Down(SDLK_PAGEDOWN), Down(SDLK_INSERT),
        Down(SDLK_DELETE, kLocks)},
       {Sp(71), Sp(72), Sp(73), Sp(75), Sp(77), Sp(79), Sp(80), Sp(81), Sp(82), Sp(83)},
       0,
       false},
      {"Shift with the arrow and page keys: their codes with bit 7 set, held down repeating",
       true,
       {Down(SDLK_LSHIFT, KMOD_LSHIFT), Down(SDLK_UP, KMOD_LSHIFT), Down(SDLK_DOWN, KMOD_LSHIFT),
        Down(SDLK_LEFT, KMOD_RSHIFT | kLocks), Down(SDLK_RIGHT, KMOD_RSHIFT),
        Repeat(SDLK_RIGHT, KMOD_RSHIFT), Down(SDLK_HOME, KMOD_LSHIFT), Down(SDLK_END, KMOD_LSHIFT),
        Down(SDLK_PAGEUP, KMOD_LSHIFT), Down(SDLK_PAGEDOWN, KMOD_LSHIFT)},
       {Sp(200), Sp(208), Sp(203), Sp(205), Sp(205), Sp(199), Sp(207), Sp(201), Sp(209)},
       0,
       true},
      {"Shift with Ins and Del gives the keys alone; Ctrl with Shift and an arrow nothing",
       false,
       {Down(SDLK_INSERT, KMOD_LSHIFT), Down(SDLK_DELETE, KMOD_RSHIFT),
        Down(SDLK_UP, KMOD_LSHIFT | KMOD_LCTRL), Down(SDLK_HOME, KMOD_RSHIFT | KMOD_LALT)},
       {Sp(82), Sp(83)},
       0,
       false},
      {"number pad with Num Lock gives characters, not its text",
       true,
       {Down(SDLK_KP_2, kLocks), Text("2"), Down(SDLK_KP_9), Text("9"), Down(SDLK_KP_0), Text("0"),
        Down(SDLK_KP_PERIOD), Text("."), Down(SDLK_KP_PLUS), Text("+"), Down(SDLK_KP_MINUS),
        Text("-"), Down(SDLK_KP_MULTIPLY), Down(SDLK_KP_DIVIDE), Down(SDLK_KP_ENTER),
        Down(SDLK_KP_5), Text("5")},
       {Ch('2'), Ch('9'), Ch('0'), Ch('.'), Ch('+'), Ch('-'), Ch('*'), Ch('/'), Ch(13), Ch('5')},
       0,
       true},
      {"number pad without Num Lock gives cursor codes",
       false,
       {Down(SDLK_KP_7, KMOD_NUM), Text("7"), Down(SDLK_KP_8), Down(SDLK_KP_9), Down(SDLK_KP_4),
        Down(SDLK_KP_5), Down(SDLK_KP_6), Down(SDLK_KP_1), Down(SDLK_KP_2), Down(SDLK_KP_3),
        Down(SDLK_KP_0), Down(SDLK_KP_PERIOD), Down(SDLK_KP_PLUS), Text("+"), Down(SDLK_KP_MINUS),
        Down(SDLK_KP_ENTER)},
       {Sp(71), Sp(72), Sp(73), Sp(75), Sp(77), Sp(79), Sp(80), Sp(81), Sp(82), Sp(83), Ch('+'),
        Ch('-'), Ch(13)},
       0,
       false},
      {"Num Lock key flips the program's own Num Lock",
       true,
       {Down(SDLK_NUMLOCKCLEAR, KMOD_NUM), Repeat(SDLK_NUMLOCKCLEAR), Up(SDLK_NUMLOCKCLEAR),
        Down(SDLK_KP_8), Down(SDLK_NUMLOCKCLEAR), Down(SDLK_NUMLOCKCLEAR), Down(SDLK_KP_8)},
       {Sp(72), Sp(72)},
       0,
       false},
      {"Alt and 2 3 2 on the number pad types 232",
       true,
       {Down(SDLK_LALT, KMOD_LALT | KMOD_NUM), Down(SDLK_KP_2, KMOD_LALT | KMOD_NUM), Text("2"),
        Up(SDLK_KP_2, KMOD_LALT), Down(SDLK_KP_3, KMOD_LALT), Text("3"), Down(SDLK_KP_2, KMOD_LALT),
        Text("2"), Up(SDLK_LALT, KMOD_NUM)},
       {Ch(232)},
       0,
       true},
      {"Alt-number-pad entry whatever Num Lock and its key say, as xdotool types it",
       false,
       {Down(SDLK_LALT, KMOD_LALT), Down(SDLK_NUMLOCKCLEAR, KMOD_LALT), Down(SDLK_KP_2, KMOD_LALT),
        Text("2"), Down(SDLK_NUMLOCKCLEAR, KMOD_LALT | KMOD_NUM), Down(SDLK_KP_3, KMOD_LALT),
        Text("3"), Down(SDLK_NUMLOCKCLEAR, KMOD_LALT), Down(SDLK_KP_2, KMOD_RALT | KMOD_NUM),
        Text("2"), Up(SDLK_LALT, 0)},
       {Ch(232)},
       0,
       true},
      {"Alt-number-pad entry wraps at 256 and ignores held-key repeats",
       true,
       {Down(SDLK_KP_3, KMOD_LALT), Repeat(SDLK_KP_3, KMOD_LALT), Down(SDLK_KP_0, KMOD_LALT),
        Down(SDLK_KP_1, KMOD_LALT), Up(SDLK_LALT)},
       {Ch(45)},
       0,
       true},
      {"Alt-number-pad entry ends with the last Alt key let go",
       true,
       {Down(SDLK_KP_6, KMOD_LALT | KMOD_RALT), Up(SDLK_RALT, KMOD_LALT),
        Down(SDLK_KP_5, KMOD_LALT), Up(SDLK_LALT)},
       {Ch('A')},
       0,
       true},
      {"Alt-number-pad entry given up by another key or giving 0",
       true,
       {Down(SDLK_KP_1, KMOD_LALT), Down(SDLK_s, KMOD_LALT), Text("s"), Up(SDLK_LALT),
        Down(SDLK_KP_0, KMOD_LALT), Up(SDLK_LALT), Up(SDLK_LALT)},
       {Sp(31)},
       0,
       true},
      {"Alt-Enter toggles full screen and types nothing",
       true,
       {Down(SDLK_RETURN, KMOD_LALT | kLocks), Repeat(SDLK_RETURN, KMOD_LALT), Up(SDLK_RETURN),
        Up(SDLK_LALT)},
       {},
       1,
       true},
      {"keys outside the table are dropped, text and all",
       true,
       {Down(SDLK_F11),
        Down(SDLK_F1, KMOD_LSHIFT),
        Down(SDLK_F1, KMOD_LALT),
        Down(SDLK_PRINTSCREEN),
        Down(SDLK_1, KMOD_LALT),
        Text("1"),
        Down(SDLK_1, KMOD_LCTRL),
        Text("1"),
        Down(SDLK_a, KMOD_LCTRL | KMOD_LALT),
        Text("a"),
        Down(SDLK_q, KMOD_LCTRL | KMOD_RALT),
        Down(SDLK_LEFT, KMOD_LCTRL),
        Down(SDLK_TAB, KMOD_LCTRL),
        Down(SDLK_KP_4, KMOD_LCTRL),
        Text("4"),
        Down(SDLK_KP_PLUS, KMOD_LALT),
        Text("+"),
        Up(SDLK_LALT),
        Down(SDLK_LSHIFT, KMOD_LSHIFT),
        Down(SDLK_CAPSLOCK, KMOD_CAPS),
        Up(SDLK_a)},
       {},
       0,
       true},
  };
  for (const Case& c : cases) {
    // State and flags live for a whole case, because the meaning of one event can hang on earlier
    // ones: the digits of an Alt number, text still to be swallowed, a right-Alt key not yet
    // decided. A new state for each case keeps the cases independent of their order.
    KeyMapState state;
    // MapKey changes this byte itself when the Num Lock key goes down, so it must be the same
    // variable for all events of a case.
    uint8_t flags = c.num_lock ? kNumLockBit : 0;
    std::vector<KeyEvent> keys;
    // Counted rather than noted as yes or no, so that a held Alt-Enter toggling a second time
    // would show as 2.
    int toggles = 0;
    for (const RawKey& raw : c.input) {
      // One event may give no key, one or several: a Shift press gives none and the text "ab"
      // gives two. A right-Alt key whose text never comes is settled by a later event, so its key
      // can arrive with that one: Alt-S comes out ahead of the "a" typed next.
      KeyMapOutput out = MapKey(state, flags, raw);
      keys.insert(keys.end(), out.keys.begin(), out.keys.end());
      toggles += out.toggle_full_screen ? 1 : 0;
    }
    // The keys are compared as one list for the whole case, which checks their order but not which
    // event brought each of them.
    EXPECT_EQ(keys, c.expected) << "case: " << c.name;
    EXPECT_EQ(toggles, c.full_screen_toggles) << "case: " << c.name;
    // Masked, so that other bits in the flags byte do not count.
    EXPECT_EQ((flags & kNumLockBit) != 0, c.num_lock_after) << "case: " << c.name;
  }
}

}  // namespace
}  // namespace rw
