// Framed text windows: a stack of windows that pop up over the text screen and vanish
// without a trace. Opening saves the cells under the frame and makes the interior the
// console's active window; closing puts the cells back and returns the console to the
// window, attribute and cursor position that were in force before.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "platform/console/text_console.h"

namespace rw {

struct WindowRecord {
  std::vector<uint8_t> saved_area;  // covered cells, frame included, row by row
  uint8_t in_use = 0;
  uint8_t cursor_column = 1, cursor_row = 1;  // where the cursor was when one opened on top
  uint8_t x1 = 1, y1 = 1, x2 = kTextColumns, y2 = kTextRows;
  uint8_t text_attr = 7;  // the attribute in force when one opened on top
};

inline constexpr int kWindowSlots = 10;

struct WindowStack {
  TextConsole* con = nullptr;
  std::array<WindowRecord, kWindowSlots> slots;  // slot 0 is the base window
  WindowRecord work;
};

// Writes a text at column x, row y of the console's window.
void WriteAt(TextConsole& con, int x, int y, std::string_view s);
// Writes the lines from the cursor, every line but the last with a line end: the last
// can stand on the window's bottom row, where a line end would scroll the window.
void WriteLines(TextConsole& con, std::span<const char* const> lines);

void InitWindows(WindowStack& ws, TextConsole& con);
void OpenWindow(WindowStack& ws, int x1, int y1, int x2, int y2, int foreground, int background,
                std::string_view title);
void CloseWindow(WindowStack& ws);
void CloseAllWindows(WindowStack& ws);
void DrawDoubleFrame(WindowStack& ws, int x1, int y1, int x2, int y2);
// Number of windows open above the base window.
int OpenWindowCount(const WindowStack& ws);

}  // namespace rw
