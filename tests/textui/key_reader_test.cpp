// The one key reader under every screen's rule: upper-casing, the Num Lock rules,
// special keys kept apart from the characters of their codes, Ctrl-keys, character 232,
// and what the close button types while each screen reads.
#include "textui/key_reader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/editor_loop.h"
#include "app/help.h"
#include "editor/review.h"
#include "editor/tool_keys.h"
#include "figures/picker.h"
#include "files/file_screen.h"
#include "platform/backends/headless_backend.h"
#include "textui/dialogs.h"

namespace rw {
namespace {

std::string Describe(Key k) {
  if (IsPointer(k)) return "pointer " + std::to_string(static_cast<int>(k) >> 10);
  return (IsSpecial(k) ? "scan " : "char ") + std::to_string(KeyCode(k));
}

std::vector<std::string> Describe(const std::vector<Key>& keys) {
  std::vector<std::string> out;
  for (Key k : keys) out.push_back(Describe(k));
  return out;
}

TEST(KeyReader, EachRuleReadsEachKey) {
  const std::string alt_x(kCloseAsAltX);
  struct Case {
    const char* name;
    KeyRule rule;
    std::initializer_list<ScriptItem> script;
    std::vector<Key> want;
    bool num_lock_after = true;
    // What the screen around has set for the close button.
    std::string screen_close = std::string(kCloseAsEsc);
  };
  const Case cases[] = {
      // Upper-casing, and only a to z.
      {"editor: l reads L", kEditorKeys, {"l{"}, {CharKey('L'), CharKey('{')}},
      {"shape tools: h stays h", kShapeKeys.rule, {"hH"}, {CharKey('h'), CharKey('H')}},
      {"dimension tool: h stays h", kDimensionKeys.rule, {"h"}, {CharKey('h')}},
      {"square footage: h stays h", kSquareFootageKeys.rule, {"hP"}, {CharKey('h'), CharKey('P')}},
      {"figures: p reads P", kFigureKeys, {"p"}, {CharKey('P')}},
      {"file screen: a reads A", kFileScreenKeys, {"a9"}, {CharKey('A'), CharKey('9')}},
      {"dialogs: y reads Y", kDialogKeys, {"y"}, {CharKey('Y')}},
      // A special key is its scan code, apart from the character of that code, and is
      // never upper-cased.
      {"editor: Up is no H", kEditorKeys, {key::Up, "H"}, {ScanKey(scan::Up), CharKey('H')}},
      {"editor: Alt-X is no minus",
       kEditorKeys,
       {key::AltX, "-"},
       {ScanKey(scan::AltX), CharKey('-')}},
      {"shape tools: Insert is no R", kShapeKeys.rule, {key::Ins}, {ScanKey(scan::Ins)}},
      {"dialogs: Ctrl-F10 (103, g) stays", kDialogKeys, {key::CtrlF10}, {ScanKey(scan::CtrlF10)}},
      {"figures: F1 and Del", kFigureKeys, {key::F1, key::Del}, {ScanKey(59), ScanKey(83)}},
      // Ctrl-keys and the other control codes are characters.
      {"editor: Ctrl-D, Ctrl-Backspace, Enter, Esc, Tab",
       kEditorKeys,
       {key::CtrlD, key::CtrlBackspace, key::Enter, key::Esc, key::Tab},
       {CharKey(4), CharKey(127), CharKey(13), CharKey(27), CharKey(9)}},
      {"shape tools: Ctrl-R is no R", kShapeKeys.rule, {key::CtrlR}, {CharKey(18)}},
      // 232 is a character, and a special key of scan code 232 is not it.
      {"editor: 232 and scan code 232",
       kEditorKeys,
       {key::Char(232), key::Special(232)},
       {CharKey(232), ScanKey(232)}},
      // Num Lock: the first key finds it switched off, the pad key comes after.
      {"shape tools: Num Lock on before each key",
       kShapeKeys.rule,
       {key::NumLock, "x", key::Pad6},
       {CharKey('x'), CharKey('6')}},
      {"figures: Num Lock on before each key",
       kFigureKeys,
       {key::NumLock, "x", key::Pad8},
       {CharKey('X'), CharKey('8')}},
      {"dimension tool: Num Lock left off",
       kDimensionKeys.rule,
       {key::NumLock, "x", key::Pad6},
       {CharKey('x'), ScanKey(scan::Right)},
       false},
      {"square footage: Num Lock left off",
       kSquareFootageKeys.rule,
       {key::NumLock, key::Pad2},
       {ScanKey(scan::Down)},
       false},
      {"editor: the key as the pad gave it, Num Lock on after it",
       kEditorKeys,
       {key::NumLock, key::Pad6},
       {ScanKey(scan::Right)}},
      {"demonstration: Num Lock on after the key",
       kDemoKeys,
       {key::NumLock, key::Pad8, key::Pad8},
       {ScanKey(scan::Up), CharKey('8')}},
      {"dialogs: Num Lock left off",
       kDialogKeys,
       {key::NumLock, key::Pad4},
       {ScanKey(scan::Left)},
       false},
      // The close button, per screen.
      {"editor: close asks to leave", kEditorKeys, {key::Close}, {ScanKey(scan::AltX)}},
      {"shape tools: close is Esc", kShapeKeys.rule, {key::Close}, {CharKey(27)}, true, alt_x},
      {"dimension tool: close is Esc",
       kDimensionKeys.rule,
       {key::Close},
       {CharKey(27)},
       true,
       alt_x},
      {"square footage: close is Esc",
       kSquareFootageKeys.rule,
       {key::Close},
       {CharKey(27)},
       true,
       alt_x},
      {"figures: close is Esc", kFigureKeys, {key::Close}, {CharKey(27)}, true, alt_x},
      {"review: close is Esc", kReviewKeys, {key::Close}, {CharKey(27)}, true, alt_x},
      {"help: close is Esc", kHelpKeys, {key::Close}, {CharKey(27)}, true, alt_x},
      {"demonstration: close is Enter", kDemoKeys, {key::Close}, {CharKey(13)}, true, alt_x},
      {"dialogs: close as the screen set it",
       kDialogKeys,
       {key::Close, key::Close},
       {ScanKey(scan::AltX), ScanKey(scan::AltX)},
       true,
       alt_x},
      {"file screen: close as the screen set it", kFileScreenKeys, {key::Close}, {CharKey(27)}},
      // Shift with the arrow and page keys: keys of their own where the cursor moves by the
      // speed, the keys alone everywhere else.
      {"editor: Shift and an arrow or page key",
       kEditorKeys,
       {key::ShiftUp, key::ShiftPgDn, key::Up},
       {ScanKey(scan::ShiftUp), ScanKey(scan::ShiftPgDn), ScanKey(scan::Up)}},
      {"dimension tool: Shift and Left", kDimensionKeys.rule, {key::ShiftLeft}, {ScanKey(203)}},
      {"figures: Shift and End", kFigureKeys, {key::ShiftEnd}, {ScanKey(scan::ShiftEnd)}},
      {"demonstration: Shift and Home", kDemoKeys, {key::ShiftHome}, {ScanKey(scan::ShiftHome)}},
      {"dialogs: Shift and Up is Up", kDialogKeys, {key::ShiftUp}, {ScanKey(scan::Up)}},
      {"file screen: Shift and PgDn is PgDn",
       kFileScreenKeys,
       {key::ShiftPgDn, key::ShiftRight},
       {ScanKey(scan::PgDn), ScanKey(scan::Right)}},
      {"review: Shift and Home is Home", kReviewKeys, {key::ShiftHome}, {ScanKey(scan::Home)}},
      // The pointer: nothing on a screen that does not ask for it; on the drawing screen
      // a move carries the cursor, a click in the drawing area places a point, the right
      // button is Esc and the wheel + and -, and a press on the status strip is nothing.
      {"dialogs: the pointer is passed over",
       kDialogKeys,
       {key::MoveTo(1, 1), key::Click(100, 100), key::WheelUp, key::RightClick(5, 5), "y"},
       {CharKey('Y')}},
      {"file screen: the pointer is passed over while typing",
       kFileScreenKeys,
       {key::DoubleClick(10, 60), "a"},
       {CharKey('A')}},
      {"editor: the pointer",
       kEditorKeys,
       {key::Click(639, 469), key::RightClick(0, 0), key::WheelUp, key::WheelDown,
        key::Click(100, 470), key::RightClick(-1, 100), "x"},
       {kPointerMove, kPointerPress, kPointerMove, CharKey(27), CharKey('+'), CharKey('-'),
        kPointerMove, kPointerMove, CharKey('X')}},
      {"shape tools: a click is Enter",
       kShapeKeys.rule,
       {key::Click(10, 10)},
       {kPointerMove, CharKey(13)}},
      {"dimension tool: a click is Enter",
       kDimensionKeys.rule,
       {key::Click(10, 10)},
       {kPointerMove, CharKey(13)}},
      {"square footage: a click is Enter, the wheel the speed",
       kSquareFootageKeys.rule,
       {key::Click(10, 10), key::WheelDown},
       {kPointerMove, CharKey(13), CharKey('-')}},
      {"figures: a click is Enter, the right button Esc",
       kFigureKeys,
       {key::Click(10, 10), key::RightClick(10, 10)},
       {kPointerMove, CharKey(13), CharKey(27)}},
      {"figures: the right button where the pointer is not yet",
       kFigureKeys,
       {key::RightClick(20, 10)},
       {kPointerMove, CharKey(27)}},
      {"demonstration: a click places a point",
       kDemoKeys,
       {key::Click(10, 10)},
       {kPointerMove, kPointerPress}},
      {"review and help: the pointer is passed over",
       kReviewKeys,
       {key::Click(10, 10), key::WheelUp, key::Esc},
       {CharKey(27)}},
  };
  for (const Case& c : cases) {
    HeadlessBackend backend(c.script);
    Pc pc;
    pc.backend = &backend;
    TextConsole con;
    con.pc = &pc;
    con.close_keys = c.screen_close;
    std::vector<Key> got;
    for (size_t i = 0; i < c.want.size(); ++i) got.push_back(ReadKeyAs(con, c.rule));
    EXPECT_EQ(Describe(got), Describe(c.want)) << c.name;
    EXPECT_EQ(backend.keys_left(), 0u) << c.name;
    EXPECT_EQ(NumLockTest(con), c.num_lock_after) << c.name;
    EXPECT_EQ(con.close_keys, c.screen_close) << c.name << ": the screen's close keys are back";
  }
}

TEST(KeyReader, NumLockOnSetsOnlyItsBit) {
  TextConsole con;
  KeyboardFlags(con) = 0x03;
  EXPECT_FALSE(NumLockTest(con));
  NumLockOn(con);
  EXPECT_TRUE(NumLockTest(con));
  EXPECT_EQ(KeyboardFlags(con), 0x03 | kNumLockBit);
}

}  // namespace
}  // namespace rw
