// Reading the text screen in tests: the characters and attributes of cells by 1-based
// screen column and row, clipped to the screen so a wrong position reads as nothing.
// They read the live screen of a Pc or a copy of its cells taken at a wait.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "platform/backends/pc.h"

namespace rw::test {

using Cells = std::array<uint8_t, kCellBytes>;

// The characters of length cells from (column, row), stopping at the row's end.
inline std::string ScreenText(const Cells& cells, int column, int row, int length) {
  std::string text;
  if (row < 1 || row > kTextRows || column < 1) return text;
  for (int x = column; x < column + length && x <= kTextColumns; ++x) {
    text += static_cast<char>(cells[(row - 1) * kTextColumns * 2 + (x - 1) * 2]);
  }
  return text;
}
inline std::string ScreenText(const Pc& pc, int column, int row, int length) {
  return ScreenText(pc.cells, column, row, length);
}

// A whole screen row of 80 characters.
inline std::string ScreenRow(const Cells& cells, int row) {
  return ScreenText(cells, 1, row, kTextColumns);
}
inline std::string ScreenRow(const Pc& pc, int row) { return ScreenRow(pc.cells, row); }

// The attribute byte of one cell; 0 off the screen.
inline uint8_t ScreenAttr(const Cells& cells, int column, int row) {
  if (row < 1 || row > kTextRows || column < 1 || column > kTextColumns) return 0;
  return cells[(row - 1) * kTextColumns * 2 + (column - 1) * 2 + 1];
}
inline uint8_t ScreenAttr(const Pc& pc, int column, int row) {
  return ScreenAttr(pc.cells, column, row);
}

// True when `text` stands anywhere on row `row`.
inline bool RowHas(const Cells& cells, int row, const std::string& text) {
  return ScreenRow(cells, row).find(text) != std::string::npos;
}

// True when `text` stands anywhere on the screen.
inline bool ScreenHas(const Cells& cells, const std::string& text) {
  for (int row = 1; row <= kTextRows; ++row) {
    if (RowHas(cells, row, text)) return true;
  }
  return false;
}

}  // namespace rw::test
