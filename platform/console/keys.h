// The keyboard's vocabulary: the PC scan codes the program compares against, the named
// keys as back-ends deliver them (rw::key, which reads well in a test's key script), and
// the number pad's two faces, chosen by the Num Lock bit. Both back-ends share this table.
#pragma once

#include <cstdint>
#include <optional>

#include "platform/backends/backend.h"

namespace rw {

// Scan codes of the special keys, the second step of a two-step key code.
namespace scan {
inline constexpr uint8_t F1 = 59;
inline constexpr uint8_t F2 = 60;
inline constexpr uint8_t F3 = 61;
inline constexpr uint8_t F4 = 62;
inline constexpr uint8_t F5 = 63;
inline constexpr uint8_t F6 = 64;
inline constexpr uint8_t F7 = 65;
inline constexpr uint8_t F8 = 66;
inline constexpr uint8_t F9 = 67;
inline constexpr uint8_t F10 = 68;
inline constexpr uint8_t NumLock = 69;
inline constexpr uint8_t Home = 71;
inline constexpr uint8_t Up = 72;
inline constexpr uint8_t PgUp = 73;
inline constexpr uint8_t Left = 75;
inline constexpr uint8_t Right = 77;
inline constexpr uint8_t End = 79;
inline constexpr uint8_t Down = 80;
inline constexpr uint8_t PgDn = 81;
inline constexpr uint8_t Ins = 82;
inline constexpr uint8_t Del = 83;
inline constexpr uint8_t CtrlF10 = 103;
// Shift and Tab, as the PC's keyboard service gave it.
inline constexpr uint8_t ShiftTab = 15;
}  // namespace scan

// The scan code of a letter key, which is what Alt and that letter delivers; 0 for
// anything that is not a letter.
constexpr uint8_t AltScanCode(char letter) {
  constexpr const char* kRows[] = {"QWERTYUIOP", "ASDFGHJKL", "ZXCVBNM"};
  constexpr uint8_t kRowStart[] = {16, 30, 44};
  if (letter >= 'a' && letter <= 'z') letter = static_cast<char>(letter - 'a' + 'A');
  for (int r = 0; r < 3; ++r) {
    for (int i = 0; kRows[r][i] != '\0'; ++i) {
      if (kRows[r][i] == letter) return static_cast<uint8_t>(kRowStart[r] + i);
    }
  }
  return 0;
}

// The Alt-letter scan codes the screens compare against.
namespace scan {
inline constexpr uint8_t AltA = AltScanCode('A'), AltC = AltScanCode('C'), AltD = AltScanCode('D'),
                         AltF = AltScanCode('F'), AltL = AltScanCode('L'), AltM = AltScanCode('M'),
                         AltP = AltScanCode('P'), AltR = AltScanCode('R'), AltS = AltScanCode('S'),
                         AltU = AltScanCode('U'), AltX = AltScanCode('X');
}  // namespace scan

// Shift with a grey arrow or page key: the key's scan code with bit 7 set. On the PC that
// bit marks a key's release, which no keyboard service ever handed on as a key, so these
// codes cannot meet one that a screen compares against.
constexpr uint8_t ShiftedScanCode(uint8_t scan_code) {
  return static_cast<uint8_t>(scan_code | 0x80);
}
namespace scan {
inline constexpr uint8_t ShiftHome = ShiftedScanCode(Home), ShiftUp = ShiftedScanCode(Up),
                         ShiftPgUp = ShiftedScanCode(PgUp), ShiftLeft = ShiftedScanCode(Left),
                         ShiftRight = ShiftedScanCode(Right), ShiftEnd = ShiftedScanCode(End),
                         ShiftDown = ShiftedScanCode(Down), ShiftPgDn = ShiftedScanCode(PgDn);
}  // namespace scan

// Codes of the ordinary keys the screens compare against, the first step of a key code.
namespace ch {
inline constexpr uint8_t Special = 0;  // a special key: its scan code follows
inline constexpr uint8_t Backspace = 8;
inline constexpr uint8_t Tab = 9;
inline constexpr uint8_t Enter = 13;
inline constexpr uint8_t Esc = 27;
inline constexpr uint8_t CtrlBackspace = 127;
// Ctrl and a letter: its code 1 to 26.
constexpr uint8_t Ctrl(char letter) { return static_cast<uint8_t>(letter & 0x1F); }
}  // namespace ch

namespace key {

constexpr KeyEvent Char(uint8_t code) { return {KeyEvent::Kind::Char, code}; }
constexpr KeyEvent Special(uint8_t scan_code) { return {KeyEvent::Kind::Special, scan_code}; }
// Ctrl and a letter: its code 1 to 26.
constexpr KeyEvent Ctrl(char letter) { return Char(static_cast<uint8_t>(letter & 0x1F)); }
// Alt and a letter: a special key with the letter key's scan code.
constexpr KeyEvent Alt(char letter) { return Special(AltScanCode(letter)); }

inline constexpr KeyEvent Enter = Char(13);
inline constexpr KeyEvent Esc = Char(27);
inline constexpr KeyEvent Backspace = Char(8);
inline constexpr KeyEvent Tab = Char(9);
inline constexpr KeyEvent Space = Char(32);
inline constexpr KeyEvent CtrlBackspace = Char(127);

inline constexpr KeyEvent CtrlA = Ctrl('A'), CtrlB = Ctrl('B'), CtrlC = Ctrl('C'),
                          CtrlD = Ctrl('D'), CtrlE = Ctrl('E'), CtrlF = Ctrl('F'),
                          CtrlG = Ctrl('G'), CtrlH = Ctrl('H'), CtrlI = Ctrl('I'),
                          CtrlJ = Ctrl('J'), CtrlK = Ctrl('K'), CtrlL = Ctrl('L'),
                          CtrlM = Ctrl('M'), CtrlN = Ctrl('N'), CtrlO = Ctrl('O'),
                          CtrlP = Ctrl('P'), CtrlQ = Ctrl('Q'), CtrlR = Ctrl('R'),
                          CtrlS = Ctrl('S'), CtrlT = Ctrl('T'), CtrlU = Ctrl('U'),
                          CtrlV = Ctrl('V'), CtrlW = Ctrl('W'), CtrlX = Ctrl('X'),
                          CtrlY = Ctrl('Y'), CtrlZ = Ctrl('Z');

inline constexpr KeyEvent F1 = Special(scan::F1), F2 = Special(scan::F2), F3 = Special(scan::F3),
                          F4 = Special(scan::F4), F5 = Special(scan::F5), F6 = Special(scan::F6),
                          F7 = Special(scan::F7), F8 = Special(scan::F8), F9 = Special(scan::F9),
                          F10 = Special(scan::F10);
inline constexpr KeyEvent CtrlF10 = Special(scan::CtrlF10);
inline constexpr KeyEvent ShiftTab = Special(scan::ShiftTab);
inline constexpr KeyEvent Home = Special(scan::Home);
inline constexpr KeyEvent Up = Special(scan::Up);
inline constexpr KeyEvent PgUp = Special(scan::PgUp);
inline constexpr KeyEvent Left = Special(scan::Left);
inline constexpr KeyEvent Right = Special(scan::Right);
inline constexpr KeyEvent End = Special(scan::End);
inline constexpr KeyEvent Down = Special(scan::Down);
inline constexpr KeyEvent PgDn = Special(scan::PgDn);
inline constexpr KeyEvent Ins = Special(scan::Ins);
inline constexpr KeyEvent Del = Special(scan::Del);

inline constexpr KeyEvent AltA = Alt('A'), AltB = Alt('B'), AltC = Alt('C'), AltD = Alt('D'),
                          AltE = Alt('E'), AltF = Alt('F'), AltG = Alt('G'), AltH = Alt('H'),
                          AltI = Alt('I'), AltJ = Alt('J'), AltK = Alt('K'), AltL = Alt('L'),
                          AltM = Alt('M'), AltN = Alt('N'), AltO = Alt('O'), AltP = Alt('P'),
                          AltQ = Alt('Q'), AltR = Alt('R'), AltS = Alt('S'), AltT = Alt('T'),
                          AltU = Alt('U'), AltV = Alt('V'), AltW = Alt('W'), AltX = Alt('X'),
                          AltY = Alt('Y'), AltZ = Alt('Z');

inline constexpr KeyEvent ShiftHome = Special(scan::ShiftHome), ShiftUp = Special(scan::ShiftUp),
                          ShiftPgUp = Special(scan::ShiftPgUp),
                          ShiftLeft = Special(scan::ShiftLeft),
                          ShiftRight = Special(scan::ShiftRight),
                          ShiftEnd = Special(scan::ShiftEnd), ShiftDown = Special(scan::ShiftDown),
                          ShiftPgDn = Special(scan::ShiftPgDn);

// What the pointer did at a point of the picture; clicks counts the presses in a row.
constexpr KeyEvent Pointer(PointerAction action, int x, int y, int clicks = 0) {
  KeyEvent e{KeyEvent::Kind::Pointer, 0};
  e.pointer = action;
  e.x = static_cast<int16_t>(x);
  e.y = static_cast<int16_t>(y);
  e.clicks = static_cast<uint8_t>(clicks);
  return e;
}

// The window's close button.
inline constexpr KeyEvent Close = {KeyEvent::Kind::Close, 0};
// The Num Lock key: a back-end toggles kNumLockBit in the keyboard flags and delivers
// nothing, as the PC's keyboard handler did.
inline constexpr KeyEvent NumLock = Special(scan::NumLock);

// A key of the number pad, named by what it shows with Num Lock on: '0' to '9', '.',
// '+', '-', '*', '/' and '\r' (its Enter).
struct PadKey {
  char label = '0';
  friend bool operator==(const PadKey&, const PadKey&) = default;
};
inline constexpr PadKey Pad0{'0'}, Pad1{'1'}, Pad2{'2'}, Pad3{'3'}, Pad4{'4'}, Pad5{'5'}, Pad6{'6'},
    Pad7{'7'}, Pad8{'8'}, Pad9{'9'}, PadPeriod{'.'}, PadPlus{'+'}, PadMinus{'-'}, PadStar{'*'},
    PadSlash{'/'}, PadEnter{'\r'};

}  // namespace key

// What a number-pad key delivers: with Num Lock on the digits and the period, otherwise
// the arrow and page codes (the centre key then gives nothing); the operator keys and
// Enter are the same either way. Empty for a label the pad does not have.
constexpr std::optional<KeyEvent> NumberPadKey(key::PadKey pad, bool num_lock) {
  const char c = pad.label;
  if (c == '+' || c == '-' || c == '*' || c == '/' || c == '\r') {
    return key::Char(static_cast<uint8_t>(c));
  }
  const bool digit = c >= '0' && c <= '9';
  if (!digit && c != '.') return std::nullopt;
  if (num_lock) return key::Char(static_cast<uint8_t>(c));
  switch (c) {
    case '7':
      return key::Home;
    case '8':
      return key::Up;
    case '9':
      return key::PgUp;
    case '4':
      return key::Left;
    case '6':
      return key::Right;
    case '1':
      return key::End;
    case '2':
      return key::Down;
    case '3':
      return key::PgDn;
    case '0':
      return key::Ins;
    case '.':
      return key::Del;
    default:
      return std::nullopt;  // the centre key, 5
  }
}

}  // namespace rw
