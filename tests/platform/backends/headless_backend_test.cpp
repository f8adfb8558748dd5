// The scripted back-end: how scripts turn into keys, the end of a script, the tone and
// present records, and the key table that scripts and back-ends share.
#include "platform/backends/headless_backend.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace rw {
namespace {

// A script entry is either one key or a string that is split into its characters, so these seven
// entries make ten events ("666" makes three, "HO" two) and append adds two more behind them.
// Close is handed over like any other key and does not cut off the "x" after it.
TEST(HeadlessBackend, ScriptTypesTextAndNamedKeysInOrderThenEnds) {
  HeadlessBackend backend({"1", key::Esc, "L", "666", key::AltS, "HO", key::Enter});
  backend.append({key::Close, std::string("x")});
  Pc pc;
  const KeyEvent expected[] = {key::Char('1'), key::Esc,       key::Char('L'), key::Char('6'),
                               key::Char('6'), key::Char('6'), key::AltS,      key::Char('H'),
                               key::Char('O'), key::Enter,     key::Close,     key::Char('x')};
  // The count is of events after the strings are split, not of script entries: 12 here, before any
  // key is read.
  EXPECT_EQ(backend.keys_left(), std::size(expected));
  for (size_t i = 0; i < std::size(expected); ++i) {
    // Asking must not use the key up, since wait_key then has to return that same key. The ASSERT
    // leaves the test at the first gap, where wait_key would otherwise throw.
    ASSERT_TRUE(backend.key_waiting(pc)) << "key " << i;
    EXPECT_EQ(backend.wait_key(pc), expected[i]) << "key " << i;
  }
  EXPECT_FALSE(backend.key_waiting(pc));
  // A wait on an empty script throws instead of blocking, so a program that asks for one key too
  // many ends its test rather than hanging it.
  EXPECT_THROW(backend.wait_key(pc), ScriptEnded);
  EXPECT_THROW(backend.wait_key(pc), ScriptEnded) << "and keeps ending";
}

// The screen is changed before each wait, so a hook called late, or with the count taken after the
// key, would give a different list.
TEST(HeadlessBackend, OnWaitShowsTheScreenAsItWasAtEachWait) {
  HeadlessBackend backend({"ab"});
  Pc pc;
  std::vector<std::string> seen;
  // The hook gets the number of keys delivered before this wait, hence 0 at the first. It holds
  // seen by reference, so seen must still exist whenever the back-end waits.
  backend.on_wait([&](const Pc& p, size_t n) {
    seen.push_back(std::to_string(n) + ":" + static_cast<char>(p.cells[0]));
  });
  pc.cells[0] = 'x';
  backend.wait_key(pc);
  pc.cells[0] = 'y';
  backend.wait_key(pc);
  pc.cells[0] = 'z';
  // The third wait finds no key, yet the hook runs before the throw and adds "2:z". The failed
  // wait delivers nothing, so keys_delivered stays at 2.
  EXPECT_THROW(backend.wait_key(pc), ScriptEnded);
  EXPECT_EQ(seen, (std::vector<std::string>{"0:x", "1:y", "2:z"}));
  EXPECT_EQ(backend.keys_delivered(), 2u);
}

// Num Lock presses in a script act on the Pc's flag and are then skipped. A new Pc starts with Num
// Lock on: two presses bring it back on, so Pad5 gives '5'; with it off Pad5 would give no key at
// all.
TEST(HeadlessBackend, NumLockPressesAndDeadKeysAreNeverDelivered) {
  HeadlessBackend backend({key::NumLock, key::Special(0), key::NumLock, key::Pad5, key::NumLock});
  Pc pc;
  ASSERT_TRUE(backend.key_waiting(pc));
  EXPECT_EQ(pc.keyboard_flags & kNumLockBit, kNumLockBit) << "toggled twice";
  EXPECT_EQ(backend.wait_key(pc), key::Char('5'));
  // By the time the answer is no, the last press has still taken effect: the flag goes from on to
  // off although no key comes of it.
  EXPECT_FALSE(backend.key_waiting(pc)) << "a trailing Num Lock press is no key";
  EXPECT_EQ(pc.keyboard_flags & kNumLockBit, 0);
  EXPECT_THROW(backend.wait_key(pc), ScriptEnded);
}

// Sleeping only adds up numbers: each sleep goes into the total and, while a tone sounds, into
// that tone's length as well. The first sleep comes before any tone and so lengthens none.
TEST(HeadlessBackend, RecordsTonesPresentsAndSleepsWithoutSleeping) {
  HeadlessBackend backend;
  Pc pc;
  backend.sleep_ms(100'000'000);  // would be a day: proves nothing really waits
  backend.sound(900);
  backend.sleep_ms(200);
  backend.sleep_ms(50);
  backend.no_sound();
  backend.no_sound();
  backend.sound(440);
  backend.sleep_ms(5);
  backend.sound(220);  // replaces the sounding tone
  // A negative sleep counts as zero for both the tone and the total, so the 220 tone ends at 7,
  // not 4.
  backend.sleep_ms(-3);
  backend.sleep_ms(7);
  // The 900 tone gets 200 + 50 = 250. The second no_sound finds nothing sounding and adds no
  // entry.
  EXPECT_EQ(backend.tones(), (std::vector<Tone>{{900, 250}, {440, 5}, {220, 7}}))
      << "the tone still sounding is the last entry";
  // 100,000,000 + 200 + 50 + 5 + 7, with the -3 left out.
  EXPECT_EQ(backend.total_sleep_ms(), 100'000'262);

  backend.present(pc);
  // The mode changes between the two presents, so the record has to come from the latest one.
  pc.display_mode = DisplayMode::Graphics;
  backend.present(pc);
  EXPECT_EQ(backend.presents(), 2);
  EXPECT_EQ(backend.last_presented_mode(), DisplayMode::Graphics);
}

// A click is a move there and a press, so a screen that follows the moves is at the click
// already; the wheel turns where the pointer last went.
TEST(HeadlessBackend, PointerStepsBecomeMovesAndPresses) {
  using A = PointerAction;
  // The wheel turns at (0, 0) until something moves the pointer. ClickCell aims at the middle of a
  // 1-based cell: cell (80, 25) is x 79 * 8 + 4 = 636 and y 40 + 24 * 16 + 8 = 432. The Click that
  // follows is already there, so it gives a press without a move, while an explicit MoveTo gives
  // its move even to the same place.
  HeadlessBackend backend({key::WheelUp, key::MoveTo(10, 20), key::Click(30, 40), key::WheelDown,
                           key::DoubleClick(50, 60), key::RightClick(-5, 500), key::ClickCell(1, 1),
                           key::ClickCell(80, 25), key::Click(636, 432), key::MoveTo(636, 432),
                           "x"});
  Pc pc;
  // The last argument of a left press is its place in a multiple click. DoubleClick gives presses
  // 1 and 2 after one move; two separate clicks on the same spot both stay at 1. Points off the
  // picture, such as (-5, 500), pass through unclamped.
  const KeyEvent expected[] = {key::Pointer(A::WheelUp, 0, 0),
                               key::Pointer(A::Move, 10, 20),
                               key::Pointer(A::Move, 30, 40),
                               key::Pointer(A::LeftPress, 30, 40, 1),
                               key::Pointer(A::WheelDown, 30, 40),
                               key::Pointer(A::Move, 50, 60),
                               key::Pointer(A::LeftPress, 50, 60, 1),
                               key::Pointer(A::LeftPress, 50, 60, 2),
                               key::Pointer(A::Move, -5, 500),
                               key::Pointer(A::RightPress, -5, 500),
                               key::Pointer(A::Move, 4, 48),
                               key::Pointer(A::LeftPress, 4, 48, 1),
                               key::Pointer(A::Move, 636, 432),
                               key::Pointer(A::LeftPress, 636, 432, 1),
                               key::Pointer(A::LeftPress, 636, 432, 1),
                               key::Pointer(A::Move, 636, 432),
                               key::Char('x')};
  for (size_t i = 0; i < std::size(expected); ++i) {
    EXPECT_EQ(backend.wait_key(pc), expected[i]) << "event " << i;
  }
  EXPECT_THROW(backend.wait_key(pc), ScriptEnded);
}

TEST(TextCells, ThePictureMapsOntoTheTextScreensCells) {
  // Cells are 8 by 16 and 1-based, below a band of 40 rows: (320, 240) is column 320 / 8 + 1 = 41
  // and row 200 / 16 + 1 = 13. The points one pixel outside matter because C++ division rounds
  // towards zero, so -1 / 8 is 0 and would land in column 1 without a range check.
  const struct {
    int x, y;
    TextCell want;
  } cases[] = {
      {0, 40, {1, 1}}, {7, 55, {1, 1}}, {8, 56, {2, 2}}, {639, 439, {80, 25}}, {0, 39, {}},
      {0, 440, {}},    {640, 100, {}},  {-1, 100, {}},   {320, 240, {41, 13}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(TextCellAt(c.x, c.y), c.want) << c.x << "," << c.y;
  }
}

// Kind and code are both compared because a code alone is ambiguous: 32 is Space as a Char and
// Alt-D as a Special. Ctrl gives the letter's place in the alphabet, so Ctrl('d') is 4. Alt with a
// character that has no code here, such as '1', gives Special 0, the dead key that a script never
// delivers.
TEST(KeyTable, NamedKeysCarryTheirPcCodes) {
  const struct {
    const char* name;
    KeyEvent key;
    KeyEvent::Kind kind;
    int code;
  } cases[] = {
      {"Enter", key::Enter, KeyEvent::Kind::Char, 13},
      {"Esc", key::Esc, KeyEvent::Kind::Char, 27},
      {"Backspace", key::Backspace, KeyEvent::Kind::Char, 8},
      {"Tab", key::Tab, KeyEvent::Kind::Char, 9},
      {"Space", key::Space, KeyEvent::Kind::Char, 32},
      {"CtrlBackspace", key::CtrlBackspace, KeyEvent::Kind::Char, 127},
      {"CtrlA", key::CtrlA, KeyEvent::Kind::Char, 1},
      {"CtrlZ", key::CtrlZ, KeyEvent::Kind::Char, 26},
      {"Ctrl('d')", key::Ctrl('d'), KeyEvent::Kind::Char, 4},
      {"F1", key::F1, KeyEvent::Kind::Special, 59},
      {"F5", key::F5, KeyEvent::Kind::Special, 63},
      {"F10", key::F10, KeyEvent::Kind::Special, 68},
      {"CtrlF10", key::CtrlF10, KeyEvent::Kind::Special, 103},
      {"Home", key::Home, KeyEvent::Kind::Special, 71},
      {"PgUp", key::PgUp, KeyEvent::Kind::Special, 73},
      {"Left", key::Left, KeyEvent::Kind::Special, 75},
      {"Right", key::Right, KeyEvent::Kind::Special, 77},
      {"End", key::End, KeyEvent::Kind::Special, 79},
      {"PgDn", key::PgDn, KeyEvent::Kind::Special, 81},
      {"Ins", key::Ins, KeyEvent::Kind::Special, 82},
      {"Del", key::Del, KeyEvent::Kind::Special, 83},
      {"AltQ", key::AltQ, KeyEvent::Kind::Special, 16},
      {"AltP", key::AltP, KeyEvent::Kind::Special, 25},
      {"AltA", key::AltA, KeyEvent::Kind::Special, 30},
      {"AltL", key::AltL, KeyEvent::Kind::Special, 38},
      {"AltZ", key::AltZ, KeyEvent::Kind::Special, 44},
      {"AltM", key::AltM, KeyEvent::Kind::Special, 50},
      {"AltR", key::AltR, KeyEvent::Kind::Special, 19},
      {"AltU", key::AltU, KeyEvent::Kind::Special, 22},
      {"AltS", key::AltS, KeyEvent::Kind::Special, 31},
      {"AltD", key::AltD, KeyEvent::Kind::Special, 32},
      {"AltF", key::AltF, KeyEvent::Kind::Special, 33},
      {"AltX", key::AltX, KeyEvent::Kind::Special, 45},
      {"AltC", key::AltC, KeyEvent::Kind::Special, 46},
      {"Alt('b')", key::Alt('b'), KeyEvent::Kind::Special, 48},
      {"Alt('1')", key::Alt('1'), KeyEvent::Kind::Special, 0},
      // Shift with the arrow and page keys: bit 7, a PC key's release, which no key has.
      {"ShiftHome", key::ShiftHome, KeyEvent::Kind::Special, 71 + 128},
      {"ShiftUp", key::ShiftUp, KeyEvent::Kind::Special, 72 + 128},
      {"ShiftPgUp", key::ShiftPgUp, KeyEvent::Kind::Special, 73 + 128},
      {"ShiftLeft", key::ShiftLeft, KeyEvent::Kind::Special, 75 + 128},
      {"ShiftRight", key::ShiftRight, KeyEvent::Kind::Special, 77 + 128},
      {"ShiftEnd", key::ShiftEnd, KeyEvent::Kind::Special, 79 + 128},
      {"ShiftDown", key::ShiftDown, KeyEvent::Kind::Special, 80 + 128},
      {"ShiftPgDn", key::ShiftPgDn, KeyEvent::Kind::Special, 81 + 128},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(c.key.kind, c.kind) << c.name;
    EXPECT_EQ(c.key.code, c.code) << c.name;
  }
}

// Digits and the period change with Num Lock, while plus, minus and Enter are each checked in one
// state. No value means that the press yields no key: Pad5 with Num Lock off, or a label that is
// not on the pad.
TEST(KeyTable, NumberPadFollowsNumLock) {
  const struct {
    key::PadKey pad;
    bool num_lock;
    std::optional<KeyEvent> delivers;
  } cases[] = {
      {key::Pad7, true, key::Char('7')},
      {key::Pad7, false, key::Home},
      {key::Pad8, false, key::Up},
      {key::Pad9, false, key::PgUp},
      {key::Pad4, false, key::Left},
      {key::Pad5, false, std::nullopt},
      {key::Pad5, true, key::Char('5')},
      {key::Pad6, false, key::Right},
      {key::Pad1, false, key::End},
      {key::Pad2, false, key::Down},
      {key::Pad3, false, key::PgDn},
      {key::Pad0, false, key::Ins},
      {key::Pad0, true, key::Char('0')},
      {key::PadPeriod, false, key::Del},
      {key::PadPeriod, true, key::Char('.')},
      {key::PadPlus, false, key::Char('+')},
      {key::PadMinus, true, key::Char('-')},
      {key::PadEnter, false, key::Enter},
      {key::PadKey{'x'}, true, std::nullopt},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(NumberPadKey(c.pad, c.num_lock), c.delivers)
        << "pad " << c.pad.label << (c.num_lock ? " with" : " without") << " Num Lock";
  }
}

}  // namespace
}  // namespace rw
