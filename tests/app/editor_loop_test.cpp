// The editor loop driven by keys: lines and erase lines from the shared anchor, Esc,
// upper- and lower-case keys, keys without a command, the quit code, any key code in any
// order, and the plan store's limit messages.
#include "app/editor_loop.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/support/scenario.h"

namespace rw {
namespace {

struct Stored {
  uint8_t kind;
  int x1, y1, x2, y2;
};

TEST(EditorLoop, LinesAndEraseLinesFromTheAnchor) {
  struct Case {
    const char* name;
    std::initializer_list<ScriptItem> keys;
    std::vector<Stored> want;
  };
  const Case cases[] = {
      {"L twice without moving: zero length", {"LL"}, {{kKindLine, 319, 239, 319, 239}}},
      {"L, move, L", {"L6L"}, {{kKindLine, 319, 239, 320, 239}}},
      {"lower case", {"l3l"}, {{kKindLine, 319, 239, 320, 240}}},
      {"L, move, Esc: nothing", {"L66", key::Esc, "L"}, {}},
      {"L, move, E: an erase line", {"L2E"}, {{kKindEraseLine, 319, 239, 319, 240}}},
      {"E, move, l: a line from the E point", {"e8l"}, {{kKindLine, 319, 239, 319, 238}}},
      {"arrows move one pixel",
       {"L", key::Right, key::Right, key::Down, "L"},
       {{kKindLine, 319, 239, 321, 240}}},
      {"speed up then a step", {"+L6L"}, {{kKindLine, 319, 239, 325, 239}}},
      {"letters without a command do nothing", {"LHKMP0L"}, {{kKindLine, 319, 239, 319, 239}}},
      // Shift with the arrow and page keys steps by the speed, as the pad does.
      {"Shift and the arrows",
       {"+L", key::ShiftRight, key::ShiftRight, key::ShiftDown, key::ShiftUp, key::ShiftUp,
        key::ShiftLeft, "L"},
       {{kKindLine, 319, 239, 325, 233}}},
      {"Shift and Home, PgUp, End and PgDn: the diagonals",
       {"+L", key::ShiftHome, "LL", key::ShiftPgUp, key::ShiftPgUp, "LL", key::ShiftEnd,
        key::ShiftPgDn, key::ShiftPgDn, "L"},
       {{kKindLine, 319, 239, 313, 233},
        {kKindLine, 313, 233, 325, 221},
        {kKindLine, 325, 221, 331, 239}}},
      // The mouse: at speed 0 a point is the pixel under the pointer; a click places it.
      {"two clicks: a line",
       {key::Click(330, 250), key::Click(400, 300)},
       {{kKindLine, 330, 250, 400, 300}}},
      {"at speed 5 the clicks land on whole steps of 6",
       {"+", key::Click(330, 250), key::Click(400, 300)},
       {{kKindLine, 331, 251, 397, 299}}},
      {"a click ends an erase line as E",
       {"E", key::Click(330, 239)},
       {{kKindEraseLine, 319, 239, 330, 239}}},
      {"a click ends a line begun with L",
       {"L", key::Click(330, 239), key::Click(300, 200)},
       {{kKindLine, 319, 239, 330, 239}}},
      {"the right button cancels the line",
       {"L", key::RightClick(330, 239), key::Click(340, 239)},
       {}},
      {"a press on the status strip does nothing, the move holds to the area",
       {key::Click(330, 475), "L", key::MoveTo(330, 300), "L"},
       {{kKindLine, 330, 469, 330, 300}}},
      {"the wheel is + and -",
       {key::WheelUp, key::WheelUp, key::WheelDown, "L6L"},
       {{kKindLine, 319, 239, 325, 239}}},
  };
  for (const Case& c : cases) {
    Scenario s(c.keys);
    s.RunEditor();
    ASSERT_TRUE(s.script_ended) << c.name;
    const PlanStore& plan = s.program().plan;
    ASSERT_EQ(plan.next_slot, static_cast<int>(c.want.size()) + 1) << c.name;
    for (size_t i = 0; i < c.want.size(); ++i) {
      const ElementRecord& r = plan.records[i + 1];
      EXPECT_EQ(r.kind, c.want[i].kind) << c.name;
      EXPECT_EQ(r.x1, c.want[i].x1) << c.name;
      EXPECT_EQ(r.y1, c.want[i].y1) << c.name;
      EXPECT_EQ(r.x2, c.want[i].x2) << c.name;
      EXPECT_EQ(r.y2, c.want[i].y2) << c.name;
    }
    EXPECT_EQ(plan.records[plan.next_slot].kind, kKindEndMarker) << c.name;
  }
}

// Mouse and keys agree: the pointer takes the cursor where the pad would have, and the
// screen (the line's read-out, the mark, the speed pane) is the same to the pixel.
TEST(EditorLoop, ThePointerLeavesTheScreenAsTheKeysDo) {
  struct Case {
    const char* name;
    std::initializer_list<ScriptItem> mouse, keys;
  };
  const Case cases[] = {
      {"a line under way",
       {"+L", key::MoveTo(400, 300)},
       {"+L", std::string(13, '6'), std::string(10, '2')}},
      {"a line drawn and the wheel",
       {key::WheelUp, key::Click(200, 100), key::Click(260, 100), key::WheelDown},
       {"+", std::string(20, '4'), std::string(23, '8'), "L", std::string(10, '6'), "L-"}},
  };
  for (const Case& c : cases) {
    Scenario mouse(c.mouse);
    mouse.RunEditor();
    Scenario keys(c.keys);
    keys.RunEditor();
    EXPECT_EQ(mouse.program().cursor.x, keys.program().cursor.x) << c.name;
    EXPECT_EQ(mouse.program().cursor.y, keys.program().cursor.y) << c.name;
    EXPECT_TRUE(mouse.program().pc.framebuffer == keys.program().pc.framebuffer) << c.name;
  }
}

TEST(EditorLoop, LineIsDrawnAndCursorShownAgain) {
  // Draw a short line, then move the cursor well away from it.
  Scenario s({"L666L", std::string(10, '2')});
  s.RunEditor();
  for (int x = 319; x <= 322; ++x) EXPECT_EQ(s.Pixel(x, 239), 1) << x;
  EXPECT_FALSE(s.program().editor.line_anchor_set);
  // The mark sits at the cursor (322, 249), drawn once, its strokes toward the middle.
  EXPECT_EQ(s.Pixel(320, 249), 1);
  EXPECT_EQ(s.Pixel(322, 245), 1);
}

TEST(EditorLoop, QuitCodeEndsAtOnce) {
  Scenario s({"L6", key::Char(232), "L"});
  s.RunEditor();
  EXPECT_EQ(s.exit_code, 0);
  EXPECT_EQ(s.program().pc.display_mode, DisplayMode::Text);
  EXPECT_EQ(s.backend().keys_left(), 1u);
}

TEST(EditorLoop, EveryKeyCodeIsSafe) {
  // Every ordinary and special code but the quit code, twice in different orders.
  Scenario s({});
  for (int round = 0; round < 2; ++round) {
    for (int i = 0; i < 256; ++i) {
      const int code = round == 0 ? i : 255 - i;
      if (code == 232) continue;
      s.backend().append(
          {key::Char(static_cast<uint8_t>(code)), key::Special(static_cast<uint8_t>(code))});
    }
  }
  // The codes open prompts and file screens on the way; Esc leaves whichever is still
  // up at the end (a code 0 there takes the key after it as its scan code).
  s.backend().append({key::Esc, key::Esc, key::Esc, key::Char(232)});
  s.RunEditor();
  EXPECT_EQ(s.exit_code, 0);
  const PlanStore& plan = s.program().plan;
  EXPECT_GE(plan.next_slot, 1);
  EXPECT_LE(plan.next_slot, 700);
}

TEST(EditorLoop, LimitMessagesForTheLineThatFillsTheStore) {
  const std::string lines(2 * 700, 'L');
  struct Case {
    const char* name;
    int answers;
  };
  for (const Case& c : {Case{"first box", 0}, Case{"second box", 1}, Case{"both answered", 2}}) {
    Scenario s({lines});
    for (int i = 0; i < c.answers; ++i) s.backend().append({"x"});
    s.RunEditor();
    ASSERT_TRUE(s.script_ended) << c.name;
    const Program& p = s.program();
    EXPECT_EQ(p.plan.next_slot, 700) << c.name;
    if (c.answers == 0) {
      EXPECT_EQ(p.pc.display_mode, DisplayMode::Text) << c.name;
      const std::string first = " This Plan will exceed 700 Elements ... hit a key ";
      EXPECT_EQ(s.Text(11, 6, first.size()), first) << c.name;
      EXPECT_EQ(s.Char(10, 5), 201) << c.name;
    } else if (c.answers == 1) {
      const std::string second = " Save the Plan, See Manual about editing ... hit a key ";
      EXPECT_EQ(s.Text(11, 6, second.size()), second) << c.name;
    } else {
      EXPECT_EQ(p.pc.display_mode, DisplayMode::Graphics) << c.name;
      EXPECT_EQ(p.plan.end_marker_index, 701) << "the plan was redrawn";
    }
  }
}

// A command without its screen yet ends as every tool ends: the plan drawn again on a
// cleared area, with no prompt left over it and nothing blanked.
TEST(EditorLoop, CommandsWithoutTheirScreenYetRedrawThePlan) {
  struct Case {
    const char* name;
    std::initializer_list<ScriptItem> keys;
  };
  const Case cases[] = {
      {"edit, E", {"L+666L", key::CtrlF10, "e"}},
      {"edit, Enter, saved under a typed name",
       {"L+666L", key::CtrlF10, key::Enter, "PLAN", key::Enter}},
  };
  for (const Case& c : cases) {
    Scenario s(c.keys);
    s.RunEditor();
    ASSERT_TRUE(s.script_ended) << c.name;
    int prompt_ink = 0;
    for (int y = 0; y < 470; ++y) {
      for (int x = 0; x < 640; ++x) prompt_ink += s.Pixel(x, y) == 12;
    }
    EXPECT_EQ(prompt_ink, 0) << c.name << ": the prompt is gone";
    EXPECT_EQ(s.Pixel(325, 239), 1) << c.name << ": the line is drawn";
  }
}

}  // namespace
}  // namespace rw
