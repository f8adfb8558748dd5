// Alt-M run from the editor: which element is taken (the nearest, Tab and Shift-Tab
// stepping, the cursor choosing again), what carrying it stores and what Esc leaves, the
// changes it makes in place (line type, text, rotation, deletion), the highlight and the
// preview on the screen, and undo and redo of each change.
#include "editor/move_tool.h"

#include <gtest/gtest.h>

#include <string>

#include "drawing/line_types.h"
#include "tests/support/tool_scenario.h"

namespace rw {
namespace {

// At speed 5 a pad step is 6 pixels. The first line runs from (319, 239) to (343, 239);
// the next two start where the one before ended, 24 pixels down, and run 24 right.
constexpr const char* kLine1 = "+L6666L";
// Must be typed after kLine1, which sets the speed and leaves the cursor at (343, 239); 2222 then
// goes down 24 pixels to (343, 263). Its 20 keys and the 7 of kLine1 make the 27 on which the wait
// indices in TheHighlightAndThePreview rest.
constexpr const char* kLines23 = "2222L6666L2222L6666L";
// With all three lines made the cursor stands at (391, 287), the end of kThird, so from nearest to
// farthest the order is kThird, kSecond, kFirst. One Tab therefore reaches kSecond, and Shift-Tab
// wraps round to kFirst.
constexpr Stored kFirst{kKindLine, 319, 239, 343, 239};
constexpr Stored kSecond{kKindLine, 343, 263, 367, 263};
constexpr Stored kThird{kKindLine, 367, 287, 391, 287};

// What a key does depends on the step: before Enter takes an element, Tab chooses another and
// Space changes the line type; while it is carried, Tab turns a figure and Space is ignored. The
// carried element shifts by as much as the cursor does, so the expected coordinates are the old
// ones plus the steps typed.
TEST(MoveTool, WhatIsTakenAndWhereItGoes) {
  // In the row that chooses again, 4444 and 7777 bring the cursor from (391, 287) to (343, 263),
  // the start of kSecond, so that line is taken. In the last row the anchor stays at (343, 239)
  // while carrying leaves the cursor at (343, 245), and 66 ends the measured line at (355, 245).
  // The figure rows have no "+", so a digit moves one pixel, 319 to 320.
  const ToolCase cases[] = {
      {"taken, carried 6 right and a pixel down, put down",
       {kLine1, key::AltM, key::Enter, "6", key::Down, key::Enter},
       {{kKindLine, 325, 240, 349, 240}},
       false},
      {"Esc while carried: where it was",
       {kLine1, key::AltM, key::Enter, "66", key::Esc},
       {kFirst},
       false},
      {"Esc before taking: nothing changes", {kLine1, key::AltM, "66", key::Esc}, {kFirst}, false},
      {"Enter where it was taken changes nothing",
       {kLine1, key::AltM, key::Enter, key::Enter},
       {kFirst},
       false},
      {"the nearest is the one under the cursor",
       {kLine1, kLines23, key::AltM, key::Enter, "8", key::Enter},
       {kFirst, kSecond, {kKindLine, 367, 281, 391, 281}},
       false},
      {"Tab: the next farther",
       {kLine1, kLines23, key::AltM, key::Tab, key::Enter, "8", key::Enter},
       {kFirst, {kKindLine, 343, 257, 367, 257}, kThird},
       false},
      {"Shift-Tab from the nearest: the farthest",
       {kLine1, kLines23, key::AltM, key::ShiftTab, key::Enter, "8", key::Enter},
       {{kKindLine, 319, 233, 343, 233}, kSecond, kThird},
       false},
      {"Tab round all three comes back to the nearest",
       {kLine1, kLines23, key::AltM, key::Tab, key::Tab, key::Tab, key::Enter, "8", key::Enter},
       {kFirst, kSecond, {kKindLine, 367, 281, 391, 281}},
       false},
      {"the cursor moved before taking chooses again",
       {kLine1, kLines23, key::AltM, "44447777", key::Enter, "2", key::Enter},
       {kFirst, {kKindLine, 343, 269, 367, 269}, kThird},
       false},
      {"Space: the next line type, twice the one after",
       {kLine1, key::AltM, " ", " ", key::Esc},
       {{kKindLine, 319, 239, 343, 239, kLineDotted}},
       false},
      {"Space while carried does nothing",
       {kLine1, key::AltM, key::Enter, " 6", key::Enter},
       {{kKindLine, 325, 239, 349, 239}},
       false},
      {"Del: the records after it move down",
       {kLine1, kLines23, key::AltM, key::Tab, key::Del, key::Esc},
       {kFirst, kThird},
       false},
      {"Del of the last one reachable ends the tool",
       {kLine1, key::AltM, key::Del, "L6L"},
       {{kKindLine, 343, 239, 349, 239}},
       false},
      {"an area deletion moves as it is",
       {"+", key::Del, "33", key::Enter, key::AltM, key::Enter, "4", key::Enter},
       {{kKindAreaDeletion, 313, 239, 325, 251}},
       false},
      {"an oval moves its centre and keeps its radii",
       {"+", key::AltC, key::Enter, "33", key::Enter, key::AltM, key::Enter, "6", key::Enter},
       {{kKindOval, 325, 239, 12, 12}},
       false},
      {"a dimension moves both ends",
       {"+", key::AltD, key::Enter, "6666", key::Enter, key::AltM, key::Enter, "2", key::Enter},
       {{kKindDimension, 319, 245, 343, 245}},
       false},
      {"a figure taken turns with Tab",
       {key::AltF, "88844", key::Enter, key::Tab, key::Enter, key::AltM, key::Enter, key::Tab,
        key::Tab, "6", key::Enter},
       {{FigureKind(3, 4), 320, 239, 320, 239}},
       false},
      {"a figure turned four times is as it was, and moved",
       {key::AltF, "88844", key::Enter, key::Enter, key::AltM, key::Enter, key::Tab, key::Tab,
        key::Tab, key::Tab, "3", key::Enter},
       {{FigureKind(3, 1), 320, 240, 320, 240}},
       false},
      {"the mouse: a click takes, the pointer carries, a click puts down",
       {kLine1, key::AltM, key::Click(343, 239), key::MoveTo(355, 251), key::Click(355, 251)},
       {{kKindLine, 331, 251, 355, 251}},
       false},
      {"a measured line under way goes on from its own anchor",
       {kLine1, "L", key::AltM, key::Enter, "2", key::Enter, "66L"},
       {{kKindLine, 319, 245, 343, 245}, {kKindLine, 343, 239, 355, 245}},
       false},
  };
  // The expected elements in each row say all there is to check, so the extra check on the program
  // is empty.
  for (const ToolCase& c : cases) RunToolCase(c, [](const Program&) {});
}

TEST(MoveTool, WhatCannotBeDoneBeeps) {
  struct Case {
    const char* name;
    // An initializer_list does not own its items. These live as long as the `cases` array, so a
    // row's list must not be kept beyond it.
    std::initializer_list<ScriptItem> keys;
    size_t beeps;
  };
  // The last row is the counterpart of the second: the same key on an element that has a line type
  // makes no tone. It also shows that drawing the line and starting the tool are silent, so the
  // one beep in the Ins row comes from the refused key.
  const Case cases[] = {
      {"an empty plan", {key::AltM}, 1},
      {"Space on a figure", {key::AltF, "88844", key::Enter, key::Enter, key::AltM, " "}, 1},
      {"Ins on a line", {kLine1, key::AltM, key::Ins}, 1},
      {"Space on a line", {kLine1, key::AltM, " "}, 0},
  };
  for (const Case& c : cases) {
    Scenario s(c.keys);
    s.RunEditor();
    ASSERT_TRUE(s.script_ended) << c.name;
    // The count covers the whole run, so any sound made by the keys that set a row up would be
    // included.
    EXPECT_EQ(s.backend().tones().size(), c.beeps) << c.name;
  }
}

TEST(MoveTool, InsTypesATextAgainInItsSlot) {
  // The line is drawn from where the text entry left the cursor, which ends on it, so Alt-M
  // chooses the line first and Tab is needed to reach the text. Enter ends only the typing; the
  // final Esc leaves the tool.
  Scenario s({key::Ins, "HALL", key::Enter, "L6L", key::AltM, key::Tab, key::Ins, "kitchen",
              key::Enter, key::Esc});
  s.RunEditor();
  ASSERT_TRUE(s.script_ended);
  Program& p = s.program();
  // Elements start at slot 1, so two of them give 3. A retyped text added as a new element would
  // give 4.
  ASSERT_EQ(p.plan.next_slot, 3);
  const ElementRecord& t = p.plan.records[1];
  EXPECT_EQ(t.kind, kKindText);
  EXPECT_EQ(t.Text(), "KITCHEN");
  EXPECT_EQ(t.x1, 319);
  EXPECT_EQ(t.y1, 239);
  // TextWidth measures in the font in force, so the pane font has to be selected before the
  // expected end is worked out.
  SelectPaneFont(p.gfx);
  // A text's end lies one "M" beyond its last character, and has to be worked out again for the
  // longer word.
  EXPECT_EQ(t.x2, 319 + TextWidth(p.gfx, "KITCHEN") + TextWidth(p.gfx, "M"));
  EXPECT_EQ(t.y2, 239);
  EXPECT_EQ(p.plan.records[2].kind, kKindLine);
  EXPECT_TRUE(ShownAsRedrawn(p)) << "the old text is gone from the screen";
}

// The highlight is a light magenta box, exclusive-or, round the element chosen; while
// the element is carried the plan is drawn with it where it has gone, and nowhere else.
TEST(MoveTool, TheHighlightAndThePreview) {
  Scenario s({kLine1, kLines23, key::AltM, key::Tab, key::Enter, "22", key::Esc});
  struct Seen {
    int around_third = -1, around_second = -1, second_at_start = -1, second_moved = -1;
  };
  // One entry is added at each wait for a key, so seen[n] is the screen after n keys and before
  // the next one is handled.
  std::vector<Seen> seen;
  s.backend().on_wait([&seen](const Pc& pc, size_t) {
    const auto at = [&pc](int x, int y) { return pc.framebuffer[y * kScreenWidth + x]; };
    // The first two points lie 3 pixels left of where kThird and kSecond start, on blank ground,
    // where exclusive-or with colour 0 leaves the box's own colour. The other two lie on kSecond
    // at x 355: row 263 is where it starts, and row 275 is where two steps of 6 pixels carry it.
    seen.push_back({at(364, 287), at(340, 263), at(355, 263), at(355, 275)});
  });
  s.RunEditor();
  ASSERT_TRUE(s.script_ended);
  // The waits: 27 keys make the lines, then Alt-M, Tab, Enter, 2, 2.
  const size_t alt_m = 27;
  // Guards the indexing below, whose highest index is alt_m + 5, the wait before Esc. The wait
  // after Esc is the last one, hence seen.back().
  ASSERT_GT(seen.size(), alt_m + 5);
  EXPECT_EQ(seen[alt_m + 1].around_third, 13) << "after Alt-M: round the nearest";
  EXPECT_EQ(seen[alt_m + 1].around_second, 0) << "after Alt-M";
  EXPECT_EQ(seen[alt_m + 2].around_third, 0) << "after Tab";
  EXPECT_EQ(seen[alt_m + 2].around_second, 13) << "after Tab: round the next";
  EXPECT_EQ(seen[alt_m + 5].second_at_start, 0) << "carried: gone from where it was";
  EXPECT_EQ(seen[alt_m + 5].second_moved, kDrawingColour) << "carried: where it has gone";
  EXPECT_EQ(seen.back().second_at_start, kDrawingColour) << "after Esc: back";
}

// New elements and changes share one order of undoing, newest first, whichever element they touch.
// A deleted element returns to its old slot, between its neighbours. Undo does not bring the
// cursor back: in the last row the move is undone, yet the new line starts at (349, 239), where
// the carrying ended.
TEST(MoveTool, UndoAndRedoOfEachChange) {
  const ToolCase cases[] = {
      {"a move undone",
       {kLine1, key::AltM, key::Enter, "6", key::Enter, key::AltU},
       {kFirst},
       false},
      {"a move undone and redone",
       {kLine1, key::AltM, key::Enter, "6", key::Enter, key::AltU, key::CtrlY},
       {{kKindLine, 325, 239, 349, 239}},
       false},
      {"a line type undone", {kLine1, key::AltM, " ", key::Esc, key::CtrlZ}, {kFirst}, false},
      {"a deletion undone",
       {kLine1, kLines23, key::AltM, key::Tab, key::Del, key::Esc, key::AltU},
       {kFirst, kSecond, kThird},
       false},
      {"a deletion undone and redone",
       {kLine1, kLines23, key::AltM, key::Tab, key::Del, key::Esc, key::AltU, key::CtrlY},
       {kFirst, kThird},
       false},
      {"a line made after the move comes off first",
       {kLine1, key::AltM, key::Enter, "6", key::Enter, "L2L", key::AltU},
       {{kKindLine, 325, 239, 349, 239}},
       false},
      {"then the move, then the line itself",
       {kLine1, key::AltM, key::Enter, "6", key::Enter, "L2L", key::AltU, key::AltU},
       {kFirst},
       false},
      {"all three undone, all three redone in order",
       {kLine1, key::AltM, key::Enter, "6", key::Enter, "L2L", key::AltU, key::AltU, key::AltU,
        key::CtrlY, key::CtrlY, key::CtrlY},
       {{kKindLine, 325, 239, 349, 239}, {kKindLine, 349, 239, 349, 245}},
       false},
      {"two changes of one element undone one by one",
       {kLine1, key::AltM, key::Enter, "6", key::Enter, key::AltM, " ", key::Esc, key::AltU},
       {{kKindLine, 325, 239, 349, 239}},
       false},
      {"a new line forgets what can be redone",
       {kLine1, key::AltM, key::Enter, "6", key::Enter, key::AltU, "L2L", key::CtrlY},
       {kFirst, {kKindLine, 349, 239, 349, 245}},
       false},
  };
  for (const ToolCase& c : cases) RunToolCase(c, [](const Program&) {});
}

// Undo of a change redraws the plan: what the screen shows is the plan as drawn afresh.
TEST(MoveTool, UndoOfAChangeShowsThePlanAsRedrawn) {
  // Here kSecond is carried 12 pixels right and up, and put down before the undo, so the screen
  // has to lose the line at its new place and regain it at the old one.
  Scenario s({kLine1, kLines23, key::AltM, key::Tab, key::Enter, "99", key::Enter, key::AltU});
  s.RunEditor();
  ASSERT_TRUE(s.script_ended);
  Program& p = s.program();
  EXPECT_TRUE(ShownAsRedrawn(p));
  // The screen check alone would also pass if Alt-U did nothing, since a moved line matches its
  // own redraw. This shows the plan went back: x1 is 343, not 355.
  EXPECT_EQ(p.plan.records[2].x1, kSecond.x1);
}

}  // namespace
}  // namespace rw
