// Message boxes, key prompts, the numbered menu and the text-screen utilities.
#include "textui/dialogs.h"

#include <algorithm>

#include "platform/console/chars.h"
#include "platform/console/keys.h"

namespace rw {

namespace {

// The code a click types: that of the spot under the pointer, or 0, which no set holds.
uint8_t ClickedCode(std::span<const ClickSpot> spots, const KeyEvent& pointer) {
  const TextCell at = TextCellAt(pointer.x, pointer.y);
  for (const ClickSpot& spot : spots) {
    if (at.row == spot.row && at.column >= spot.first_column && at.column <= spot.last_column) {
      return spot.code;
    }
  }
  return 0;
}

// Digits and punctuation end a word: F01.PLN gives F and PLN, and "what's" gives what and s.
bool IsLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

bool SameWord(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (UpperCase(static_cast<uint8_t>(a[i])) != UpperCase(static_cast<uint8_t>(b[i]))) {
      return false;
    }
  }
  return true;
}

// A lone letter stands between blanks or the brackets of "<Y>", never inside a file name.
bool StandsAlone(std::string_view message, size_t first, size_t end) {
  // The ends of the message count as blanks, and testing them first keeps both indexes in range.
  const auto apart = [](char c) { return c == ' ' || c == '<' || c == '>'; };
  return (first == 0 || apart(message[first - 1])) &&
         (end == message.size() || apart(message[end]));
}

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

void KeyPrompt(TextConsole& con, uint8_t& key, const KeySet& allowed, const KeyRule& rule,
               std::span<const ClickSpot> spots) {
  KeyRule reading = rule;
  // Only with spots to hit is a left press let through here; otherwise the rule's own pointer
  // setting stands.
  if (!spots.empty()) reading.pointer.left = kPointerPress;
  key = 0;
  do {
    // The set is of character codes: a special key counts as the character of its scan
    // code, upper-cased like any other (Ctrl-F10's 103 is a g, so it reads as G).
    const Key read = ReadKeyAs(con, reading);
    // A click is looked up where the pointer now is; one that misses every spot gives 0, which
    // AnyKey and the sets used here leave out, so the loop reads on.
    key = IsPointer(read) ? ClickedCode(spots, con.pointer) : UpperCase(KeyCode(read));
  } while (!allowed.test(key));
}

std::vector<ClickSpot> MessageClickSpots(std::string_view message, const KeySet& allowed,
                                         int column, int row) {
  // True when allowed holds every code from 1 to 128, so that "any key" in a message is a true
  // offer.
  const bool any_key = (AnyKey() & ~allowed).none();
  std::vector<ClickSpot> spots;
  size_t previous_first = 0;
  std::string_view previous;
  for (size_t i = 0; i < message.size();) {
    if (!IsLetter(message[i])) {
      ++i;
      continue;
    }
    const size_t first = i;
    while (i < message.size() && IsLetter(message[i])) ++i;
    const std::string_view word = message.substr(first, i - first);
    const auto spot = [&](size_t from, uint8_t code) {
      // i already stands one past the word when this is called, so the last column is column + i -
      // 1.
      spots.push_back(
          {row, column + static_cast<int>(from), column + static_cast<int>(i) - 1, code});
    };
    const auto letter = static_cast<uint8_t>(word[0]);
    // Only a capital names a letter key, or the article in "a fraction" would become a spot
    // whenever A is allowed.
    if (word.size() == 1 && letter >= 'A' && letter <= 'Z' && allowed.test(letter) &&
        StandsAlone(message, first, i)) {
      spot(first, letter);
    } else if (SameWord(word, "Esc") && allowed.test(ch::Esc)) {
      spot(first, ch::Esc);
    } else if (SameWord(word, "Enter") && allowed.test(ch::Enter)) {
      spot(first, ch::Enter);
    } else if (SameWord(word, "key") && any_key) {
      // "any key" or "a key" becomes one spot from its first word on: with the message at column
      // 16, any at position 26 and key at 30, it covers columns 42 to 48. A click there types
      // Enter, which any_key guarantees is allowed.
      const bool phrase = SameWord(previous, "any") || SameWord(previous, "a");
      spot(phrase ? previous_first : first, ch::Enter);
    }
    previous_first = first;
    previous = word;
  }
  return spots;
}

void MessageBox(WindowStack& ws, uint8_t& key, std::string_view message, const KeySet& allowed,
                int x, int y) {
  TextConsole& con = *ws.con;
  // The cut comes before the width and the spots are worked out, so both fit the text shown.
  message = message.substr(0, kMenuItemMax);
  const int length = static_cast<int>(message.size());
  const bool mono = con.last_mode == kMonoTextMode;
  OpenWindow(ws, x, y, x + length + 2, y + 2, mono ? 7 : 4, mono ? 0 : 7, "");
  if (length > 0) Write(con, message);
  // The text starts one cell inside the frame and the spots are in screen cells, hence x + 1 and y
  // + 1.
  KeyPrompt(con, key, allowed, kDialogKeys, MessageClickSpots(message, allowed, x + 1, y + 1));
  CloseWindow(ws);
}

int NumberedMenu(WindowStack& ws, std::string_view title, const MenuItems& items, int n,
                 int centre_row) {
  TextConsole& con = *ws.con;
  // An item is chosen by one digit, so n is held to 1 to 9.
  n = std::clamp(n, 1, 9);
  const uint8_t remembered_attr = con.text_attr;
  // A start line of 32 hides the hardware cursor.
  SetCursorShape(con, 32, 0);

  OpenWindow(ws, 62, 23, 76, 25, 1, 7, "");
  Write(con, " Esc to Quit");

  SetCursorShape(con, 32, 0);
  const int m = centre_row;
  constexpr int kMenuLeft = 12, kMenuRight = 70;
  // The interior has 2n + 4 rows: items on every second row from 4, the hint on the last. For n =
  // 4 and m = 15 the frame runs from row 9 to 22.
  OpenWindow(ws, kMenuLeft, m - n - 2, kMenuRight, m + n + 3, 1, 7, "");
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

  // A click on an item's row chooses it, as its number does.
  std::vector<ClickSpot> item_spots;
  for (int k = 1; k <= n; ++k) {
    // Interior row 2k + 2 lies that many rows below the top frame row m - n - 2, so item k is on
    // screen row m - n + 2k. The digit code then takes the same path as the typed number.
    item_spots.push_back(
        {m - n + 2 * k, kMenuLeft + 1, kMenuRight - 1, static_cast<uint8_t>('0' + k)});
  }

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
                    scan::Up, scan::Down}),
              kDialogKeys, item_spots);

    // The row is drawn plain again before the key is acted on, as selected may change and the next
    // pass highlights only the new row.
    GotoXY(con, 1, 2 * selected + 2);
    Write(con, " ");
    WriteMenuRow(con, selected, items[selected]);

    if (key == ch::Esc) {
      CloseWindow(ws);
      CloseWindow(ws);
      return kMenuChoiceEsc;
    }
    // Both windows stay open here and are left to the caller to close.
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
  // "ab" 200 times stops after 128 copies, 256 characters, and is then cut to 255.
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
  // Only 79 characters are written, since one in column 80 of the last row would scroll the
  // screen; ClrEol blanks that cell without moving the cursor.
  Write(con, " " + std::string(78, static_cast<char>(247)));
  ClrEol(con);
  con.text_attr = remembered_attr;
}

}  // namespace rw
