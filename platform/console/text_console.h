// The 80 x 25 text console, the keyboard and the speaker. Cells live in Pc::cells; the
// console keeps the active window (1-based, inclusive screen corners), the text
// attribute and the two-step key reading. Writes outside the window or the screen are
// clipped, never out of bounds.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/backends/pc.h"
#include "platform/console/keys.h"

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
  std::string close_keys = std::string(1, static_cast<char>(key::Esc.code));
  // Codes of the close request still to be returned.
  std::string pending_close;
  // The pointer event ReadKeyOrPointer read last (or KeyPressed passed over).
  KeyEvent pointer{KeyEvent::Kind::Pointer, 0};
  // A key KeyPressed took from the back-end to see past pointer events; read next.
  std::optional<KeyEvent> taken_key;
  // Keyboard flags of a console that has no Pc, so KeyboardFlags always has a byte.
  uint8_t detached_keyboard_flags = kNumLockBit;
  // The farewell the program wrote as it ended, empty until then: the window closes
  // with the program, so this line (and nothing else) goes on to the terminal.
  std::string farewell;
};

// Window and cursor.
void Window(TextConsole& c, int x1, int y1, int x2, int y2);
void GotoXY(TextConsole& c, int x, int y);  // window-relative; outside the window: ignored
int WhereX(const TextConsole& c);
int WhereY(const TextConsole& c);
void ClrScr(TextConsole& c);
void ClrEol(TextConsole& c);
// Foreground 0 to 15; adding 128 sets the blink bit. The background is kept.
void TextColor(TextConsole& c, int colour);
// Background 0 to 7; the foreground and blink bit are kept.
void TextBackground(TextConsole& c, int colour);
// Sets the video mode (and last_mode), shows the text screen, makes the whole screen the
// window, sets attribute 7, clears it and restores the underline cursor.
void TextMode(TextConsole& c, int mode);
// Hardware cursor shape by start and end scan line: (32, 0) hidden, (6, 7) underline.
void SetCursorType(TextConsole& c, int start_line, int end_line);

// Writing at the cursor in the text attribute; past the window's right edge the text
// continues on the next row, and at the bottom the window scrolls up.
void Write(TextConsole& c, std::string_view s);
void Write(TextConsole& c, std::string_view s, int width);  // right-aligned in width
void Write(TextConsole& c, char ch);
void Write(TextConsole& c, char ch, int width);  // right-aligned in width
void Write(TextConsole& c, long value, int width = 0);
// An int would otherwise be ambiguous between the char and the long overloads. Like
// every integer, a uint8_t is written as a number: pass a char to write a glyph.
void Write(TextConsole& c, int value, int width = 0);
void WriteReal(TextConsole& c, double value, int width, int decimals);
void WriteLn(TextConsole& c, std::string_view s = {});
// Writes the program's last line at the cursor and keeps it as the farewell.
void WriteFarewell(TextConsole& c, std::string_view s);

// The texts Write makes of numbers, for the graphics panes that show the same: an
// integer right-aligned in width, and a real in fixed point with the given decimals
// (rounded half away from zero) right-aligned in width. Widths are capped at 255.
std::string FormatInteger(long value, int width = 0);
std::string FormatReal(double value, int width, int decimals);

// Cell memory as the screen kit addresses it: (row - 1) * 160 + (column - 1) * 2.
uint8_t* ScreenCells(TextConsole& c);
// The segment the cell memory sits at on the original machine: B000h when the video
// mode byte is 7 (monochrome), B800h otherwise. Both name the same cells here.
inline constexpr uint16_t kColourTextSegment = 0xB800;
inline constexpr uint16_t kMonoTextSegment = 0xB000;
uint16_t ScreenSegment(const TextConsole& c);

// Keyboard: a special key reads as 0 and then its scan code; a close request reads as
// close_keys. ReadKey presents the screen before it waits and passes over what the
// pointer does. Without a back-end there is no keyboard and ReadKey reads Esc.
uint8_t ReadKey(TextConsole& c);
// Reads as ReadKey does, but what the pointer does ends the wait too: then it is empty,
// and c.pointer holds the pointer event.
std::optional<uint8_t> ReadKeyOrPointer(TextConsole& c);
// True when a key is waiting; pointer events before it are passed over, since a screen
// that asks is looking for keys.
bool KeyPressed(TextConsole& c);
uint8_t& KeyboardFlags(TextConsole& c);

// Speaker. Writing character 7 sounds kBellHz for kBellMs.
inline constexpr int kBellHz = 800;
inline constexpr int kBellMs = 120;
void Sound(TextConsole& c, int hz);
void Delay(TextConsole& c, int ms);
void NoSound(TextConsole& c);

}  // namespace rw
