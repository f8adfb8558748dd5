// Message boxes, key prompts, the numbered menu and the text-screen utilities.
#include "textui/dialogs.h"

#include <algorithm>

#include "platform/console/chars.h"
#include "platform/console/keys.h"

namespace rw {

namespace {

// One menu row as the menu shows it: "k: " and the item right-aligned in 19 characters.
void WriteMenuRow(TextConsole& con, int k, const std::string& item) {
  Write(con, static_cast<long>(k));
  Write(con, ": ");
  Write(con, item, 19);
}

}  // namespace

KeySet Keys(std::initializer_list<int> codes) {
  KeySet set;
  for (int c : codes) {
    if (c >= 0 && c < 256) set.set(static_cast<size_t>(c));
  }
  return set;
}

KeySet KeyRange(int first, int last) {
  KeySet set;
  for (int c = std::max(first, 0); c <= std::min(last, 255); ++c) set.set(static_cast<size_t>(c));
  return set;
}

KeySet AnyKey() { return KeyRange(1, 128); }

void KeyPrompt(TextConsole& con, uint8_t& key, const KeySet& allowed, const KeyRule& rule) {
  key = 0;
  do {
    // The set is of character codes: a special key counts as the character of its scan
    // code, upper-cased like any other (Ctrl-F10's 103 is a g, so it reads as G).
    key = UpperCase(KeyCode(ReadKeyAs(con, rule)));
  } while (!allowed.test(key));
}

void MessageBox(WindowStack& ws, uint8_t& key, std::string_view message, const KeySet& allowed,
                int x, int y) {
  TextConsole& con = *ws.con;
  message = message.substr(0, kMenuItemMax);
  const int length = static_cast<int>(message.size());
  const bool mono = con.last_mode == kMonoTextMode;
  OpenWindow(ws, x, y, x + length + 2, y + 2, mono ? 7 : 4, mono ? 0 : 7, "");
  if (length > 0) Write(con, message);
  KeyPrompt(con, key, allowed);
  CloseWindow(ws);
}

int NumberedMenu(WindowStack& ws, std::string_view title, const MenuItems& items, int n,
                 int centre_row) {
  TextConsole& con = *ws.con;
  n = std::clamp(n, 1, 9);
  const uint8_t remembered_attr = con.text_attr;
  SetCursorShape(con, 32, 0);

  OpenWindow(ws, 62, 23, 76, 25, 1, 7, "");
  Write(con, " Esc to Quit");

  SetCursorShape(con, 32, 0);
  const int m = centre_row;
  OpenWindow(ws, 12, m - n - 2, 70, m + n + 3, 1, 7, "");
  title = title.substr(0, kMenuItemMax);
  WriteAt(con, (58 - static_cast<int>(title.size())) / 2, 1, title);
  for (int k = 1; k <= n; ++k) {
    GotoXY(con, 2, 2 * k + 2);
    WriteMenuRow(con, k, items[k]);
  }
  TextColor(con, 0);
  GotoXY(con, 2, 2 * n + 4);
  Write(con, "     ");
  Write(con, static_cast<char>(24));
  Write(con, "/");
  Write(con, static_cast<char>(25));
  Write(con, "/Enter..... or press a Number to select.");

  int selected = 1;
  uint8_t key = 0;
  do {
    TextColor(con, 3);
    TextBackground(con, 5);
    GotoXY(con, 1, 2 * selected + 2);
    Write(con, " ");
    WriteMenuRow(con, selected, items[selected]);
    TextColor(con, 1);
    TextBackground(con, 7);

    // A scan code counts as the character with its code: F1, Up and Down come through.
    KeyPrompt(con, key,
              Keys({ch::Enter, ch::Esc, '1', '2', '3', '4', '5', '6', '7', '8', '9', scan::F1,
                    scan::Up, scan::Down}));

    GotoXY(con, 1, 2 * selected + 2);
    Write(con, " ");
    WriteMenuRow(con, selected, items[selected]);

    if (key == ch::Esc) {
      CloseWindow(ws);
      CloseWindow(ws);
      return kMenuChoiceEsc;
    }
    if (key == scan::F1) return kMenuChoiceHelp;
    if (key == scan::Down) selected = selected == n ? 1 : selected + 1;
    if (key == scan::Up) selected = selected == 1 ? n : selected - 1;
    if (key >= '1' && key <= '9' && key - '0' <= n) {
      CloseWindow(ws);
      CloseWindow(ws);
      SetCursorShape(con, 6, 7);
      return key - '0';
    }
  } while (key != ch::Enter);

  CloseWindow(ws);
  CloseWindow(ws);
  con.text_attr = remembered_attr;
  return selected;
}

std::string RepeatString(std::string_view s, int n) {
  std::string result;
  n = std::min(n, 255);
  for (int i = 0; i < n && result.size() < 255; ++i) result += s;
  if (result.size() > 255) result.resize(255);
  return result;
}

void SetCursorShape(TextConsole& con, int first_line, int last_line) {
  SetCursorType(con, first_line, last_line);
}

void Beep(TextConsole& con) {
  Sound(con, 900);
  Delay(con, 250);
  NoSound(con);
}

void PaintBackdrop(TextConsole& con) {
  const uint8_t remembered_attr = con.text_attr;
  TextColor(con, 1);
  TextBackground(con, 3);
  Window(con, 1, 1, kTextColumns, kTextRows);
  ClrScr(con);
  // Written straight into the cells: writing the 24th full row through the console would
  // wrap onto row 25 and scroll.
  uint8_t* cells = ScreenCells(con);
  for (int i = 0; i < kTextColumns * 24; ++i) {
    cells[i * 2] = 176;
    cells[i * 2 + 1] = con.text_attr;
  }
  TextColor(con, 6);
  TextBackground(con, 0);
  GotoXY(con, 1, 25);
  Write(con, " " + std::string(78, static_cast<char>(247)));
  ClrEol(con);
  con.text_attr = remembered_attr;
}

}  // namespace rw
