// The figure picker: which cell a point is in, the sheet it shows, the keys that move its
// cursor, Enter on an empty cell or outside the grid, and Esc; what it saves comes back.
#include "figures/picker.h"

#include <gtest/gtest.h>

#include <array>
#include <initializer_list>
#include <vector>

#include "drawing/figure_catalogue.h"
#include "drawing/line_types.h"
#include "platform/console/keys.h"
#include "tests/support/drawing_screen.h"

namespace rw {
namespace {

constexpr int kHighlight = 13;

// From the start in the empty last cell: three rows up and two columns left is the Chair.
constexpr const char* kToChair = "88844";

TEST(FigurePicker, CellHoldsItsRightAndBottomEdgesOnly) {
  struct Case {
    int x, y, cell;
  };
  const Case cases[] = {
      {120, 50, 0},   {121, 50, 1},   {50, 120, 0},   {50, 121, 6},   {21, 21, 0},
      {20, 50, -1},   {50, 20, -1},   {620, 420, 23}, {621, 420, -1}, {620, 421, -1},
      {570, 345, 23}, {319, 234, 14}, {0, 0, -1},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(PickerCellAt(c.x, c.y), c.cell) << "(" << c.x << ", " << c.y << ")";
  }
}

// The palette colours the screen shows: colour 0 shows as the background, so the TV's
// knobs look the same filled with white (colour 15, as the screen opens) or with colour 0
// (the fill the beds leave behind for the second sheet).
std::vector<uint8_t> Shown(const Pc& pc) {
  std::vector<uint8_t> out;
  for (const uint8_t c : pc.framebuffer) out.push_back(c == 0 ? kDrawingBackground : c);
  return out;
}

// Pixels of a colour inside a cell, its outline left out.
int InkInCell(const DrawingScreen& s, int k, int colour) {
  const PickerCellBox c = PickerCell(k);
  int n = 0;
  for (int y = c.top + 1; y < c.bottom; ++y) {
    for (int x = c.left + 1; x < c.right; ++x) n += s.Pixel(x, y) == colour;
  }
  return n;
}

TEST(FigurePicker, SheetShowsTheGridTheFiguresAndTheHighlight) {
  DrawingScreen s;
  Program& p = s.p;
  EXPECT_THROW(FigurePicker(p), ScriptEnded);
  for (int x = 20; x <= 620; x += 100) {
    EXPECT_EQ(s.Pixel(x, 250), kDrawingColour) << "column edge at " << x;
  }
  for (int y = 20; y <= 420; y += 100) {
    EXPECT_EQ(s.Pixel(250, y), kDrawingColour) << "row edge at " << y;
  }
  for (int k = 0; k < kPickerCells; ++k) {
    if (k < kFigureCount) {
      EXPECT_GT(InkInCell(s, k, kDrawingColour), 0) << FigureName(k);
    } else {
      EXPECT_EQ(InkInCell(s, k, kDrawingColour), 0) << "empty cell " << k;
    }
  }
  EXPECT_EQ(s.Pixel(522, 370), kHighlight) << "highlight of the last cell";
  EXPECT_EQ(s.Pixel(570, 418), kHighlight);
  EXPECT_EQ(InkInCell(s, 22, kHighlight), 0);
  EXPECT_GT(s.Ink({0, 430, 639, 469}), 0) << "the prompt under the grid";
  EXPECT_EQ(p.cursor.speed, kPickerCellSize);
}

TEST(FigurePicker, SamplesAreFullSizeWhateverThePlansScale) {
  DrawingScreen at_one;
  EXPECT_THROW(FigurePicker(at_one.p), ScriptEnded);
  DrawingScreen at_two;
  ClearPlan(at_two.p.plan, 2);
  EXPECT_THROW(FigurePicker(at_two.p), ScriptEnded);
  EXPECT_EQ(at_two.Region(kDrawingArea), at_one.Region(kDrawingArea));
}

// Enter in the empty cell where the cursor starts builds the same sheet again.
TEST(FigurePicker, EnterAtOnceBuildsThePickerAgain) {
  DrawingScreen s({key::Enter, kToChair, key::Enter});
  std::vector<std::vector<uint8_t>> shown;
  s.backend.on_wait([&](const Pc& pc, size_t n) {
    if (n == 0 || n == 1) shown.push_back(Shown(pc));
  });
  Program& p = s.p;
  p.cursor = {300, 200, 11};
  FigurePicker(p);
  ASSERT_EQ(shown.size(), 2u);
  for (size_t i = 0; i < shown[0].size(); ++i) {
    if (shown[1][i] != shown[0][i]) {
      ADD_FAILURE() << "first difference at (" << i % kScreenWidth << ", " << i / kScreenWidth
                    << "): " << int{shown[1][i]} << " instead of " << int{shown[0][i]};
      break;
    }
  }
  EXPECT_EQ(p.editor.figure_index, 3);
  EXPECT_TRUE(p.editor.figure_chosen);
  EXPECT_EQ(p.cursor.x, 300);
  EXPECT_EQ(p.cursor.y, 200);
  EXPECT_EQ(p.cursor.speed, 11);
  EXPECT_EQ(p.gfx.write_mode, kCopyPut);
  EXPECT_EQ(GetColor(p.gfx), kDrawingColour);
  EXPECT_EQ(s.Ink(kDrawingArea), 0) << "the caller redraws the plan";
}

TEST(FigurePicker, KeysPointAtAFigure) {
  struct Case {
    const char* name;
    std::initializer_list<ScriptItem> keys;
    int index;  // chosen afterwards; the one before was 9
  };
  const Case cases[] = {
      {"number pad", {kToChair, key::Enter}, 3},
      {"arrows step a cell", {key::Up, key::Up, key::Up, key::Left, key::Left, key::Enter}, 3},
      {"capitals of the arrow codes", {"hhhKK", key::Enter}, 3},
      {"5 centres", {"5", key::Enter}, 14},
      {"below the grid keeps the last choice", {"2", key::Enter}, 9},
      {"home and the speed keys are ignored", {key::Home, "+-", kToChair, key::Enter}, 3},
      {"after an empty cell", {key::Enter, "4", key::Enter}, 22},
      {"Shift and the arrows step a cell",
       {key::ShiftUp, key::ShiftUp, key::ShiftUp, key::ShiftLeft, key::ShiftLeft, key::Enter},
       3},
      // A click takes the cell under the pointer itself, not the nearest step of 101.
      {"a click on a cell", {key::MoveTo(600, 400), key::Click(321, 21)}, 3},
      {"a click on a cell's left edge is the cell before", {key::Click(320, 70)}, 2},
      {"a click below the grid keeps the last choice", {key::Click(300, 450)}, 9},
      // The strip's click leaves the cursor at the area's edge: (370, 469), from which
      // the keys come to (168, 166), in cell 7.
      {"a click on the status strip does nothing", {key::Click(370, 475), kToChair, key::Enter}, 7},
      {"a click on an empty cell", {key::Click(470, 370)}, 22},
  };
  for (const Case& c : cases) {
    DrawingScreen s;
    s.backend.append(c.keys);
    if (c.index == 22) s.backend.append({key::Esc});  // 22 is empty: the sheet waits again
    s.p.editor.figure_index = 9;
    FigurePicker(s.p);
    EXPECT_EQ(s.p.editor.figure_index, c.index) << c.name;
    EXPECT_EQ(s.p.editor.figure_rotation, 1) << c.name;
    EXPECT_EQ(s.backend.keys_left(), 0u) << c.name;
  }
}

TEST(FigurePicker, EscPutsBackCursorSpeedAndScale) {
  struct Case {
    const char* name;
    std::initializer_list<ScriptItem> keys;
  };
  const Case cases[] = {
      {"at once", {key::Esc}},
      {"after moves", {"44", key::Down, key::Esc}},
      {"after an empty cell", {key::Enter, "8", key::Esc}},
  };
  for (const Case& c : cases) {
    DrawingScreen s;
    Program& p = s.p;
    s.backend.append(c.keys);
    ClearPlan(p.plan, 3);
    p.cursor = {100, 200, 11};
    p.editor.figure_index = 7;
    FigurePicker(p);
    EXPECT_FALSE(p.editor.figure_chosen) << c.name;
    EXPECT_EQ(p.cursor.x, 100) << c.name;
    EXPECT_EQ(p.cursor.y, 200) << c.name;
    EXPECT_EQ(p.cursor.speed, 11) << c.name;
    EXPECT_EQ(HeaderScaleCode(p.plan), 3) << c.name;
    EXPECT_EQ(GetColor(p.gfx), kDrawingColour) << c.name;
    EXPECT_EQ(p.gfx.write_mode, kCopyPut) << c.name;
    EXPECT_NE(p.editor.figure_index, 3) << c.name;
  }
}

TEST(FigurePicker, SpaceCyclesTheLineType) {
  DrawingScreen s({" ", kToChair, key::Enter});
  FigurePicker(s.p);
  EXPECT_EQ(s.p.current_line_type, kLineSolidThick);
  EXPECT_EQ(s.p.editor.figure_index, 3);
}

}  // namespace
}  // namespace rw
