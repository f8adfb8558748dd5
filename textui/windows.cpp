// The window stack. Saved areas are the only memory the program allocates while it
// runs; each belongs to its slot and is released when the window closes.
#include "textui/windows.h"

#include <algorithm>
#include <string>

#include "platform/disk/dos.h"

namespace rw {

namespace {

constexpr uint8_t kTopLeft = 201, kTopRight = 187, kBottomLeft = 200, kBottomRight = 188;
constexpr uint8_t kHorizontal = 205, kVertical = 186;

int ClampColumn(int x) { return std::clamp(x, 1, kTextColumns); }
int ClampRow(int y) { return std::clamp(y, 1, kTextRows); }

// Copies the cells of a window's rectangle to or from its saved area.
void CopyArea(TextConsole& con, WindowRecord& w, bool to_screen) {
  // A cell takes two bytes and a screen row 160. A window with x1 = 10 and y1 = 5 therefore starts
  // at byte 4 * 160 + 9 * 2 = 658, while its saved area holds only the window's own columns,
  // packed row after row from 0.
  uint8_t* cells = ScreenCells(con);
  const int row_bytes = (w.x2 - w.x1 + 1) * 2;
  for (int row = w.y1; row <= w.y2; ++row) {
    uint8_t* screen = cells + (row - 1) * 160 + (w.x1 - 1) * 2;
    uint8_t* saved = w.saved_area.data() + (row - w.y1) * row_bytes;
    if (to_screen) {
      std::copy_n(saved, row_bytes, screen);
    } else {
      std::copy_n(screen, row_bytes, saved);
    }
  }
}

}  // namespace

void WriteAt(TextConsole& con, int x, int y, std::string_view s) {
  GotoXY(con, x, y);
  Write(con, s);
}

void WriteLines(TextConsole& con, std::span<const char* const> lines) {
  for (size_t i = 0; i < lines.size(); ++i) {
    if (i + 1 < lines.size()) {
      WriteLn(con, lines[i]);
    } else {
      Write(con, lines[i]);
    }
  }
}

// Records the console's current window as slot 0, the base that CloseWindow never removes, and
// marks the other slots free. It must run before OpenWindow, which relies on slot 0 being in use
// to have a slot below the new one.
void InitWindows(WindowStack& ws, TextConsole& con) {
  ws.con = &con;
  ws.work = WindowRecord{};
  ws.work.in_use = 1;
  ws.work.x1 = static_cast<uint8_t>(con.win_x1);
  ws.work.y1 = static_cast<uint8_t>(con.win_y1);
  ws.work.x2 = static_cast<uint8_t>(con.win_x2);
  ws.work.y2 = static_cast<uint8_t>(con.win_y2);
  ws.slots[0] = ws.work;
  ws.work.in_use = 0;
  for (int i = 1; i < kWindowSlots; ++i) ws.slots[i] = ws.work;
}

void OpenWindow(WindowStack& ws, int x1, int y1, int x2, int y2, int foreground, int background,
                std::string_view title) {
  TextConsole& con = *ws.con;
  int i = 0;
  while (i < kWindowSlots && ws.slots[i].in_use) ++i;
  // With slot 0 taken by the base, nine windows fit; opening a tenth ends the program.
  if (i == kWindowSlots) Halt(0);

  // The cursor and attribute must be read before the Window call below replaces the active window,
  // because CloseWindow puts them back relative to that window.
  WindowRecord& below = ws.slots[i - 1];
  below.cursor_column = static_cast<uint8_t>(WhereX(con));
  below.cursor_row = static_cast<uint8_t>(WhereY(con));
  below.text_attr = con.text_attr;

  // The frame and title are placed in screen coordinates, so the whole screen has to be the active
  // window while they are drawn.
  Window(con, 1, 1, kTextColumns, kTextRows);

  // Callers keep frames on the screen; clamping keeps a stray one from writing outside it.
  x1 = ClampColumn(x1);
  // A right edge left of x1 is pulled up to x1, so row_bytes is at least 2 and the saved area is
  // never empty.
  x2 = ClampColumn(std::max(x1, x2));
  y1 = ClampRow(y1);
  y2 = ClampRow(std::max(y1, y2));
  const int row_bytes = (x2 - x1 + 1) * 2;
  ws.work = WindowRecord{};
  ws.work.saved_area.assign(static_cast<size_t>(row_bytes * (y2 - y1 + 1)), 0);
  ws.work.in_use = 1;
  ws.work.x1 = static_cast<uint8_t>(x1);
  ws.work.y1 = static_cast<uint8_t>(y1);
  ws.work.x2 = static_cast<uint8_t>(x2);
  ws.work.y2 = static_cast<uint8_t>(y2);
  ws.slots[i] = std::move(ws.work);
  // The cells must be saved before the frame is drawn over them.
  CopyArea(con, ws.slots[i], false);

  // Foreground goes in the low four bits and background in the high four: 15 on 1 gives 31.
  con.text_attr = static_cast<uint8_t>((foreground & 0x0F) + 16 * (background & 0x0F));
  DrawDoubleFrame(ws, x1, y1, x2, y2);
  if (!title.empty()) {
    const int length = static_cast<int>(title.size());
    // For x1 = 10, x2 = 30 and a title of 5, the offset is 16 / 2 = 8: the title fills columns 18
    // to 22, with 8 frame cells on either side.
    WriteAt(con, x1 + (x2 - x1 - length + 1) / 2, y1, title);
  }
  Window(con, x1 + 1, y1 + 1, x2 - 1, y2 - 1);
  ClrScr(con);
}

void DrawDoubleFrame(WindowStack& ws, int x1, int y1, int x2, int y2) {
  TextConsole& con = *ws.con;
  // The corners take two columns, so x1 = 10 and x2 = 30 leave a bar of 19; the lower clamp keeps
  // a one-column frame from giving a negative length.
  const std::string bar(std::clamp(x2 - x1 - 1, 0, kTextColumns), static_cast<char>(kHorizontal));
  WriteAt(con, x1, y1,
          std::string(1, static_cast<char>(kTopLeft)) + bar + static_cast<char>(kTopRight));
  for (int y = y1 + 1; y <= y2 - 1; ++y) {
    WriteAt(con, x1, y, std::string(1, static_cast<char>(kVertical)));
    WriteAt(con, x2, y, std::string(1, static_cast<char>(kVertical)));
  }
  WriteAt(con, x1, y2,
          std::string(1, static_cast<char>(kBottomLeft)) + bar + static_cast<char>(kBottomRight));
}

void CloseWindow(WindowStack& ws) {
  TextConsole& con = *ws.con;
  // Finds the topmost open window; when only the base is left, the call does nothing.
  int i = kWindowSlots - 1;
  while (i > 0 && !ws.slots[i].in_use) --i;
  if (i == 0) return;

  Window(con, 1, 1, kTextColumns, kTextRows);
  ws.work = std::move(ws.slots[i]);
  CopyArea(con, ws.work, true);
  ws.work.saved_area.clear();
  // Clearing alone would keep the vector's capacity, so this asks for the memory back.
  ws.work.saved_area.shrink_to_fit();
  ws.work.in_use = 0;
  ws.slots[i] = std::move(ws.work);

  const WindowRecord& below = ws.slots[i - 1];
  // Slot 0 holds the base window's own bounds, while the other slots hold frame bounds, whose
  // interior lies one cell further in.
  if (i - 1 == 0) {
    Window(con, below.x1, below.y1, below.x2, below.y2);
  } else {
    Window(con, below.x1 + 1, below.y1 + 1, below.x2 - 1, below.y2 - 1);
  }
  con.text_attr = below.text_attr;
  GotoXY(con, below.cursor_column, below.cursor_row);
}

void CloseAllWindows(WindowStack& ws) {
  for (int i = 0; i < kWindowSlots; ++i) CloseWindow(ws);
}

int OpenWindowCount(const WindowStack& ws) {
  int n = 0;
  for (int i = 1; i < kWindowSlots; ++i) n += ws.slots[i].in_use;
  return n;
}

}  // namespace rw
