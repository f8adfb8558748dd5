// The small fixed dialogs of the text screens: the one-line message box, the bare key
// prompt (also used under graphics-mode prompts), the numbered menu, and the shared
// utilities: repeated strings, the cursor shape, the beep and the patterned backdrop.
#pragma once

#include <array>
#include <bitset>
#include <cstdint>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/console/text_console.h"
#include "textui/key_reader.h"
#include "textui/windows.h"

namespace rw {

// The keys a dialog accepts, by character code; letters in upper case. A special key's
// scan code counts as the character with that code.
using KeySet = std::bitset<256>;
KeySet Keys(std::initializer_list<int> codes);
KeySet KeyRange(int first, int last);
// Every key: the set the "hit a key" boxes wait with.
KeySet AnyKey();

inline constexpr int kMenuItemMax = 55;
inline constexpr int kMenuChoiceEsc = 27;
inline constexpr int kMenuChoiceHelp = 59;

// Items 1 to 9; index 0 is unused.
using MenuItems = std::array<std::string, 10>;

// How the dialogs read: upper-cased, Num Lock as it is, the close button as the screen
// around has set it.
inline constexpr KeyRule kDialogKeys{.upper_case = true};

// A place on the text screen where a click types a key: a screen row, its first and last
// column (1-based, both included) and the key's code as a key set holds it.
struct ClickSpot {
  int row = 0, first_column = 0, last_column = 0;
  uint8_t code = 0;
  friend bool operator==(const ClickSpot&, const ClickSpot&) = default;
};

// Reads keys by the rule until one is in the set and returns its code in key, upper-cased;
// a special key's code is its scan code. The rule may give the close button a meaning.
// A click on one of the spots types its key; a click anywhere else does nothing.
void KeyPrompt(TextConsole& con, uint8_t& key, const KeySet& allowed,
               const KeyRule& rule = kDialogKeys, std::span<const ClickSpot> spots = {});
// Where a message written from (column, row) names a key of the set, so that a click there
// types it: a capital letter standing alone ("Y or N", "<Y>"), "Esc", "Enter", and in a
// box that takes any key the words "any key" or "a key" (as Enter).
std::vector<ClickSpot> MessageClickSpots(std::string_view message, const KeySet& allowed,
                                         int column, int row);
void MessageBox(WindowStack& ws, uint8_t& key, std::string_view message, const KeySet& allowed,
                int x, int y);
// Returns the menu choice: 1 to n, 27 for Esc, 59 for F1 (both windows left open then).
int NumberedMenu(WindowStack& ws, std::string_view title, const MenuItems& items, int n,
                 int centre_row);
std::string RepeatString(std::string_view s, int n);
void SetCursorShape(TextConsole& con, int first_line, int last_line);
void Beep(TextConsole& con);
void PaintBackdrop(TextConsole& con);

}  // namespace rw
