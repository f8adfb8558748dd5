// The editor's key map as one table, as the editor reads keys: letters upper-cased,
// special keys by scan code.
#include <gtest/gtest.h>

#include "app/editor_loop.h"
#include "platform/backends/headless_backend.h"

namespace rw {
namespace {

TEST(EditorKeyMap, OrdinaryAndSpecialKeys) {
  struct Case {
    KeyEvent typed;
    EditorCommand want;
  };
  const Case cases[] = {
      {key::Char('1'), EditorCommand::CursorKey},
      {key::Char('9'), EditorCommand::CursorKey},
      {key::Char('+'), EditorCommand::CursorKey},
      {key::Char('-'), EditorCommand::CursorKey},
      {key::Char('L'), EditorCommand::Line},
      {key::Char('l'), EditorCommand::Line},
      {key::Char('e'), EditorCommand::EraseLine},
      {key::Char(4), EditorCommand::DeletePlanFile},
      {key::Char(27), EditorCommand::CancelLine},
      {key::Char(' '), EditorCommand::NextLineType},
      {key::Char('['), EditorCommand::SquareFootage},
      {key::Char(']'), EditorCommand::SquareFootage},
      {key::Char(127), EditorCommand::ToggleInstructions},
      {key::Char('H'), EditorCommand::None},
      {key::Char('P'), EditorCommand::None},
      {key::Char('0'), EditorCommand::None},
      {key::Char(232), EditorCommand::None},
      {key::Special(72), EditorCommand::OnePixelMove},
      {key::Special(81), EditorCommand::OnePixelMove},
      {key::Special(19), EditorCommand::Rectangle},
      {key::Special(22), EditorCommand::Undo},
      {key::Special(25), EditorCommand::Print},
      {key::Special(30), EditorCommand::Abandon},
      {key::Special(31), EditorCommand::Save},
      {key::Special(32), EditorCommand::Dimension},
      {key::Special(33), EditorCommand::InsertFigure},
      {key::Special(38), EditorCommand::Load},
      {key::Special(63), EditorCommand::Load},
      {key::Special(45), EditorCommand::Leave},
      {key::Special(46), EditorCommand::Circle},
      {key::Special(59), EditorCommand::Help},
      {key::Special(82), EditorCommand::TextEntry},
      {key::Special(83), EditorCommand::AreaDeletion},
      {key::Special(103), EditorCommand::EditPlan},
      {key::Special(76), EditorCommand::None},
      {key::Special(1), EditorCommand::None},
  };
  for (const Case& c : cases) {
    HeadlessBackend backend({c.typed});
    Pc pc;
    pc.backend = &backend;
    TextConsole con;
    con.pc = &pc;
    EXPECT_EQ(CommandForKey(ReadKeyAs(con, kEditorKeys)), c.want)
        << "key=" << int(c.typed.code) << " special=" << (c.typed.kind == KeyEvent::Kind::Special);
  }
}

}  // namespace
}  // namespace rw
