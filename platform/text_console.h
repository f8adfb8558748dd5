// The 80 x 25 text console, the keyboard and the speaker. Cells live in Pc::cells; the
// console keeps the active window (1-based, inclusive screen corners), the text
// attribute and the two-step key reading. Writes outside the window or the screen are
// clipped, never out of bounds.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/pc.h"

namespace rw {

inline constexpr int kColourTextMode = 3;
inline constexpr int kMonoTextMode = 7;

struct TextConsole {
  Pc* pc = nullptr;

  // Active window, 1-based screen corners.
  int win_x1 = 1, win_y1 = 1, win_x2 = kTextColumns, win_y2 = kTextRows;
  // Current text attribute: foreground + 16 * background.
  uint8_t text_attr = 7;
  // The last text mode set (3 colour, 7 monochrome).
  int last_mode = kColourTextMode;

  // Scan code still to be returned by ReadKey after the 0 of a special key; -1 if none.
  int pending_scan = -1;
  // What a close request from the window types: the codes ReadKey returns for it,
  // in order (a 0 then a scan code gives a special key). Screens set what suits them.
  std::string close_keys = "\x1b";
  // Codes of the close request still to be returned.
  std::string pending_close;
};

// Window and cursor.
void Window(TextConsole& c, int x1, int y1, int x2, int y2);
void GotoXY(TextConsole& c, int x, int y);  // window-relative; outside the window: ignored
int WhereX(const TextConsole& c);
int WhereY(const TextConsole& c);
void ClrScr(TextConsole& c);
void ClrEol(TextConsole& c);
void TextColor(TextConsole& c, int colour);
void TextBackground(TextConsole& c, int colour);
void TextMode(TextConsole& c, int mode);
// Hardware cursor shape by start and end scan line: (32, 0) hidden, (6, 7) underline.
void SetCursorType(TextConsole& c, int start_line, int end_line);

// Writing at the cursor in the text attribute; past the window's right edge the text
// continues on the next row, and at the bottom the window scrolls up.
void Write(TextConsole& c, std::string_view s);
void Write(TextConsole& c, std::string_view s, int width);  // right-aligned in width
void Write(TextConsole& c, char ch);
void Write(TextConsole& c, long value, int width = 0);
void WriteReal(TextConsole& c, double value, int width, int decimals);
void WriteLn(TextConsole& c, std::string_view s = {});

// Cell memory as the screen kit addresses it: (row - 1) * 160 + (column - 1) * 2.
uint8_t* ScreenCells(TextConsole& c);

// Keyboard: a special key reads as 0 and then its scan code.
uint8_t ReadKey(TextConsole& c);
bool KeyPressed(TextConsole& c);
uint8_t& KeyboardFlags(TextConsole& c);

// Speaker.
void Sound(TextConsole& c, int hz);
void Delay(TextConsole& c, int ms);
void NoSound(TextConsole& c);

}  // namespace rw
