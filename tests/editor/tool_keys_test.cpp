// The cursor keys each kind of tool accepts, walked over every key, and the window's
// close button in each tool: once it ends the tool as Esc does, twice it asks to leave.
#include "editor/tool_keys.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>

#include "platform/console/keys.h"
#include "tests/support/scenario.h"

namespace rw {
namespace {

TEST(ToolKeys, EachToolsCursorKeys) {
  struct Case {
    ToolCursorKeys set;
    const char* name;
    std::string chars;       // the capitals share the scan codes of the arrow and page keys
    std::string scan_codes;  // Shift with an arrow or page key counts as the digit it moves as
  };
  const std::string shifted_arrows = {char(scan::ShiftUp), char(scan::ShiftDown),
                                      char(scan::ShiftLeft), char(scan::ShiftRight)};
  const std::string shifted_pages = {char(scan::ShiftHome), char(scan::ShiftPgUp),
                                     char(scan::ShiftEnd), char(scan::ShiftPgDn)};
  const Case cases[] = {
      {ToolCursorKeys::Shapes, "shapes", "123456789+- GHIKMOPQ",
       "GHIKMOPQ" + shifted_arrows + shifted_pages},
      {ToolCursorKeys::SquareFootage, "square footage", "123456789+- HKMP",
       "HKMP" + shifted_arrows + shifted_pages},
      {ToolCursorKeys::Dimension, "dimension", "2468+-HKMP", "HKMP" + shifted_arrows},
  };
  for (const Case& c : cases) {
    for (int code = 0; code < 256; ++code) {
      const auto u = static_cast<uint8_t>(code);
      const auto ch = static_cast<char>(code);
      EXPECT_EQ(IsToolCursorKey(c.set, CharKey(u)), c.chars.find(ch) != std::string::npos)
          << c.name << ", character " << code;
      EXPECT_EQ(IsToolCursorKey(c.set, ScanKey(u)), c.scan_codes.find(ch) != std::string::npos)
          << c.name << ", scan code " << code;
    }
    EXPECT_TRUE(IsToolCursorKey(c.set, kPointerMove))
        << c.name << ": every tool follows the pointer";
    EXPECT_FALSE(IsToolCursorKey(c.set, kPointerPress)) << c.name;
  }
}

// In every tool only the capitals H, K, M and P share the arrows' scan codes: the same
// letters in lower case move nothing, in each step of each tool.
TEST(ToolKeys, LowerCaseLettersAreNoArrowsInAnyTool) {
  struct Case {
    const char* name;
    std::initializer_list<ScriptItem> tool;  // the tool, up to its step
  };
  const Case cases[] = {
      {"rectangle, first corner", {key::AltR}},
      {"rectangle, second corner", {key::AltR, key::Enter}},
      {"dimension, start", {key::AltD}},
      {"square footage, first corner", {"["}},
      {"square footage, second corner", {"[", key::Enter}},
  };
  const auto cursor_after = [](const Case& c, const char* letters) {
    Scenario s({"++"});
    s.backend().append(c.tool);
    s.backend().append({letters});
    s.RunEditor();
    EXPECT_TRUE(s.script_ended) << c.name << ", " << letters << ": still in the tool";
    return std::pair<int, int>{s.program().cursor.x, s.program().cursor.y};
  };
  for (const Case& c : cases) {
    const auto start = cursor_after(c, "");
    for (const char* letter : {"h", "k", "m", "p"}) {
      EXPECT_EQ(cursor_after(c, letter), start) << c.name << ": " << letter << " moves nothing";
    }
    const auto up = cursor_after(c, "H"), left = cursor_after(c, "K");
    const auto right = cursor_after(c, "M"), down = cursor_after(c, "P");
    EXPECT_LT(up.second, start.second) << c.name << ": H is Up";
    EXPECT_LT(left.first, start.first) << c.name << ": K is Left";
    EXPECT_GT(right.first, start.first) << c.name << ": M is Right";
    EXPECT_GT(down.second, start.second) << c.name << ": P is Down";
  }
}

// Each tool is closed in each of its steps, at cursor speed 11, so that a close read as
// minus would slow the cursor. Closed once, the tool ends exactly as Esc ends it, back in
// the editor; closed twice, the editor's leave prompt is up, and X there ends the program.
TEST(ToolKeys, TheCloseButtonEndsEachToolAsEscAndThenAsksToLeave) {
  struct Case {
    const char* name;
    std::initializer_list<ScriptItem> keys;  // the tool, up to the close
  };
  const Case cases[] = {
      {"rectangle, first corner", {key::AltR, "3"}},
      {"rectangle or framing, second corner", {key::AltR, key::Enter, "3"}},
      {"oval, centre", {key::AltC, "3"}},
      {"oval, rim", {key::AltC, key::Enter, "3"}},
      {"area deletion", {key::Del, "3"}},
      {"dimension, start", {key::AltD, "6"}},
      {"dimension, end", {key::AltD, key::Enter, "6"}},
      {"square footage, first corner", {"[", "3"}},
      {"square footage, second corner", {"[", key::Enter, "3"}},
      {"figure picker", {key::AltF, "8"}},
      {"figure placement", {key::AltF, "88844", key::Enter, "6"}},
  };
  const auto run = [](const Case& c, std::initializer_list<ScriptItem> after) {
    auto s = std::make_unique<Scenario>(std::initializer_list<ScriptItem>{"++"});
    s->backend().append(c.keys);
    s->backend().append(after);
    s->RunEditor();
    return s;
  };
  for (const Case& c : cases) {
    const auto by_esc = run(c, {key::Esc});
    const auto closed = run(c, {key::Close});
    ASSERT_TRUE(closed->script_ended) << c.name;
    const Program& p = closed->program();
    const Program& want = by_esc->program();
    EXPECT_TRUE(p.editor.awaiting_command) << c.name << ": back in the editor";
    EXPECT_EQ(p.cursor.speed, 11) << c.name;
    EXPECT_EQ(p.cursor.x, want.cursor.x) << c.name;
    EXPECT_EQ(p.cursor.y, want.cursor.y) << c.name;
    EXPECT_EQ(p.plan.next_slot, 1) << c.name << ": nothing stored";
    EXPECT_EQ(p.editor.line_anchor_set, want.editor.line_anchor_set) << c.name;
    EXPECT_TRUE(p.pc.framebuffer == want.pc.framebuffer) << c.name << ": the screen as after Esc";

    const auto closed_twice = run(c, {key::Close, key::Close, "X"});
    EXPECT_EQ(closed_twice->exit_code, 0) << c.name << ": the second close asked to leave";
  }
}

}  // namespace
}  // namespace rw
