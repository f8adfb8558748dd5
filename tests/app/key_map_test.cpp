// The editor's command table: every key of every row finds its row and no other, and the
// key map as the editor reads keys (letters upper-cased, special keys by scan code), with
// the tools that start with the cursor mark showing.
#include <gtest/gtest.h>

#include <string>

#include "app/editor_loop.h"
#include "platform/backends/headless_backend.h"

namespace rw {
namespace {

TEST(EditorKeyMap, EveryKeyOfTheTableFindsItsOwnRow) {
  for (const EditorCommand& command : EditorCommands()) {
    EXPECT_NE(command.run, nullptr) << command.name;
    EXPECT_GT(command.keys.count, 0u) << command.name;
    for (Key k : command.keys.all()) {
      EXPECT_EQ(CommandForKey(k), &command) << command.name << ", key " << int(k);
    }
  }
}

TEST(EditorKeyMap, OrdinaryAndSpecialKeys) {
  struct Case {
    KeyEvent typed;
    const char* want;  // the command's name; null for none
    bool tool_starts_with_mark = false;
  };
  const Case cases[] = {
      {key::Char('1'), "cursor key"},
      {key::Char('9'), "cursor key"},
      {key::Char('+'), "cursor key"},
      {key::Char('-'), "cursor key"},
      {key::Char('L'), "line"},
      {key::Char('l'), "line"},
      {key::Char('e'), "erase line"},
      {key::Char(4), "delete a plan file"},
      {key::Char(27), "cancel the line"},
      {key::Char(' '), "next line type"},
      {key::Char('['), "square footage"},
      {key::Char(']'), "square footage"},
      {key::Char(127), "instructions on or off"},
      {key::CtrlZ, "undo"},
      {key::CtrlY, "redo"},
      {key::Char('H'), nullptr},
      {key::Char('P'), nullptr},
      {key::Char('0'), nullptr},
      {key::Char(232), nullptr},
      {key::Special(72), "one-pixel move"},
      {key::Special(81), "one-pixel move"},
      {key::Special(19), "rectangle", true},
      {key::Special(22), "undo"},
      {key::Special(25), "print"},
      {key::Special(30), "abandon"},
      {key::Special(31), "save"},
      {key::Special(32), "dimension", true},
      {key::Special(33), "insert a figure"},
      {key::Special(38), "load"},
      {key::Special(63), "load"},
      {key::Special(45), "leave"},
      {key::AltM, "select and move"},
      {key::Char('='), "typed length"},
      {key::Special(46), "circle", true},
      {key::Special(59), "help"},
      {key::Special(82), "text entry"},
      {key::Special(83), "area deletion", true},
      {key::Special(103), "edit the plan"},
      {key::Special(76), nullptr},
      {key::Special(1), nullptr},
      // Shift with the arrows and the page keys: the moves by the speed, beside the
      // one-pixel moves of the keys alone.
      {key::ShiftUp, "move by the speed"},
      {key::ShiftDown, "move by the speed"},
      {key::ShiftLeft, "move by the speed"},
      {key::ShiftRight, "move by the speed"},
      {key::ShiftHome, "move by the speed"},
      {key::ShiftPgUp, "move by the speed"},
      {key::ShiftEnd, "move by the speed"},
      {key::ShiftPgDn, "move by the speed"},
      {key::Special(74 + 128), nullptr},
      // The pointer: its moves carry the cursor, the right button cancels the line, the
      // wheel is the speed; the left button the pass turns into L or E.
      {key::Pointer(PointerAction::Move, 5, 5), "follow the pointer"},
      {key::Pointer(PointerAction::RightPress, 5, 5), "cancel the line"},
      {key::Pointer(PointerAction::WheelUp, 5, 5), "cursor key"},
      {key::Pointer(PointerAction::WheelDown, 5, 5), "cursor key"},
      {key::Pointer(PointerAction::LeftPress, 5, 5, 1), nullptr},
  };
  for (const Case& c : cases) {
    HeadlessBackend backend({c.typed});
    Pc pc;
    pc.backend = &backend;
    TextConsole con;
    con.pc = &pc;
    const EditorCommand* command = CommandForKey(ReadKeyAs(con, kEditorKeys));
    const std::string what =
        c.typed.kind == KeyEvent::Kind::Pointer
            ? "pointer " + std::to_string(static_cast<int>(c.typed.pointer))
            : std::string(c.typed.kind == KeyEvent::Kind::Special ? "scan " : "") +
                  std::to_string(c.typed.code);
    if (c.want == nullptr) {
      EXPECT_EQ(command, nullptr) << what << ": " << (command ? command->name : "");
      continue;
    }
    ASSERT_NE(command, nullptr) << what;
    EXPECT_EQ(command->name, c.want) << what;
    EXPECT_EQ(command->tool_starts_with_mark, c.tool_starts_with_mark) << what;
  }
}

}  // namespace
}  // namespace rw
