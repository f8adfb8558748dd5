// The rectangle, circle and area-deletion tools run from the editor: what each stores,
// what Esc in each step leaves, the keys that end or do not end a step, the line anchor
// they leave, their instruction lines, and an area deletion under a later line.
#include "editor/shape_tools.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

#include "drawing/screen_layout.h"
#include "tests/support/tool_scenario.h"

namespace rw {
namespace {

// The editor starts with the cursor at (319, 239) and speed 0: a digit moves one pixel.
TEST(ShapeTools, WhatEachStoresAndWhatEscLeaves) {
  const ToolCase cases[] = {
      {"R: corners in entry order",
       {key::AltR, key::Enter, "333", "R"},
       {{kKindRectangle, 319, 239, 322, 242}},
       false},
      {"f: framing, second corner above and left",
       {key::AltR, key::Enter, "777", "f"},
       {{kKindFraming, 319, 239, 316, 236}},
       false},
      {"Enter does not end the second step; Insert stores R",
       {key::AltR, key::Enter, "3", key::Enter, "3", key::Ins},
       {{kKindRectangle, 319, 239, 321, 241}},
       false},
      {"capitals act as arrows, lower case does not",
       {key::AltR, "Hh", key::Enter, "MPmp", "R"},
       {{kKindRectangle, 319, 238, 320, 239}},
       false},
      {"line type: current when stored, Space in the tool too",
       {" ", key::AltR, key::Enter, "3 ", "R"},
       {{kKindRectangle, 319, 239, 320, 240, 2}},
       false},
      {"rectangle, Esc in the first step", {key::AltR, "66", key::Esc}, {}, false},
      {"rectangle, Esc in the second step clears the read-out",
       {key::AltR, key::Enter, "33", key::Esc},
       {},
       false},
      {"a measured line goes on from the first corner",
       {"L66", key::AltR, key::Enter, "3", "R", "L"},
       {{kKindRectangle, 321, 239, 322, 240}, {kKindLine, 321, 239, 322, 240}},
       false},
      {"circle: centre, then radii to the cursor",
       {key::AltC, "66", key::Enter, "3332", key::Enter},
       {{kKindOval, 321, 239, 3, 4}},
       false},
      {"circle: Enter at once gives radii 0 and 0",
       {key::AltC, key::Enter, key::Enter},
       {{kKindOval, 319, 239, 0, 0}},
       false},
      {"circle, Esc in the first step", {key::AltC, "6", key::Esc}, {}, false},
      {"circle, Esc in the second step leaves the read-out",
       {key::AltC, key::Enter, "3", key::Esc},
       {},
       true},
      {"area deletion: corners ordered",
       {key::Del, "777", key::Enter},
       {{kKindAreaDeletion, 316, 236, 319, 239}},
       false},
      {"area deletion, Esc leaves the read-out", {key::Del, "3", key::Esc}, {}, true},
      // The mouse: the pointer carries the cursor, a click is Enter, the right button Esc;
      // Shift with the arrows steps by the speed.
      {"mouse: a click for the corner, R for the rectangle",
       {"+", key::AltR, key::Click(331, 251), key::MoveTo(400, 300), "R"},
       {{kKindRectangle, 331, 251, 397, 299}},
       false},
      {"mouse: a click in the second step is no R or F",
       {key::AltR, key::Click(300, 260), key::Click(350, 300), "f"},
       {{kKindFraming, 300, 260, 350, 300}},
       false},
      {"mouse: a press on the status strip does nothing",
       {key::AltR, key::Click(300, 475), key::MoveTo(200, 260), key::Enter, key::MoveTo(250, 300),
        "R"},
       {{kKindRectangle, 200, 260, 250, 300}},
       false},
      {"mouse: the right button leaves as Esc",
       {key::AltR, key::Click(300, 200), key::RightClick(350, 250)},
       {},
       false},
      {"mouse: an oval's centre and rim by clicks",
       {key::AltC, key::Click(200, 300), key::Click(260, 330)},
       {{kKindOval, 200, 300, 60, 30}},
       false},
      {"mouse: an area deletion from the cursor to a click",
       {key::Del, key::Click(400, 300)},
       {{kKindAreaDeletion, 319, 239, 400, 300}},
       false},
      {"Shift and the arrows and page keys",
       {"+", key::AltR, key::ShiftRight, key::ShiftPgDn, key::Enter, key::ShiftHome, key::ShiftUp,
        "R"},
       {{kKindRectangle, 331, 245, 325, 233}},
       false},
  };
  for (const ToolCase& c : cases) RunToolCase(c, [](const Program&) {});
}

// The outline, the read-out and the mark follow the pointer as they follow the keys: the
// screen is the same to the pixel, but for the corner marker, which each outline taken
// off nicks where it crossed (the keys draw many outlines on the way, the pointer one).
TEST(ShapeTools, TheOutlineFollowsThePointerAsTheKeys) {
  struct Case {
    const char* name;
    std::initializer_list<ScriptItem> mouse, keys;
    ViewPort marker{0, 0, -1, -1, true};
  };
  const auto without = [](const Pc& pc, const ViewPort& v) {
    auto pixels = pc.framebuffer;
    for (int y = v.y1; y <= v.y2; ++y) {
      for (int x = v.x1; x <= v.x2; ++x) pixels[y * kScreenWidth + x] = 0;
    }
    return pixels;
  };
  const Case cases[] = {
      {"rectangle",
       {"+", key::AltR, key::Click(331, 251), key::MoveTo(400, 300)},
       {"+", key::AltR, "33", key::Enter, std::string(11, '6'), std::string(8, '2')},
       {331, 251, 337, 257, true}},
      {"oval",
       {key::AltC, key::Click(200, 200), key::MoveTo(230, 215)},
       {key::AltC, std::string(119, '4'), std::string(39, '8'), key::Enter, std::string(30, '6'),
        std::string(15, '2')}},
  };
  for (const Case& c : cases) {
    Scenario mouse(c.mouse);
    mouse.RunEditor();
    Scenario keys(c.keys);
    keys.RunEditor();
    EXPECT_TRUE(without(mouse.program().pc, c.marker) == without(keys.program().pc, c.marker))
        << c.name;
  }
}

// While the second corner is dragged: the marker square stays at the first corner, the
// outline to the cursor is dotted, the one before it is gone, the read-out follows, and
// the line-type pane is back to the current type while the tool waits.
TEST(ShapeTools, RubberBandWhileDragging) {
  Scenario s({key::AltR, key::Enter, std::string(10, '7'), "R"});
  std::vector<uint8_t> pane_before, pane_dragging;
  int marker_bottom = 0, marker_right = 0, outline_edge = 0, previous_outline = 0, readout = 0;
  s.backend().on_wait([&](const Pc& pc, size_t delivered) {
    const auto px = [&pc](int x, int y) { return pc.framebuffer[y * kScreenWidth + x]; };
    if (delivered == 0) pane_before = RegionOf(pc, kLineTypePane);
    if (delivered != 12) return;  // the cursor has come to (309, 229)
    pane_dragging = RegionOf(pc, kLineTypePane);
    for (int x = 319; x <= 325; ++x) marker_bottom += px(x, 245) != 0;
    for (int y = 239; y <= 245; ++y) marker_right += px(325, y) != 0;
    for (int y = 229; y <= 239; ++y) outline_edge += px(319, y) != 0;
    for (int x = 312; x <= 318; ++x) previous_outline += px(x, 230) != 0;
    readout = InkIn(pc, kReadoutPane);
  });
  s.RunEditor();
  EXPECT_GT(marker_bottom, 0);
  EXPECT_LT(marker_bottom, 7) << "the marker is dotted";
  EXPECT_GT(marker_right, 0);
  EXPECT_GT(outline_edge, 0);
  EXPECT_LT(outline_edge, 11) << "the outline is dotted";
  EXPECT_EQ(previous_outline, 0);
  EXPECT_GT(readout, 0);
  EXPECT_EQ(pane_dragging, pane_before);
  ExpectStored(s.program().plan, {{kKindRectangle, 319, 239, 309, 229}}, "after R");
}

TEST(ShapeTools, InstructionLinesOfEachStep) {
  struct Case {
    const char* name;
    std::initializer_list<ScriptItem> keys;
    size_t at_key;  // the wait before this key
    std::array<const char*, 3> lines;
  };
  const Case cases[] = {
      {"rectangle, first corner",
       {key::AltR, key::Enter, "R"},
       1,
       {"Use the NUMBER PAD KEYS to Place the CURSOR", "at one Corner.", "Then Press <Enter>."}},
      {"rectangle, second corner",
       {key::AltR, key::Enter, "R"},
       2,
       {"Use the NUMBER PAD Keys and the RULERS to", "create the desired Rectangle.",
        "<R> = RECTANGLE, <F> shows FRAMING"}},
      {"circle, centre",
       {key::AltC, key::Enter, key::Enter},
       1,
       {"Use the NUMBER PAD KEYS to Place the CURSOR", "at the Center of the Circle or Oval.",
        "Then Press Enter>."}},
      {"circle, rim",
       {key::AltC, key::Enter, key::Enter},
       2,
       {"Move the Rim with the Cursor", "Then Press ENTER", ""}},
      {"area deletion",
       {key::Del, key::Enter},
       1,
       {"Use the NUMBER PAD KEYS to Place the DOTTED", "LINE around the Area to be DELETED.",
        "Then Press <Enter> ... Esc to EXIT"}},
  };
  for (const Case& c : cases) {
    Scenario s(c.keys);
    std::vector<uint8_t> band;
    CaptureAtWait(s, c.at_key, kInstructionBand, band);
    s.RunEditor();
    EXPECT_EQ(band, InstructionsAlone(c.lines[0], c.lines[1], c.lines[2])) << c.name;
  }
}

TEST(ShapeTools, InstructionsSettingOffDrawsNoText) {
  Scenario s({key::CtrlBackspace, key::AltR, key::Enter, "3R", key::AltC, key::Enter, "3",
              key::Enter, key::Del, "3", key::Enter, key::AltD, key::Enter, "2", key::Enter});
  int ink = 0;
  s.backend().on_wait([&](const Pc& pc, size_t) { ink += InkIn(pc, kInstructionBand); });
  s.RunEditor();
  ASSERT_TRUE(s.script_ended);
  EXPECT_EQ(ink, 0);
  EXPECT_EQ(s.program().plan.next_slot, 4) << "the tools ran: three elements, no dimension";
  EXPECT_FALSE(s.program().editor.instructions_on);
}

// An area deletion blanks only what was drawn before it: a line made afterwards across
// it stands whole after the next redraw.
TEST(ShapeTools, LineAfterAnAreaDeletionStandsWhole) {
  Scenario s({"4444L66666666L", key::Del, "3333", key::Enter, "88L4444444444L",
              std::string(10, '2'), key::AltR, key::Esc});
  s.RunEditor();
  ASSERT_TRUE(s.script_ended);
  const PlanStore& plan = s.program().plan;
  ASSERT_EQ(plan.next_slot, 4);
  EXPECT_EQ(plan.records[2].kind, kKindAreaDeletion);
  // The earlier line along row 239 is cut where the deletion lies (323 to 327 blank).
  EXPECT_EQ(s.Pixel(322, 239), kDrawingColour);
  EXPECT_EQ(s.Pixel(324, 239), 0);
  // The later line along row 241 runs whole from 317 to 327.
  for (int x = 317; x <= 327; ++x) EXPECT_EQ(s.Pixel(x, 241), kDrawingColour) << "x=" << x;
}

}  // namespace
}  // namespace rw
