// The editor's key map as one table: ordinary keys upper-cased, special keys by scan code.
#include <gtest/gtest.h>

#include "app/editor_loop.h"

namespace rw {
namespace {

TEST(EditorKeyMap, OrdinaryAndSpecialKeys) {
  struct Case {
    uint8_t key;
    bool special;
    EditorCommand want;
  };
  const Case cases[] = {
      {'1', false, EditorCommand::CursorKey},
      {'9', false, EditorCommand::CursorKey},
      {'+', false, EditorCommand::CursorKey},
      {'-', false, EditorCommand::CursorKey},
      {'L', false, EditorCommand::Line},
      {'l', false, EditorCommand::Line},
      {'e', false, EditorCommand::EraseLine},
      {4, false, EditorCommand::DeletePlanFile},
      {27, false, EditorCommand::CancelLine},
      {' ', false, EditorCommand::NextLineType},
      {'[', false, EditorCommand::SquareFootage},
      {']', false, EditorCommand::SquareFootage},
      {127, false, EditorCommand::ToggleInstructions},
      {'H', false, EditorCommand::None},
      {'P', false, EditorCommand::None},
      {'0', false, EditorCommand::None},
      {232, false, EditorCommand::None},
      {72, true, EditorCommand::OnePixelMove},
      {81, true, EditorCommand::OnePixelMove},
      {19, true, EditorCommand::Rectangle},
      {22, true, EditorCommand::Undo},
      {25, true, EditorCommand::Print},
      {30, true, EditorCommand::Abandon},
      {31, true, EditorCommand::Save},
      {32, true, EditorCommand::Dimension},
      {33, true, EditorCommand::InsertFigure},
      {38, true, EditorCommand::Load},
      {63, true, EditorCommand::Load},
      {45, true, EditorCommand::Leave},
      {46, true, EditorCommand::Circle},
      {59, true, EditorCommand::Help},
      {82, true, EditorCommand::TextEntry},
      {83, true, EditorCommand::AreaDeletion},
      {103, true, EditorCommand::EditPlan},
      {76, true, EditorCommand::None},
      {1, true, EditorCommand::None},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(CommandForKey(c.key, c.special), c.want)
        << "key=" << int(c.key) << " special=" << c.special;
  }
}

}  // namespace
}  // namespace rw
