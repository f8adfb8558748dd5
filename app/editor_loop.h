// The editor: the program's one main loop. Each pass reads a key, hides the cursor
// mark, carries out the key's command and shows the mark again. Its commands are one
// table, a row a command: the keys, what it runs, what the loop does around it and its
// lines on the help screen.
#pragma once

#include <array>
#include <cstdint>
#include <initializer_list>
#include <span>
#include <string_view>

#include "app/help.h"
#include "core/program.h"
#include "session/cursor.h"
#include "textui/close_button.h"
#include "textui/key_reader.h"

namespace rw {

// The editor reads letters upper-cased and switches Num Lock on once a key is read; the
// window's close button asks to leave, as Alt-X does. Shift with the arrow and page keys
// moves by the speed; the pointer carries the cursor, and a click places a point.
inline constexpr KeyRule kEditorKeys{.upper_case = true,
                                     .num_lock = NumLockRule::OnAfter,
                                     .close = kCloseAsAltX,
                                     .shifted_moves = true,
                                     .pointer = DrawingPointer(kPointerPress)};

// The key a click of the left button stands for on the drawing screen: the one that ends
// the line under way (L, or E for an erase line), otherwise L, which starts one.
constexpr Key PlacePointKey(const EditorState& e) {
  return CharKey(e.line_anchor_set && e.anchor_erases ? 'E' : 'L');
}

// The keys of one command; the cursor keys' eleven are the most.
struct CommandKeys {
  static constexpr size_t kMost = 11;
  constexpr CommandKeys(std::initializer_list<Key> keys) {
    for (Key k : keys) list[count++] = k;
  }
  constexpr std::span<const Key> all() const { return {list.data(), count}; }

  std::array<Key, kMost> list{};
  size_t count = 0;
};

// One row of the editor's command table.
struct EditorCommand {
  std::string_view name;  // what it is, for whoever reads the table and for the tests
  CommandKeys keys;
  // Runs the command with the key as read (upper-cased), the cursor mark hidden.
  void (*run)(Program& p, Key key) = nullptr;
  // The command is a tool that starts with the cursor mark showing and takes it off
  // itself: the loop, which has just hidden the mark, draws it once more first.
  bool tool_starts_with_mark = false;
  // Its lines on the help screen.
  std::array<HelpLine, 2> help{};
};

// Every command, in the order of the key map.
std::span<const EditorCommand> EditorCommands();
// The command of a key as the editor reads it; null for a key without one.
const EditorCommand* CommandForKey(Key key);

// Places the cursor at the screen's centre and runs the loop until the program ends.
[[noreturn]] void EditorLoop(Program& p);
// One pass of the loop: read a key, carry it out, show the cursor and read-out.
void EditorPass(Program& p);

}  // namespace rw
