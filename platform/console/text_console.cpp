// The text console over Pc::cells: window-relative cursor addressing, writing with
// wrapping and scrolling inside the window, number formatting as the program's texts
// need it, two-step key reading and the speaker. Showing the cells is the back-end's
// business; this file only keeps them.
#include "platform/console/text_console.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "platform/backends/backend.h"
#include "platform/console/keys.h"

namespace rw {

namespace {

// Caps the padding, not the text: a string longer than this still goes out whole.
constexpr int kMaxFieldWidth = 255;
// FormatReal prints 25 digits beyond the decimals it is asked for, so its longest expansion has
// 55.
constexpr int kMaxDecimals = 30;

struct Rect {
  int x1, y1, x2, y2;
};

// Corners are inclusive, so a window of a single cell passes. Ordered corners carry the upper
// limit on x2 and y2 over to x1 and y1.
bool ValidWindow(int x1, int y1, int x2, int y2) {
  return x1 >= 1 && y1 >= 1 && x1 <= x2 && y1 <= y2 && x2 <= kTextColumns && y2 <= kTextRows;
}

// The window as the console fields give it, or the whole screen if they were set to
// something that does not fit.
Rect ActiveWindow(const TextConsole& c) {
  // The fields are public and can be set without going through Window, so they are checked on each
  // use; Cell relies on this, having no range check of its own.
  if (ValidWindow(c.win_x1, c.win_y1, c.win_x2, c.win_y2)) {
    return {c.win_x1, c.win_y1, c.win_x2, c.win_y2};
  }
  return {1, 1, kTextColumns, kTextRows};
}

// The Pc holds the cursor in screen coordinates, which may lie outside a window set since. The
// clamp brings it in for this use only and stores nothing.
int CursorColumn(const Pc& pc, const Rect& w) {
  return std::clamp(static_cast<int>(pc.cursor_column), w.x1, w.x2);
}
int CursorRow(const Pc& pc, const Rect& w) {
  return std::clamp(static_cast<int>(pc.cursor_row), w.y1, w.y2);
}

void SetCursor(Pc& pc, int column, int row) {
  pc.cursor_column = static_cast<uint8_t>(column);
  pc.cursor_row = static_cast<uint8_t>(row);
}

// Two bytes a cell, the character and then its attribute. Column 1, row 1 is offset 0; column 80,
// row 25 is 24 * 160 + 79 * 2 = 3998. The caller must keep both coordinates on the screen.
uint8_t* Cell(Pc& pc, int column, int row) {
  return pc.cells.data() + (row - 1) * kTextColumns * 2 + (column - 1) * 2;
}

void BlankRow(Pc& pc, int row, int x1, int x2, uint8_t attr) {
  for (int x = x1; x <= x2; ++x) {
    uint8_t* cell = Cell(pc, x, row);
    cell[0] = ' ';
    cell[1] = attr;
  }
}

// Moves the window's rows up by one and blanks its bottom row.
void ScrollUp(Pc& pc, const Rect& w, uint8_t attr) {
  const size_t row_bytes = static_cast<size_t>(w.x2 - w.x1 + 1) * 2;
  // Goes from the top down, so each row is copied before it is overwritten. A window of one row
  // skips the loop and is just blanked.
  for (int y = w.y1; y < w.y2; ++y) {
    std::copy_n(Cell(pc, w.x1, y + 1), row_bytes, Cell(pc, w.x1, y));
  }
  BlankRow(pc, w.y2, w.x1, w.x2, attr);
}

void Bell(TextConsole& c) {
  // Delay shows the picture before it sleeps, so text written ahead of the bell is on view while
  // it sounds.
  Sound(c, kBellHz);
  Delay(c, kBellMs);
  NoSound(c);
}

// Writes one byte at the cursor; carriage return, line feed, backspace and bell act as
// on the PC's console, every other byte is a glyph.
void PutChar(TextConsole& c, uint8_t ch) {
  if (c.pc == nullptr) return;
  if (ch == 7) {
    Bell(c);
    return;
  }
  Pc& pc = *c.pc;
  const Rect w = ActiveWindow(c);
  int x = CursorColumn(pc, w);
  int y = CursorRow(pc, w);
  switch (ch) {
    case 8:
      // Only moves the cursor: the glyph stays, and the left edge stops it without going back a
      // row.
      if (x > w.x1) --x;
      break;
    case 10:
      ++y;
      break;
    case 13:
      x = w.x1;
      break;
    default: {
      uint8_t* cell = Cell(pc, x, y);
      cell[0] = ch;
      cell[1] = c.text_attr;
      // Wraps as soon as the last column is filled, not at the next character. In a full-screen
      // window a glyph at column 80 of row 25 gives x = 1 and y = 26, so the window scrolls at
      // once.
      if (++x > w.x2) {
        x = w.x1;
        ++y;
      }
    }
  }
  // The row started inside the window and grew by one at most, so a single scroll is enough.
  if (y > w.y2) {
    ScrollUp(pc, w, c.text_attr);
    y = w.y2;
  }
  SetCursor(pc, x, y);
}

std::string PadLeft(std::string s, int width) {
  width = std::min(width, kMaxFieldWidth);
  // The comparison is signed, so a negative width adds nothing, and it keeps the unsigned
  // subtraction from wrapping round.
  if (static_cast<int>(s.size()) < width) s.insert(0, width - s.size(), ' ');
  return s;
}

// Adds one to the decimal digits in s (a string of digits and at most one '.'),
// carrying leftwards and growing a digit when all were nines.
void IncrementDecimal(std::string& s) {
  // From the right, "1.29" becomes "1.30" at the first digit that is not 9; "9.99" turns to "0.00"
  // and then gains its leading 1, "10.00".
  for (size_t i = s.size(); i-- > 0;) {
    if (s[i] == '.') continue;
    if (s[i] != '9') {
      ++s[i];
      return;
    }
    s[i] = '0';
  }
  s.insert(0, 1, '1');
}

}  // namespace

void Window(TextConsole& c, int x1, int y1, int x2, int y2) {
  // A window that does not fit leaves the old one and the cursor as they were.
  if (!ValidWindow(x1, y1, x2, y2)) return;
  c.win_x1 = x1;
  c.win_y1 = y1;
  c.win_x2 = x2;
  c.win_y2 = y2;
  if (c.pc != nullptr) SetCursor(*c.pc, x1, y1);
}

void GotoXY(TextConsole& c, int x, int y) {
  if (c.pc == nullptr) return;
  const Rect w = ActiveWindow(c);
  if (x < 1 || y < 1 || x > w.x2 - w.x1 + 1 || y > w.y2 - w.y1 + 1) return;
  // In a window whose left edge is column 10, x = 1 lands on screen column 10.
  SetCursor(*c.pc, w.x1 + x - 1, w.y1 + y - 1);
}

int WhereX(const TextConsole& c) {
  if (c.pc == nullptr) return 1;
  const Rect w = ActiveWindow(c);
  return CursorColumn(*c.pc, w) - w.x1 + 1;
}

int WhereY(const TextConsole& c) {
  if (c.pc == nullptr) return 1;
  const Rect w = ActiveWindow(c);
  return CursorRow(*c.pc, w) - w.y1 + 1;
}

void ClrScr(TextConsole& c) {
  if (c.pc == nullptr) return;
  const Rect w = ActiveWindow(c);
  for (int y = w.y1; y <= w.y2; ++y) BlankRow(*c.pc, y, w.x1, w.x2, c.text_attr);
  SetCursor(*c.pc, w.x1, w.y1);
}

void ClrEol(TextConsole& c) {
  if (c.pc == nullptr) return;
  const Rect w = ActiveWindow(c);
  BlankRow(*c.pc, CursorRow(*c.pc, w), CursorColumn(*c.pc, w), w.x2, c.text_attr);
}

void TextColor(TextConsole& c, int colour) {
  // Keeps background bits 4 to 6 and replaces the foreground and blink bits: attribute 17h with
  // colour 14 gives 1Eh. A colour without 128 therefore turns blinking off.
  c.text_attr = static_cast<uint8_t>((c.text_attr & 0x70) | (colour & 0x8F));
}

void TextBackground(TextConsole& c, int colour) {
  c.text_attr = static_cast<uint8_t>((c.text_attr & 0x8F) | ((colour & 0x07) << 4));
}

void TextMode(TextConsole& c, int mode) {
  c.last_mode = mode;
  // The window and attribute are reset before ClrScr, which clears just the active window and in
  // the current attribute.
  c.win_x1 = 1;
  c.win_y1 = 1;
  c.win_x2 = kTextColumns;
  c.win_y2 = kTextRows;
  c.text_attr = 7;
  if (c.pc == nullptr) return;
  c.pc->video_mode = static_cast<uint8_t>(mode & 0xFF);
  c.pc->display_mode = DisplayMode::Text;
  c.pc->cursor_start = 6;
  c.pc->cursor_end = 7;
  ClrScr(c);
}

void SetCursorType(TextConsole& c, int start_line, int end_line) {
  if (c.pc == nullptr) return;
  c.pc->cursor_start = static_cast<uint8_t>(start_line);
  c.pc->cursor_end = static_cast<uint8_t>(end_line);
}

void Write(TextConsole& c, std::string_view s) {
  for (char ch : s) PutChar(c, static_cast<uint8_t>(ch));
}

void Write(TextConsole& c, std::string_view s, int width) {
  width = std::min(width, kMaxFieldWidth);
  for (int pad = width - static_cast<int>(s.size()); pad > 0; --pad) PutChar(c, ' ');
  Write(c, s);
}

void Write(TextConsole& c, char ch) { PutChar(c, static_cast<uint8_t>(ch)); }

void Write(TextConsole& c, char ch, int width) { Write(c, std::string_view(&ch, 1), width); }

void Write(TextConsole& c, long value, int width) { Write(c, FormatInteger(value, width)); }

void Write(TextConsole& c, int value, int width) { Write(c, static_cast<long>(value), width); }

void WriteReal(TextConsole& c, double value, int width, int decimals) {
  Write(c, FormatReal(value, width, decimals));
}

void WriteLn(TextConsole& c, std::string_view s) {
  Write(c, s);
  // Both codes are needed, as a line feed alone keeps the column. Text that exactly fills the row
  // has already wrapped, so an empty row follows it.
  PutChar(c, 13);
  PutChar(c, 10);
}

void WriteFarewell(TextConsole& c, std::string_view s) {
  Write(c, s);
  c.farewell = s;
}

std::string FormatInteger(long value, int width) { return PadLeft(std::to_string(value), width); }

std::string FormatReal(double value, int width, int decimals) {
  decimals = std::clamp(decimals, 0, kMaxDecimals);
  // Neither of these prints with a decimal point, which the rounding below depends on.
  if (std::isnan(value)) return PadLeft("NAN", width);
  if (std::isinf(value)) return PadLeft(value < 0 ? "-INF" : "INF", width);

  // Print far more digits than asked, then round by hand: the extra digits make the
  // printed expansion exact wherever the rounding digit is concerned, so halves round
  // away from zero as the program's reals always did, not to even.
  const int precision = decimals + 25;
  const double magnitude = std::fabs(value);
  // The first call only measures; the buffer has one byte more for the terminating zero, cut off
  // again afterwards.
  const int length = std::snprintf(nullptr, 0, "%.*f", precision, magnitude);
  if (length <= 0) return PadLeft("?", width);
  std::string digits(static_cast<size_t>(length) + 1, '\0');
  std::snprintf(digits.data(), digits.size(), "%.*f", precision, magnitude);
  digits.resize(static_cast<size_t>(length));

  const size_t point = digits.find('.');
  // snprintf follows the locale, so a separator other than a period ends here.
  if (point == std::string::npos) return PadLeft("?", width);
  const size_t keep = decimals > 0 ? point + 1 + decimals : point;
  // Read before the cut removes it. For 0.125 with 2 decimals, the point is at 1, keep is 4 and
  // digit 4 is '5', so "0.12" becomes "0.13". With no decimals the point goes too: 2.5 gives "3".
  const bool round_up = digits[point + 1 + decimals] >= '5';
  digits.resize(keep);
  if (round_up) IncrementDecimal(digits);

  // Tested after rounding, so -0.001 with 2 decimals shows "0.00" without a minus sign.
  const bool zero = digits.find_first_not_of("0.") == std::string::npos;
  if (value < 0 && !zero) digits.insert(0, 1, '-');
  return PadLeft(std::move(digits), width);
}

uint8_t* ScreenCells(TextConsole& c) { return c.pc != nullptr ? c.pc->cells.data() : nullptr; }

uint16_t ScreenSegment(const TextConsole& c) {
  return c.pc != nullptr && c.pc->video_mode == kMonoTextMode ? kMonoTextSegment
                                                              : kColourTextSegment;
}

std::optional<uint8_t> ReadKeyOrPointer(TextConsole& c) {
  // Codes still owed from an earlier key come before anything new, or a special key's 0 would be
  // parted from its scan code.
  if (c.pending_scan >= 0) {
    const auto code = static_cast<uint8_t>(c.pending_scan);
    c.pending_scan = -1;
    return code;
  }
  if (!c.pending_close.empty()) {
    const auto code = static_cast<uint8_t>(c.pending_close.front());
    c.pending_close.erase(0, 1);
    return code;
  }
  if (c.pc == nullptr || c.pc->backend == nullptr) return key::Esc.code;
  Pc& pc = *c.pc;
  for (;;) {
    pc.backend->present(pc);
    KeyEvent key;
    // This key left the back-end's queue earlier, so it must be read before the next one.
    if (c.taken_key) {
      key = *c.taken_key;
      c.taken_key.reset();
    } else {
      key = pc.backend->wait_key(pc);
    }
    switch (key.kind) {
      case KeyEvent::Kind::Char:
        return key.code;
      case KeyEvent::Kind::Special:
        if (key.code == 0) break;  // no scan code: not a key the program knows
        c.pending_scan = key.code;
        return 0;
      case KeyEvent::Kind::Close:
        if (c.close_keys.empty()) break;
        // The first code is returned now and the rest wait: close keys of 0 and 45 read as 0, then
        // 45, which is Alt-X.
        c.pending_close = c.close_keys.substr(1);
        return static_cast<uint8_t>(c.close_keys.front());
      case KeyEvent::Kind::Pointer:
        c.pointer = key;
        return std::nullopt;
    }
  }
}

uint8_t ReadKey(TextConsole& c) {
  for (;;) {
    // Tests whether there is a code, not its value, so the 0 that opens a special key is returned
    // too.
    if (const std::optional<uint8_t> code = ReadKeyOrPointer(c)) return *code;
  }
}

bool KeyPressed(TextConsole& c) {
  if (c.pending_scan >= 0 || !c.pending_close.empty()) return true;
  if (c.pc == nullptr || c.pc->backend == nullptr) return false;
  Pc& pc = *c.pc;
  pc.backend->present(pc);
  if (c.taken_key) return true;
  while (pc.backend->key_waiting(pc)) {
    // The back-end says only that an event waits, not its kind, so it has to be taken out to be
    // looked at; a key is then held in taken_key for the next read.
    const KeyEvent key = pc.backend->wait_key(pc);
    if (key.kind == KeyEvent::Kind::Pointer) {
      c.pointer = key;
      continue;
    }
    c.taken_key = key;
    return true;
  }
  return false;
}

uint8_t& KeyboardFlags(TextConsole& c) {
  // The reference belongs to the present Pc or to the console itself, so fetch it again after c.pc
  // changes.
  return c.pc != nullptr ? c.pc->keyboard_flags : c.detached_keyboard_flags;
}

void Sound(TextConsole& c, int hz) {
  if (c.pc != nullptr && c.pc->backend != nullptr) c.pc->backend->sound(hz);
}

void Delay(TextConsole& c, int ms) {
  if (c.pc == nullptr || c.pc->backend == nullptr) return;
  // Shown even when ms is zero or less, so Delay(c, 0) just refreshes the picture.
  c.pc->backend->present(*c.pc);
  if (ms > 0) c.pc->backend->sleep_ms(ms);
}

void NoSound(TextConsole& c) {
  if (c.pc != nullptr && c.pc->backend != nullptr) c.pc->backend->no_sound();
}

}  // namespace rw
