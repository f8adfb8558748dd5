// The file selection screen: lists the current directory's .PLN files in a grid of 8
// columns by 21 rows, moves a highlight over them with the cursor keys, or takes a typed
// name of up to 8 characters; asks before overwriting when saving and refuses a typed
// name that is not there when loading or deleting. Grid cells show at most 9 characters
// of a name (a longer one is cut with a mark), and names that differ only in case show
// their endings, but each entry keeps the name of its file as it is on disk, so a long
// name, a name with more dots or one that differs from another only in case reaches its
// own file. The selection starts on the plan's own file. Esc leaves with no name at all,
// whatever the list holds.
#include "files/file_screen.h"

#include <algorithm>
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "files/plan_files.h"
#include "plan/plan_file.h"
#include "platform/console/chars.h"
#include "platform/console/keys.h"
#include "textui/close_button.h"
#include "textui/dialogs.h"

namespace rw {

namespace {

constexpr int kGridColumns = 8;
constexpr int kGridRows = 21;
constexpr int kListMax = kGridColumns * kGridRows;  // 168
constexpr int kShownNameMax = 9;
// What marks a name cut to its cell: », code page 437's 175.
constexpr uint8_t kCutMark = 0xAF;
constexpr int kTypedNameMax = 8;
constexpr int kPathMax = 55;
constexpr int kInteriorWidth = 78;
// Where the cursor waits and the typed name appears, inside the window.
constexpr int kPromptColumn = 10, kPromptRow = 22;

constexpr int kBlack = 0, kBlue = 1, kRed = 4, kMagenta = 5, kLightGrey = 7;

struct Cell {
  int column = 1, row = 1;
  friend bool operator==(const Cell&, const Cell&) = default;
};

// The list takes a click on a name as choosing it, and a double click as taking it.
constexpr KeyRule kFileListKeys{.upper_case = true, .pointer = {.left = kPointerPress}};

struct Listing {
  std::array<std::string, kListMax> entries;  // file names without their last four characters
  std::array<std::string, kListMax> files;    // the file names themselves
  std::array<std::string, kListMax> shown;    // what each entry's cell shows
  int count = 0;
  Cell plan_cell;  // where the current plan name was listed, or (1, 1)
  std::string path;
};

// The punctuation that may stand in a typed name, beside digits and letters.
bool NamePunctuation(uint8_t c) {
  constexpr std::string_view kPunctuation = "!#$%&()-@^_{}~";
  return kPunctuation.find(static_cast<char>(c)) != std::string_view::npos;
}

bool BeginsName(uint8_t c) {
  return NamePunctuation(c) || (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') ||
         (c >= 'a' && c <= 'z');
}

// Keys the name typing reads (after upper-casing); everything else is passed over.
bool TypingKey(uint8_t c) {
  return c == ch::Backspace || c == ch::Enter || c == ch::Esc || c == '.' || NamePunctuation(c) ||
         (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z');
}

int EntryNumber(Cell c) { return (c.row - 1) * kGridColumns + c.column; }

size_t IndexAt(Cell c) { return static_cast<size_t>(std::clamp(EntryNumber(c), 1, kListMax) - 1); }
const std::string& FileAt(const Listing& l, Cell c) { return l.files[IndexAt(c)]; }

// The listed entry whose name (the cell's shown characters) is under the pointer. The
// window's interior starts at screen column 2 and row 2.
std::optional<Cell> EntryUnderPointer(const KeyEvent& pointer, int count) {
  const TextCell at = TextCellAt(pointer.x, pointer.y);
  const int x = at.column - 2, row = at.row - 1;
  if (x < 0 || x % 10 >= kShownNameMax || row < 1 || row > kGridRows) return std::nullopt;
  const Cell c{x / 10 + 1, row};
  if (c.column > kGridColumns || EntryNumber(c) > count) return std::nullopt;
  return c;
}

// The selection after a cursor key; no key leaves the listed entries.
Cell MoveSelection(Cell s, uint8_t scan, int count) {
  if (count <= 0) return s;
  switch (scan) {
    case scan::Up:
      if (s.row > 1) --s.row;
      break;
    case scan::Down:
      if (s.row * kGridColumns + s.column <= count) ++s.row;
      break;
    case scan::Left:
      if (s.column > 1) --s.column;
      break;
    case scan::Right:
      if (s.column < kGridColumns && (s.row - 1) * kGridColumns + s.column < count) ++s.column;
      break;
    case scan::Home:
      s.column = 1;
      break;
    case scan::End:
      s.column = s.row * kGridColumns <= count ? kGridColumns : count % kGridColumns;
      break;
    case scan::PgUp:
      s = Cell{1, 1};
      break;
    case scan::PgDn:
      if (count % kGridColumns == 0) {
        s = Cell{kGridColumns, count / kGridColumns};
      } else {
        s = Cell{count % kGridColumns, count / kGridColumns + 1};
      }
      break;
    default:
      break;
  }
  return s;
}

Cell CellOf(size_t index) {
  const int k = static_cast<int>(index);
  return Cell{k % kGridColumns + 1, k / kGridColumns + 1};
}

int CellX(Cell c) { return 1 + 10 * (c.column - 1); }

// A cell is 9 columns wide; in the grid's last column the window's frame leaves 8.
size_t CellWidth(Cell c) {
  return static_cast<size_t>(std::min(kShownNameMax, kInteriorWidth - CellX(c) + 1));
}

// How much of its file's name an entry's cell shows, from the least to the most telling.
enum class Shown {
  Bare,        // the name without its ending, cut at the end: KITCHEN-»
  WithEnding,  // the whole name, the ending whole where it is cut: house.pln, KITC».PLN
  Tail,        // the whole name, cut at the start: »SION.PLN
};

// The text of an entry in its cell: all of it when it fits, otherwise cut with the mark,
// which no typed name holds, so a cut name never passes for a whole one.
std::string CellText(const Listing& l, size_t index, Shown how) {
  const size_t width = CellWidth(CellOf(index));
  const std::string mark(1, static_cast<char>(kCutMark));
  const std::string name = NameAsShown(how == Shown::Bare ? l.entries[index] : l.files[index]);
  if (name.size() <= width) return name;
  switch (how) {
    case Shown::Bare:
      break;
    case Shown::WithEnding: {
      const size_t ending = kPlanEnding.size();
      return name.substr(0, width - 1 - ending) + mark + name.substr(name.size() - ending);
    }
    case Shown::Tail:
      return mark + name.substr(name.size() - (width - 1));
  }
  return name.substr(0, width - 1) + mark;
}

// What each cell shows. An entry whose name another has too, but for case (house.PLN and
// house.pln, House.pln and house.PLN), shows its ending; entries whose cells would still
// read the same show more of their names, so that no two do where nine columns can tell
// them apart at all.
void ChooseCellTexts(Listing& l) {
  const size_t count = static_cast<size_t>(l.count);
  std::vector<Shown> how(count, Shown::Bare);
  for (size_t i = 0; i < count; ++i) {
    for (size_t j = i + 1; j < count; ++j) {
      if (SameNameAnyCase(l.entries[i], l.entries[j])) how[i] = how[j] = Shown::WithEnding;
    }
  }
  for (bool more = true; more;) {
    for (size_t i = 0; i < count; ++i) l.shown[i] = CellText(l, i, how[i]);
    more = false;
    for (size_t i = 0; i < count; ++i) {
      for (size_t j = i + 1; j < count; ++j) {
        if (l.shown[i] != l.shown[j]) continue;
        for (const size_t k : {i, j}) {
          if (how[k] == Shown::Tail) continue;
          how[k] = static_cast<Shown>(static_cast<int>(how[k]) + 1);
          more = true;
        }
      }
    }
  }
}

// Writes an entry's text in its grid cell.
void WriteEntry(TextConsole& con, const Listing& l, Cell c, int colour) {
  TextColor(con, colour);
  WriteAt(con, CellX(c), c.row, l.shown[IndexAt(c)]);
}

// How well an entry stands for the current plan: its own file (3), its name exactly (2),
// its name in another case (1), not at all (0).
int PlanMatch(const Program& p, const std::string& entry, const std::string& file) {
  if (p.current_plan_name.empty()) return 0;
  if (!p.plan_file.empty() && file == p.plan_file) return 3;
  if (entry == p.current_plan_name) return 2;
  return SameNameAnyCase(entry, p.current_plan_name) ? 1 : 0;
}

void TooManyFilesBox(Program& p, const Listing& l) {
  TextConsole& con = p.con;
  OpenWindow(p.windows, 10, 6, 70, 17, kRed, kLightGrey, " Too Many Files! ");
  WriteAt(con, 11, 2, "There are ");
  Write(con, static_cast<long>(kListMax + 1));
  Write(con, "  PLN files in ");
  Write(con, l.path);
  WriteLn(con);
  WriteAt(con, 9, 5, "This routine can handle 168  PLN files.");
  WriteLn(con);
  WriteLn(con);
  Write(con, " Move or delete some files if you want to see all the");
  WriteLn(con);
  Write(con, std::string(17, ' '));
  Write(con, "PLN files in ");
  Write(con, l.path);
  WriteLn(con);
  uint8_t key = 0;
  MessageBox(p.windows, key, " Hit Esc ", Keys({ch::Esc}), 33, 16);
  CloseWindow(p.windows);
}

// Lists the regular *.PLN files in search order and writes them into the grid.
void ListDirectory(Program& p, FileScreenMode mode, Listing& l) {
  TextConsole& con = p.con;
  Dos& d = p.dos;
  l.path = GetDir(d).substr(0, kPathMax);
  IOResult(d);
  l.count = 0;
  l.entries.fill(std::string());
  l.files.fill(std::string());
  l.shown.fill(std::string());
  l.plan_cell = Cell{1, 1};
  // The current plan's entry: the first of those that stand for it best.
  int plan_match = 0;

  SearchRec s;
  FindFirst(d, "*.PLN", kAttrAny, s);
  bool too_many = false;
  while (d.io_result == kIoOk) {
    const bool regular = (s.attr & (kAttrDirectory | kAttrVolume)) == 0;
    if (regular && s.name.size() >= 4) {
      if (l.count == kListMax) {
        too_many = true;
        break;
      }
      const size_t index = static_cast<size_t>(l.count++);
      l.entries[index] = s.name.substr(0, s.name.size() - 4);
      l.files[index] = s.name;
      const int match = PlanMatch(p, l.entries[index], l.files[index]);
      if (match > plan_match) {
        l.plan_cell = CellOf(index);
        plan_match = match;
      }
    }
    FindNext(d, s);
  }
  FindClose(s);
  IOResult(d);
  // The cells are written once every entry is known, since what a cell shows depends on
  // the names beside it.
  ChooseCellTexts(l);
  for (size_t i = 0; i < static_cast<size_t>(l.count); ++i) {
    WriteEntry(con, l, CellOf(i), kBlack);
  }
  if (plan_match > 0) WriteEntry(con, l, l.plan_cell, kMagenta);
  TextColor(con, kBlack);

  if (l.count == 0) {
    GotoXY(con, 1, 1);
    WriteLn(con);
    WriteLn(con, " The Current Directory is: (" + l.path + ")");
    WriteLn(con, " There are no .PLN files to be found in " + l.path);
    WriteLn(con);
    if (mode == FileScreenMode::Save) {
      Write(con, std::string(40, ' ') + "Please Type a File Name");
    } else {
      Write(con, "   Type  <ESC> to return to Drawing Screen");
    }
  }
  if (too_many) TooManyFilesBox(p, l);
}

// Asks before a save replaces a file; true when the user said Y.
bool OverwriteAgreed(Program& p) {
  uint8_t key = 0;
  MessageBox(p.windows, key, FileMessage(" Overwrite ", p.chosen_file_name, " ?  Y or N"),
             Keys({'Y', 'N'}), 15, 18);
  return key == 'Y';
}

void ShowPromptCursor(TextConsole& con) { GotoXY(con, kPromptColumn, kPromptRow); }

enum class Pass { Done, Again };

// Takes a typed name that began with `first`; the name ends with Enter, '.' or its
// eighth character.
Pass TypeName(Program& p, FileScreenMode mode, uint8_t first) {
  TextConsole& con = p.con;
  std::string typed(1, static_cast<char>(UpperCase(first)));
  SetCursorShape(con, 6, 7);
  WriteAt(con, kPromptColumn, kPromptRow, std::string(kTypedNameMax, ' '));
  WriteAt(con, kPromptColumn, kPromptRow, typed);

  uint8_t key = 0;
  do {
    for (;;) {
      const Key typed_key = ReadKeyAs(con, kFileScreenKeys);
      if (IsSpecial(typed_key)) continue;  // no special key types anything
      key = KeyCode(typed_key);
      if (TypingKey(key)) break;
    }
    if (key == ch::Esc) {
      p.chosen_file_name.clear();
      CloseWindow(p.windows);
      return Pass::Done;
    }
    const bool ends_name = key == ch::Enter || key == '.';
    if (ends_name && typed.empty()) {
      // No name at all would make a hidden file called only by the ending.
      Beep(con);
      key = 0;
    } else if (key == ch::Backspace) {
      if (!typed.empty()) typed.pop_back();
    } else if (!ends_name) {
      typed.push_back(static_cast<char>(key));
    }
    WriteAt(con, kPromptColumn, kPromptRow, std::string(typed.size() + 1, ' '));
    WriteAt(con, kPromptColumn, kPromptRow, typed);
  } while (key != ch::Enter && key != '.' && typed.size() < static_cast<size_t>(kTypedNameMax));

  p.chosen_file_name = typed + ".PLN";
  const bool exists = PlanFileExists(p, p.chosen_file_name);
  if (mode == FileScreenMode::Save && exists && !OverwriteAgreed(p)) {
    CloseWindow(p.windows);
    return Pass::Again;
  }
  if (mode != FileScreenMode::Save && !exists) {
    uint8_t any = 0;
    MessageBox(p.windows, any, FileMessage(" ", p.chosen_file_name, " not here ..Hit any key"),
               AnyKey(), 20, 18);
    CloseWindow(p.windows);
    return Pass::Again;
  }
  CloseWindow(p.windows);
  return Pass::Done;
}

std::string Title(FileScreenMode mode) {
  std::string word;
  switch (mode) {
    case FileScreenMode::Load:
      word = " Loading File..";
      break;
    case FileScreenMode::Save:
      word = " Saving File.. ";
      break;
    case FileScreenMode::Delete:
      word = " Deleting File.";
      break;
  }
  return std::string(" ") + static_cast<char>(27) + word.substr(0, 15) +
         "    Esc to Leave without selecting   " + static_cast<char>(26) + " ";
}

Pass FileScreenPass(Program& p, FileScreenMode mode) {
  TextConsole& con = p.con;
  Window(con, 1, 1, kTextColumns, kTextRows);
  TextColor(con, kMagenta);
  TextBackground(con, kLightGrey);
  WriteAt(con, 2, kTextRows,
          " Use Arrow Keys..Home..End..PgUp..PgDn & Press Enter ....or Type a File Name ");
  OpenWindow(p.windows, 1, 1, 80, 24, kBlue, kLightGrey, Title(mode));
  TextColor(con, kBlack);

  Listing l;
  ListDirectory(p, mode, l);
  Cell selected{1, 1};
  if (p.current_plan_name.empty()) {
    WriteEntry(con, l, selected, kMagenta);
  } else {
    selected = l.plan_cell;
  }
  SetCursorShape(con, 0, 7);
  ShowPromptCursor(con);

  for (;;) {
    const Key key = ReadKeyAs(con, kFileListKeys);
    const std::optional<Cell> clicked =
        key == kPointerPress ? EntryUnderPointer(con.pointer, l.count) : std::nullopt;
    if (key == kPointerPress && !clicked) continue;  // beside the names a click does nothing
    const bool double_click = clicked && *clicked == selected && con.pointer.clicks >= 2;
    WriteEntry(con, l, selected, kBlack);
    ShowPromptCursor(con);
    if (!IsSpecial(key) && BeginsName(KeyCode(key))) return TypeName(p, mode, KeyCode(key));
    if (key == CharKey(ch::Esc)) {
      // Leaving chooses nothing, whatever the highlighted entry is called.
      p.chosen_file_name.clear();
      CloseWindow(p.windows);
      return Pass::Done;
    }
    if (IsSpecial(key)) selected = MoveSelection(selected, KeyCode(key), l.count);
    if (clicked) selected = *clicked;
    WriteEntry(con, l, selected, kMagenta);
    ShowPromptCursor(con);
    if (key != CharKey(ch::Enter) && !double_click) continue;
    if (l.count > 0) break;
    Beep(con);  // no file to take, and an empty name is no name
  }

  p.chosen_file_name = FileAt(l, selected);
  if (mode == FileScreenMode::Save && PlanFileExists(p, p.chosen_file_name) &&
      !OverwriteAgreed(p)) {
    CloseWindow(p.windows);
    return Pass::Again;
  }
  CloseWindow(p.windows);
  ClrScr(con);
  SetCursorShape(con, 6, 7);
  return Pass::Done;
}

}  // namespace

void FileScreen(Program& p, FileScreenMode mode) {
  // The window's close button leaves this screen as Esc does, without choosing.
  const CloseButtonAs close_button(p.con, kCloseAsEsc);
  // A refused overwrite or a typed name that is not there starts the screen afresh.
  while (FileScreenPass(p, mode) == Pass::Again) {
  }
}

}  // namespace rw
