// The dimension tool run from the editor: the size test, its narrower key set, Num Lock
// left alone, Esc in each step, and what becomes of a measured line begun before it.
#include "editor/dimensions.h"

#include <gtest/gtest.h>

#include <string>

#include "drawing/screen_layout.h"
#include "tests/support/tool_scenario.h"

namespace rw {
namespace {

// The editor starts with the cursor at (319, 239) and speed 0; "+" makes a step 6 pixels.
TEST(DimensionTool, WhatItStoresAndWhatItLeaves) {
  // The read-out shows afterwards only while a measured line is under way.
  const ToolCase cases[] = {
      {"24 pixels across: two feet, stored",
       {"+", key::AltD, key::Enter, "6666", key::Enter},
       {{kKindDimension, 319, 239, 343, 239}},
       false},
      {"24 down: stored",
       {"+", key::AltD, key::Enter, "222266", key::Enter},
       {{kKindDimension, 319, 239, 331, 263}},
       false},
      {"23 across and 23 down: refused",
       {"+", key::AltD, key::Enter, "666", key::Right, key::Right, key::Right, key::Right,
        key::Right, "222", key::Down, key::Down, key::Down, key::Down, key::Down, key::Enter},
       {},
       false},
      {"end left of and above the start",
       {"+", key::AltD, key::Enter, "4444", "8", key::Enter},
       {{kKindDimension, 319, 239, 295, 233}},
       false},
      {"no diagonals, 5, Space, Home or page keys; capital H is Up",
       {key::AltD, "13579 GIOQ", key::Home, key::PgUp, key::End, key::PgDn, "Hh", key::Enter, "+",
        "6666", key::Enter},
       {{kKindDimension, 319, 238, 343, 238}},
       false},
      {"Num Lock left off: the pad gives its arrows",
       {"+", key::AltD, key::NumLock, "x", key::Pad6, key::Enter, "6666", key::Enter},
       {{kKindDimension, 320, 239, 344, 239}},
       false},
      {"the current line type is stored",
       {" ", "+", key::AltD, key::Enter, "6666", key::Enter},
       {{kKindDimension, 319, 239, 343, 239, 1}},
       false},
      {"Esc in the first step: a measured line goes on",
       {"L66", key::AltD, "66", key::Esc, "L"},
       {{kKindLine, 319, 239, 323, 239}},
       false},
      {"Esc in the first step keeps the anchor flag", {"L", key::AltD, key::Esc}, {}, true},
      {"Esc in the second step gives a measured line up",
       {"L", key::AltD, key::Enter, "66", key::Esc},
       {},
       false},
      {"a stored dimension gives a measured line up",
       {"L", "+", key::AltD, key::Enter, "6666", key::Enter},
       {{kKindDimension, 319, 239, 343, 239}},
       false},
      {"the mouse: a click at each end",
       {key::AltD, key::Click(100, 300), key::Click(300, 300)},
       {{kKindDimension, 100, 300, 300, 300}},
       false},
      {"Shift and the arrows step; Shift and the page keys, like the diagonals, do not",
       {"+", key::AltD, key::Enter, key::ShiftHome, key::ShiftPgDn, key::ShiftRight,
        key::ShiftRight, key::ShiftRight, key::ShiftRight, key::ShiftDown, key::Enter},
       {{kKindDimension, 319, 239, 343, 245}},
       false},
  };
  for (const ToolCase& c : cases) {
    RunToolCase(c, [&c](const Program& p) {
      EXPECT_EQ(p.editor.line_anchor_set, c.readout_showing) << c.name << ": the anchor flag";
    });
  }
}

TEST(DimensionTool, InstructionLinesOfEachStep) {
  // Start and end differ only in the second line.
  const char* const first = "Use the ARROW KEYS to Place the CURSOR";
  const char* const last = "Then Press <Enter>.";
  struct Case {
    size_t at_key;
    const char* second;
  };
  for (const Case& c : {Case{1, "where you want the Dimension to START."},
                        Case{2, "where you want the Dimension to END."}}) {
    Scenario s({key::AltD, key::Enter, key::Enter});
    std::vector<uint8_t> band;
    CaptureAtWait(s, c.at_key, kInstructionBand, band);
    s.RunEditor();
    EXPECT_EQ(band, InstructionsAlone(first, c.second, last)) << c.second;
  }
}

// The stored dimension is drawn by the redraw at the end of the tool: ticks at both ends.
TEST(DimensionTool, StoredDimensionIsDrawn) {
  Scenario s({"+", key::AltD, key::Enter, std::string(10, '6'), key::Enter, "2222"});
  s.RunEditor();
  for (int off = -5; off <= 5; ++off) {
    EXPECT_EQ(s.Pixel(319, 239 + off), kDrawingColour) << off;
    EXPECT_EQ(s.Pixel(379, 239 + off), kDrawingColour) << off;
  }
}

}  // namespace
}  // namespace rw
