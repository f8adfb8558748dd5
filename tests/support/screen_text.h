// Reading the text screen in tests: the characters and attributes of cells by 1-based
// screen column and row, clipped to the screen so a wrong position reads as nothing.
#pragma once

#include <cstdint>
#include <string>

#include "platform/pc.h"

namespace rw::test {

// The characters of length cells from (column, row), stopping at the row's end.
inline std::string ScreenText(const Pc& pc, int column, int row, int length) {
  std::string text;
  if (row < 1 || row > kTextRows || column < 1) return text;
  for (int x = column; x < column + length && x <= kTextColumns; ++x) {
    text += static_cast<char>(pc.cells[(row - 1) * kTextColumns * 2 + (x - 1) * 2]);
  }
  return text;
}

// A whole screen row of 80 characters.
inline std::string ScreenRow(const Pc& pc, int row) { return ScreenText(pc, 1, row, kTextColumns); }

// The attribute byte of one cell; 0 off the screen.
inline uint8_t ScreenAttr(const Pc& pc, int column, int row) {
  if (row < 1 || row > kTextRows || column < 1 || column > kTextColumns) return 0;
  return pc.cells[(row - 1) * kTextColumns * 2 + (column - 1) * 2 + 1];
}

}  // namespace rw::test
