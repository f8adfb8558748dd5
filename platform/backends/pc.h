// The PC's memory and hardware state that the core writes and the back-end shows:
// the graphics framebuffer, the text screen's cells, the cursor, the keyboard flags.
// The platform owns it; a Backend only reads it to present and updates the keyboard flags.
#pragma once

#include <array>
#include <cstdint>

namespace rw {

class Backend;

inline constexpr int kScreenWidth = 640;
inline constexpr int kScreenHeight = 480;
inline constexpr int kTextColumns = 80;
inline constexpr int kTextRows = 25;
inline constexpr int kCellBytes = kTextColumns * kTextRows * 2;

// Where the text screen stands in the 640 x 480 picture: cells of 8 x 16 pixels, the 400
// rows of them in the middle, with 40 rows above and below.
inline constexpr int kTextCellWidth = 8;
inline constexpr int kTextCellHeight = 16;
inline constexpr int kTextPictureTop = (kScreenHeight - kTextRows * kTextCellHeight) / 2;

// A cell of the text screen, 1-based; column 0 for a point outside the text screen.
struct TextCell {
  int column = 0, row = 0;
  friend bool operator==(const TextCell&, const TextCell&) = default;
};

// The cell under a point of the picture.
constexpr TextCell TextCellAt(int x, int y) {
  const int top = kTextPictureTop;
  if (x < 0 || x >= kTextColumns * kTextCellWidth || y < top ||
      y >= top + kTextRows * kTextCellHeight) {
    return {};
  }
  return {x / kTextCellWidth + 1, (y - top) / kTextCellHeight + 1};
}

// Bit of the BIOS keyboard-flags byte that says Num Lock is on.
inline constexpr uint8_t kNumLockBit = 0x20;

enum class DisplayMode : uint8_t { Text, Graphics };

struct Pc {
  Backend* backend = nullptr;

  DisplayMode display_mode = DisplayMode::Text;

  // Graphics screen: one colour index (0 to 15) per pixel, row by row from the top.
  std::array<uint8_t, kScreenWidth * kScreenHeight> framebuffer{};
  // Which of the 16 palette colours index 0 shows (SetBkColor).
  uint8_t background_colour = 0;

  // Text screen: character byte then attribute byte per cell, 160 bytes a row.
  std::array<uint8_t, kCellBytes> cells{};
  // BIOS video mode byte: 3 colour text, 7 monochrome.
  uint8_t video_mode = 3;
  // Hardware cursor, 1-based screen column and row, and its shape by scan lines;
  // a start line with bit 5 set hides it.
  uint8_t cursor_column = 1;
  uint8_t cursor_row = 1;
  uint8_t cursor_start = 6;
  uint8_t cursor_end = 7;

  // BIOS keyboard-flags byte; only kNumLockBit is used.
  uint8_t keyboard_flags = kNumLockBit;
};

}  // namespace rw
