// The window stack: frames, titles, the active window, and closing that restores the
// screen, active window, attribute and cursor exactly.
#include "textui/windows.h"

#include <gtest/gtest.h>

#include "platform/backends/headless_backend.h"
#include "platform/disk/dos.h"

namespace rw {
namespace {

// GoogleTest builds a new fixture for each test, so no window or cell carries over from one to the
// next. The back-end gets no key script, since nothing here reads a key.
struct ConsoleFixture : ::testing::Test {
  ConsoleFixture() {
    pc.backend = &backend;
    con.pc = &pc;
    InitWindows(ws, con);
  }
  uint8_t Char(int col, int row) const { return pc.cells[(row - 1) * 160 + (col - 1) * 2]; }
  uint8_t Attr(int col, int row) const { return pc.cells[(row - 1) * 160 + (col - 1) * 2 + 1]; }

  HeadlessBackend backend;
  Pc pc;
  TextConsole con;
  WindowStack ws;
};

using Windows = ConsoleFixture;

TEST_F(Windows, OpenMakesClearedInteriorActiveAndCentresTitle) {
  // The frame takes the edge cells, so the rectangle (10, 5)-(40, 9) leaves columns 11 to 39 and
  // rows 6 to 8, and the cursor counts from that inner corner.
  OpenWindow(ws, 10, 5, 40, 9, 4, 7, "Seven!!");
  EXPECT_EQ(con.win_x1, 11);
  EXPECT_EQ(con.win_y1, 6);
  EXPECT_EQ(con.win_x2, 39);
  EXPECT_EQ(con.win_y2, 8);
  EXPECT_EQ(WhereX(con), 1);
  EXPECT_EQ(WhereY(con), 1);
  EXPECT_EQ(con.text_attr, 4 + 16 * 7);
  for (int row = 6; row <= 8; ++row) {
    for (int col = 11; col <= 39; ++col) {
      ASSERT_EQ(Char(col, row), ' ') << col << "," << row;
      ASSERT_EQ(Attr(col, row), 4 + 16 * 7) << col << "," << row;
    }
  }
  EXPECT_EQ(Char(10, 5), 201);
  EXPECT_EQ(Char(40, 5), 187);
  EXPECT_EQ(Char(10, 9), 200);
  EXPECT_EQ(Char(40, 9), 188);
  EXPECT_EQ(Char(10, 7), 186);
  EXPECT_EQ(Char(40, 7), 186);
  // The title begins at 10 + 24 / 2 = 22 and its seven characters end at 28, so the line goes on
  // in columns 21 and 29.
  EXPECT_EQ(Char(21, 5), 205);
  EXPECT_EQ(Char(22, 5), 'S') << "title starts at 10 + (30 - 7 + 1) div 2";
  EXPECT_EQ(Char(28, 5), '!');
  EXPECT_EQ(Char(29, 5), 205);
}

TEST_F(Windows, EmptyTitleKeepsTopLineWhole) {
  OpenWindow(ws, 1, 1, 20, 3, 1, 7, "");
  EXPECT_EQ(Char(1, 1), 201);
  for (int col = 2; col <= 19; ++col) EXPECT_EQ(Char(col, 1), 205) << col;
  EXPECT_EQ(Char(20, 1), 187);
}

TEST_F(Windows, EachCloseRestoresWhatItsOpenFound) {
  struct Snapshot {
    std::array<uint8_t, kCellBytes> cells;
    int x1, y1, x2, y2, cx, cy;
    uint8_t attr;
    bool operator==(const Snapshot&) const = default;
  };
  auto snap = [&] {
    return Snapshot{pc.cells,   con.win_x1,  con.win_y1,  con.win_x2,
                    con.win_y2, WhereX(con), WhereY(con), con.text_attr};
  };
  // 0x1E is an attribute none of the windows uses (they get 113 to 115), so a close that failed to
  // restore it would show.
  con.text_attr = 0x1E;
  GotoXY(con, 5, 7);
  Write(con, "base text");
  std::vector<Snapshot> before;
  // The rectangles overlap, so a close has to bring back cells of the window beneath as well as
  // the base text.
  const int corners[3][4] = {{5, 3, 60, 12}, {10, 6, 30, 20}, {2, 2, 79, 24}};
  for (int i = 0; i < 3; ++i) {
    // From the second window on, the snapshot is taken after the cursor has moved, so the position
    // to restore differs from the 1, 1 of a fresh window.
    before.push_back(snap());
    OpenWindow(ws, corners[i][0], corners[i][1], corners[i][2], corners[i][3], i + 1, 7, "T");
    GotoXY(con, 3, 2);
    Write(con, "inside");
  }
  EXPECT_EQ(OpenWindowCount(ws), 3);
  for (int i = 2; i >= 0; --i) {
    CloseWindow(ws);
    EXPECT_TRUE(snap() == before[i]) << "after closing window " << i + 1;
  }
  EXPECT_EQ(con.win_x1, 1) << "the base window's full rectangle is active again";
  EXPECT_EQ(con.win_x2, 80);
}

TEST_F(Windows, CloseOnEmptyStackAndTenCloses) {
  const auto cells = pc.cells;
  CloseWindow(ws);
  EXPECT_EQ(pc.cells, cells);
  OpenWindow(ws, 5, 5, 20, 10, 1, 7, "");
  OpenWindow(ws, 8, 8, 30, 12, 1, 7, "");
  CloseAllWindows(ws);
  EXPECT_EQ(OpenWindowCount(ws), 0);
  EXPECT_EQ(pc.cells, cells);
}

TEST_F(Windows, TenthWindowEndsTheProgramWithZero) {
  // Nine windows fit; the tenth open throws ProgramExit, and FAIL is reached only when it returns.
  for (int i = 0; i < 9; ++i) OpenWindow(ws, 1 + i, 1 + i, 20 + i, 10 + i, 1, 7, "");
  try {
    OpenWindow(ws, 30, 10, 40, 14, 1, 7, "");
    FAIL() << "the tenth window must end the program";
  } catch (const ProgramExit& e) {
    EXPECT_EQ(e.code, 0);
  }
}

}  // namespace
}  // namespace rw
