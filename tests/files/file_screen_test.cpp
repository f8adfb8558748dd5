// The file selection screen driven by key scripts: moving over the grid, typing names,
// leaving with Esc, the overwrite question, the not-here box, the no-files text and the
// too-many box; and the screen's texts, positions and colours.
#include "files/file_screen.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/files/files_rig.h"

namespace rw {
namespace {

using test::FilesRig;
using test::ScreenAttr;
using test::ScreenHas;
using test::ScreenText;

// A text attribute is the foreground colour plus 16 times the background: black on grey is 0 + 112
// = 112, magenta on grey 5 + 112 = 117. The layout test tells the selected entry from the others
// by these two values.
constexpr uint8_t kBlackOnGrey = 0 + 16 * 7;
constexpr uint8_t kMagentaOnGrey = 5 + 16 * 7;

// Creates F01.PLN ... (F001.PLN ... when there are more than 99).
void MakeFiles(int count) {
  // The files go into the current directory, so a FilesRig must exist first to make that a
  // temporary one. The zero-padded numbers keep name order and number order the same, which lets
  // the tests speak of entry k as file k; 169 files need three digits for that.
  for (int i = 1; i <= count; ++i) {
    char name[16];
    std::snprintf(name, sizeof name, count > 99 ? "F%03d.PLN" : "F%02d.PLN", i);
    test::WriteFile(name, {});
  }
}

// One run of the screen: the files on disk, the plan name the program holds, the keys, and the
// file name expected in chosen_file_name afterwards, empty when nothing is to be chosen.
struct Case {
  const char* what;
  FileScreenMode mode;
  int files;
  std::vector<std::string> extra_files;
  std::string plan_name;
  std::vector<ScriptItem> keys;
  std::string chosen;
  // A text that must stand on the screen at the key with this index (-1: none).
  int at_key = -1;
  // Looked for only when at_key is 0 or more; the rows with -1 leave it empty.
  std::string shown;
};

const FileScreenMode kLoad = FileScreenMode::Load;
const FileScreenMode kSave = FileScreenMode::Save;
const FileScreenMode kDelete = FileScreenMode::Delete;

// The entries fill the grid row by row, eight to a row. Down adds 8 to the entry number: with 12
// files entry 3 goes to 11, while entry 5 would go to 13, which is not there, so the selection
// stays. The 168 entries kept out of 169 files make 21 full rows, and PgDn lands on the last of
// them.
TEST(FileScreen, KeySequences) {
  // clang-format off
  const Case cases[] = {
      {"12 files: Enter at once takes entry 1", kLoad, 12, {}, "",
       {key::Enter}, "F01.PLN", -1, ""},
      {"12 files: Down from column 5 of row 1 does nothing", kLoad, 12, {}, "",
       {key::Right, key::Right, key::Right, key::Right, key::Down, key::Enter}, "F05.PLN", -1, ""},
      {"12 files: Down from column 3 moves to entry 11", kLoad, 12, {}, "",
       {key::Right, key::Right, key::Down, key::Enter}, "F11.PLN", -1, ""},
      {"12 files: End on row 2 takes entry 12", kLoad, 12, {}, "",
       {key::Down, key::End, key::Enter}, "F12.PLN", -1, ""},
      {"12 files: End on the full row 1 takes column 8", kLoad, 12, {}, "",
       {key::End, key::Enter}, "F08.PLN", -1, ""},
      {"12 files: PgDn takes entry 12", kLoad, 12, {}, "",
       {key::PgDn, key::Enter}, "F12.PLN", -1, ""},
      {"12 files: PgUp takes entry 1", kLoad, 12, {}, "",
       {key::PgDn, key::PgUp, key::Enter}, "F01.PLN", -1, ""},
      {"12 files: Right stops at the last entry, Up goes back a row", kLoad, 12, {}, "",
       {key::Down, key::Right, key::Right, key::Right, key::Right, key::Right, key::Up, key::Enter},
       "F04.PLN", -1, ""},
      {"12 files: Home goes to column 1, Left stops there", kLoad, 12, {}, "",
       {key::End, key::Home, key::Left, key::Enter}, "F01.PLN", -1, ""},
      {"16 files: PgDn takes column 8 of row 2", kLoad, 16, {}, "",
       {key::PgDn, key::Enter}, "F16.PLN", -1, ""},
      {"the current plan name is preselected, in any case", kLoad, 12, {}, "f03",
       {key::Down, key::Enter}, "F11.PLN", -1, ""},
      {"typing HOUSE with the file", kLoad, 12, {"HOUSE.PLN"}, "",
       {"house", key::Enter}, "HOUSE.PLN", -1, ""},
      {"typing HOUSE without the file: the not-here box, then the screen again", kLoad, 12, {}, "",
       {"house", key::Enter, key::Esc, key::Esc}, "", 6, " HOUSE.PLN not here ..Hit any key"},
      {"a typed name not there when deleting", kDelete, 3, {}, "",
       {"zz", key::Enter, "q", key::Esc}, "", 3, " ZZ.PLN not here ..Hit any key"},
      {"eight characters end the name", kSave, 0, {}, "",
       {"abcdefgh"}, "ABCDEFGH.PLN", -1, ""},
      {"'.' ends the name at once", kSave, 0, {}, "",
       {"ab."}, "AB.PLN", -1, ""},
      {"Backspace takes the last character off", kSave, 0, {}, "",
       {"abc", key::Backspace, key::Enter}, "AB.PLN", -1, ""},
      {"special keys and unlisted characters are passed over while typing", kSave, 0, {}, "",
       {"a", key::Up, "*b", key::F1, " c", key::Enter}, "ABC.PLN", -1, ""},
      {"Esc in the list chooses nothing", kLoad, 12, {}, "",
       {key::Right, key::Esc}, "", -1, ""},
      {"Esc in the list at once chooses nothing", kLoad, 12, {}, "F03",
       {key::Esc}, "", -1, ""},
      {"Esc chooses nothing, whatever the entries hold", kSave, 0, {"X.PLN.PLN", "A.V2.PLN"}, "",
       {key::Right, key::Esc}, "", -1, ""},
      {"a listed name with more dots is its own file", kSave, 0, {"A.PLN", "A.V2.PLN"}, "",
       {key::Right, key::Enter, "y"}, "A.V2.PLN", -1, ""},
      {"a listed name is taken as it is on disk", kDelete, 0, {"house.pln"}, "",
       {key::Enter}, "house.pln", -1, ""},
      {"Esc while typing leaves an empty name", kLoad, 12, {}, "",
       {"ab", key::Esc}, "", -1, ""},
      {"saving over a listed file asks; N brings the screen back", kSave, 12, {}, "",
       {key::Enter, "n", key::Esc}, "", 1, " Overwrite F01.PLN ?  Y or N"},
      {"saving over a listed file asks; Y takes it", kSave, 12, {}, "",
       {key::Enter, "y"}, "F01.PLN", -1, ""},
      {"saving over a typed existing name asks too", kSave, 12, {}, "",
       {"f02", key::Enter, "N", key::Esc}, "", 4, " Overwrite F02.PLN ?  Y or N"},
      {"169 files: the too-many box, then the first 168", kLoad, 169, {}, "",
       {key::Esc, key::PgDn, key::Enter}, "F168.PLN", 0, " Too Many Files! "},
      {"no files when saving: the text asks for a name", kSave, 0, {}, "",
       {key::Esc}, "", 0, " There are no .PLN files to be found in "},
      {"no files when loading: the way back is named", kLoad, 0, {}, "",
       {key::PgDn, key::Esc}, "", 0, "   Type  <ESC> to return to Drawing Screen"},
      // The mouse: entry k stands at screen column 2 + 10 (column - 1), row 1 + its row.
      {"a click selects a name, Enter takes it", kLoad, 12, {}, "",
       {key::ClickCell(22, 2), key::Enter}, "F03.PLN", -1, ""},
      {"a double click takes the name", kLoad, 12, {}, "",
       {key::DoubleClickCell(13, 3)}, "F10.PLN", -1, ""},
      {"a click on a name's ninth cell is the name", kLoad, 12, {}, "",
       {key::ClickCell(20, 2), key::Enter}, "F02.PLN", -1, ""},
      {"beside the names, below the last and on the foot a click does nothing", kLoad, 12, {}, "",
       {key::ClickCell(11, 2), key::ClickCell(52, 3), key::ClickCell(2, 4), key::ClickCell(10, 25),
        key::Enter}, "F01.PLN", -1, ""},
      {"two clicks on two names: the second is selected", kLoad, 12, {}, "",
       {key::ClickCell(2, 3), key::ClickCell(72, 2), key::Enter}, "F08.PLN", -1, ""},
      {"a double click when saving asks before overwriting", kSave, 12, {}, "",
       {key::DoubleClickCell(2, 2), key::ClickCell(37, 19), key::ClickCell(38, 19)}, "F01.PLN",
       3, " Overwrite F01.PLN ?  Y or N"},
      {"the pointer does nothing while a name is typed", kSave, 12, {}, "",
       {"ab", key::DoubleClickCell(2, 2), key::Enter}, "AB.PLN", -1, ""},
  };
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A new rig for each case gives it an empty directory, fresh recordings and its own program.
    // It has to come before MakeFiles and WriteFile, which write to whatever directory is current.
    FilesRig rig;
    MakeFiles(c.files);
    for (const std::string& name : c.extra_files) test::WriteFile(name, {});
    // The rig's constructor takes an initializer list, which cannot be made from the vector in the
    // table, so the keys are appended one by one.
    for (const ScriptItem& k : c.keys) rig.backend.append({k});
    rig.p.current_plan_name = c.plan_name;

    FileScreen(rig.p, c.mode);
    EXPECT_EQ(rig.p.chosen_file_name, c.chosen);
    EXPECT_EQ(rig.backend.keys_left(), 0u) << "every key is read, and no more";
    // However the screen was left, by a choice, by Esc or through one of the boxes, no window may
    // stay open behind it.
    EXPECT_EQ(OpenWindowCount(rig.p.windows), 0);
    // The index counts single keys, not script items, since a screen is kept at each wait. In
    // "house", Enter, Esc, Esc the letters are read at waits 0 to 4 and Enter at 5, so the
    // not-here box is on screen 6.
    if (c.at_key >= 0) {
      // Guards the indexing below. A failed ASSERT leaves the whole test, so the cases after this
      // one would not run.
      ASSERT_GT(rig.screens.size(), static_cast<size_t>(c.at_key));
      EXPECT_TRUE(ScreenHas(rig.screens[static_cast<size_t>(c.at_key)], c.shown))
          << "expected on the screen: \"" << c.shown << "\"";
    }
  }
}

// An empty name is no name: Enter on an empty list, or Enter or '.' after the typed
// name has been rubbed out, beeps and waits for more.
TEST(FileScreen, EmptyNameIsRefusedWithABeep) {
  // Each row holds exactly one key that must be refused, and then goes on with keys that must
  // still work, which shows that the screen kept waiting after the beep.
  const struct {
    const char* what;
    FileScreenMode mode;
    std::vector<ScriptItem> keys;
    std::string chosen;
  } cases[] = {
      {"Enter on an empty save list", kSave, {key::Enter, "ab", key::Enter}, "AB.PLN"},
      {"Enter on an empty load list", kLoad, {key::Enter, key::Esc}, ""},
      {"Enter on a name rubbed out", kSave, {"a", key::Backspace, key::Enter, "b."}, "B.PLN"},
      {"'.' on a name rubbed out", kSave, {"a", key::Backspace, ".", "c", key::Enter}, "C.PLN"},
  };
  for (const auto& c : cases) {
    FilesRig rig;
    for (const ScriptItem& k : c.keys) rig.backend.append({k});
    FileScreen(rig.p, c.mode);
    EXPECT_EQ(rig.p.chosen_file_name, c.chosen) << c.what;
    // Exactly one tone: a missing beep fails here, and so does a second one from an accepted key.
    EXPECT_EQ(rig.backend.tones().size(), 1u) << c.what << ": one beep";
    EXPECT_EQ(rig.backend.keys_left(), 0u) << c.what;
    // The screen only picks a name. Even in save mode, choosing AB.PLN must not create the file.
    EXPECT_TRUE(test::DirectoryNames().empty()) << c.what;
  }
}

// The script serves two calls: the first reads Right and Close while the list is active, the
// second reads "ab" and Close while a name is being typed. Both must end with no name, although
// F02 is highlighted in the first and AB typed in the second.
TEST(FileScreen, CloseButtonLeavesLikeEsc) {
  FilesRig rig({key::Right, key::Close, "ab", key::Close});
  MakeFiles(3);
  // The length 2 is needed because the string starts with a zero byte; without it the constructor
  // would stop there and give an empty string.
  const std::string editor_close_keys("\0\x2d", 2);  // what the editor makes of it: Alt-X
  rig.p.con.close_keys = editor_close_keys;
  FileScreen(rig.p, FileScreenMode::Save);
  EXPECT_EQ(rig.p.chosen_file_name, "") << "in the list";
  FileScreen(rig.p, FileScreenMode::Save);
  EXPECT_EQ(rig.p.chosen_file_name, "") << "while typing";
  // The caller's close keys must be the same after both calls, or the editor's close button would
  // no longer send what the editor set.
  EXPECT_EQ(rig.p.con.close_keys, editor_close_keys);
}

// With F03 as the plan's name the selection starts on entry 3. Two keys give two recorded screens:
// the first as the screen opens, the second after Right has moved the selection to entry 4.
TEST(FileScreen, ScreenLayout) {
  FilesRig rig({key::Right, key::Enter});
  MakeFiles(12);
  rig.p.current_plan_name = "F03";
  FileScreen(rig.p, FileScreenMode::Load);
  ASSERT_EQ(rig.screens.size(), 2u);
  const test::Cells& first = rig.screens[0];

  // The title is 56 characters long and starts at column 13, so it ends at column 68 and leaves 12
  // free columns on each side of the 80-column screen.
  const std::string title = std::string(" ") + static_cast<char>(27) +
                            " Loading File..    Esc to Leave without selecting   " +
                            static_cast<char>(26) + " ";
  EXPECT_EQ(ScreenText(first, 13, 1, 56), title);
  // The cast to an unsigned byte matters where char is signed: code 201 would otherwise compare as
  // -55. These two checks pin the window's opposite corners, at column 1 of row 1 and column 80 of
  // row 24, so the help line in row 25 lies outside it.
  EXPECT_EQ(static_cast<uint8_t>(ScreenText(first, 1, 1, 1)[0]), 201);
  EXPECT_EQ(static_cast<uint8_t>(ScreenText(first, 80, 24, 1)[0]), 188);
  EXPECT_EQ(ScreenText(first, 2, 25, 77),
            " Use Arrow Keys..Home..End..PgUp..PgDn & Press Enter ....or Type a File Name ");
  EXPECT_EQ(ScreenAttr(first, 2, 25), kMagentaOnGrey);

  for (int k = 1; k <= 12; ++k) {
    // Entry 10, for example, has (10 - 1) % 8 = 1 and (10 - 1) / 8 = 1, so it stands at column 12,
    // row 3.
    const int column = 2 + 10 * ((k - 1) % 8), row = 2 + (k - 1) / 8;
    char name[8];
    std::snprintf(name, sizeof name, "F%02d", k);
    EXPECT_EQ(ScreenText(first, column, row, 3), name) << "entry " << k;
    EXPECT_EQ(ScreenAttr(first, column, row), k == 3 ? kMagentaOnGrey : kBlackOnGrey)
        << "entry " << k;
    // Checking every entry again, not just the fourth, also proves that entry 3 went back to black
    // when the selection left it.
    EXPECT_EQ(ScreenAttr(rig.screens[1], column, row), k == 4 ? kMagentaOnGrey : kBlackOnGrey)
        << "after Right, entry " << k;
  }
  EXPECT_EQ(rig.p.chosen_file_name, "F04.PLN");
  // This reads the live screen after the return, not a recorded one, since the recordings stop at
  // the last key waited for.
  EXPECT_FALSE(ScreenHas(rig.p.pc.cells, "F01")) << "the screen is cleared";
  EXPECT_EQ(rig.p.pc.cursor_start, 6);
  EXPECT_EQ(rig.p.pc.cursor_end, 7);
}

// A name longer than its cell is cut to it, with », code 175, in the cell's last column;
// the cell after it keeps its own name, and the cut entry still takes its whole file.
TEST(FileScreen, ALongNameIsCutToItsCellWithAMark) {
  FilesRig rig({key::Enter});
  // The names are written in the order the listing gives them, because the checks below go by
  // entry number: H-NINECHR has to be the eighth to fall in the narrow last column, and I-TENCHARS
  // the ninth to start row 2.
  for (const char* name : {"A-LONGNAME12.PLN", "B.PLN", "C-NINECHR.PLN", "D.PLN", "E.PLN", "F.PLN",
                           "G.PLN", "H-NINECHR.PLN", "I-TENCHARS.PLN"}) {
    test::WriteFile(name, {});
  }
  FileScreen(rig.p, FileScreenMode::Load);
  ASSERT_EQ(rig.screens.size(), 1u);
  const std::string mark(1, static_cast<char>(175));
  // A cell has nine columns and a blank after it. C-NINECHR fits exactly and gets no mark;
  // A-LONGNAME12 keeps eight characters plus the mark. In the last column only eight fit, so
  // H-NINECHR, also nine long, is cut to seven and the mark.
  const struct {
    int entry;
    int columns;  // the cell, and the column after it where there is one
    std::string shown;
  } cells[] = {
      {1, 10, "A-LONGNA" + mark + " "},
      {2, 10, "B         "},
      {3, 10, "C-NINECHR "},
      // The last column's cell is a column narrower: the window's frame follows it.
      {8, 8, "H-NINEC" + mark},
      {9, 10, "I-TENCHA" + mark + " "},
  };
  for (const auto& c : cells) {
    // Entry 8 starts at column 2 + 70 = 72, so its eight columns end at 79, just before the frame
    // at column 80.
    const int column = 2 + 10 * ((c.entry - 1) % 8), row = 2 + (c.entry - 1) / 8;
    EXPECT_EQ(ScreenText(rig.screens[0], column, row, c.columns), c.shown) << "entry " << c.entry;
  }
  EXPECT_EQ(rig.p.chosen_file_name, "A-LONGNAME12.PLN");
}

// Names that differ only in case (twins) show as they are on disk, endings and all, cut
// with the mark inside the ending where they must be; entries whose cells would still
// read alike show the ends of their names. Names without twins show as before. The
// screen starts on the plan's own file, and Enter takes it.
TEST(FileScreen, NoTwoEntriesReadAlike) {
  const std::string m(1, static_cast<char>(175));
  // Seven short names fill columns 1 to 7, which pushes the twins to entry 8, in the narrow last
  // column, and entry 9, at the start of row 2.
  const std::vector<std::string> fillers = {"A1.PLN", "A2.PLN", "A3.PLN", "A4.PLN",
                                            "A5.PLN", "A6.PLN", "A7.PLN"};
  struct Case {
    const char* what;
    std::vector<std::string> files;  // in the listing's order
    std::vector<std::string> cells;  // each entry's cell, from the first
    // The file decides over the name: in the row with three files the plan is called HOUSE, yet
    // the selection starts on house.pln because plan_file says so. Only with plan_file empty does
    // the name have to find the entry.
    std::string plan_name, plan_file;
    std::string chosen;  // Enter at once
  };
  // In nine columns bedroom.PLN becomes four letters, the mark and the four-character ending. Cut
  // that way, bedroomX.PLN and bedroomx.PLN would both read "bedr", mark, ".PLN", so they show the
  // mark and their last eight characters instead. KITCHEN-EAST and KITCHEN-WEST are not twins but
  // would be cut alike, and get the same treatment.
  const Case cases[] = {
      {"twins differing in the ending's case",
       {"house.PLN", "house.pln"},
       {"house.PLN", "house.pln"},
       "house",
       "house.pln",
       "house.pln"},
      {"twins differing in the base name's case too",
       {"House.pln", "house.PLN"},
       {"House.pln", "house.PLN"},
       "house",
       "house.PLN",
       "house.PLN"},
      {"three of one name",
       {"HOUSE.pln", "house.PLN", "house.pln"},
       {"HOUSE.pln", "house.PLN", "house.pln"},
       "HOUSE",
       "house.pln",
       "house.pln"},
      {"no twins",
       {"HOUSE.PLN", "house2.pln", "KITCHEN-EXTENSION.PLN"},
       {"HOUSE", "house2", "KITCHEN-" + m},
       "house2",
       "house2.pln",
       "house2.pln"},
      {"long twins: the ending whole, the name cut",
       {"bedroom.PLN", "bedroom.pln"},
       {"bedr" + m + ".PLN", "bedr" + m + ".pln"},
       "",
       "",
       "bedroom.PLN"},
      {"long twins alike but for a letter late in the name",
       {"bedroomX.PLN", "bedroomx.PLN"},
       {m + "oomX.PLN", m + "oomx.PLN"},
       "",
       "",
       "bedroomX.PLN"},
      {"long names alike where they are cut",
       {"KITCHEN-EAST.PLN", "KITCHEN-WEST.PLN"},
       {m + "EAST.PLN", m + "WEST.PLN"},
       "",
       "",
       "KITCHEN-EAST.PLN"},
      {"twins across the narrow last column",
       {},
       {"A1", "A2", "A3", "A4", "A5", "A6", "A7", "hou" + m + ".PLN", "house.pln"},
       "house",
       "house.pln",
       "house.pln"},
      {"without its file known, the plan's name exactly",
       {"house.PLN", "house.pln"},
       {"house.PLN", "house.pln"},
       "house",
       "",
       "house.PLN"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    FilesRig rig({key::Enter});
    std::vector<std::string> files = c.files;
    // An empty file list in a row stands for the fillers followed by the two twins.
    if (files.empty()) {
      files = fillers;
      files.insert(files.end(), {"house.PLN", "house.pln"});
    }
    // This needs a file system that tells upper from lower case; elsewhere house.PLN and house.pln
    // would be one file and the listing an entry short.
    for (const std::string& name : files) test::WriteFile(name, {});
    rig.p.current_plan_name = c.plan_name;
    rig.p.plan_file = c.plan_file;
    FileScreen(rig.p, FileScreenMode::Load);
    ASSERT_EQ(rig.screens.size(), 1u);
    for (size_t k = 0; k < c.cells.size(); ++k) {
      const int column = 2 + 10 * static_cast<int>(k % 8), row = 2 + static_cast<int>(k / 8);
      // k counts from 0 here, so k % 8 == 7 is the eighth column, whose cell is one narrower.
      const int width = k % 8 == 7 ? 8 : 9;
      std::string cell = c.cells[k];
      // Padding the expected text to the cell's full width makes the check fail if anything is
      // left standing after a short name.
      cell.resize(static_cast<size_t>(width), ' ');
      EXPECT_EQ(ScreenText(rig.screens[0], column, row, width), cell) << "entry " << k + 1;
    }
    EXPECT_EQ(rig.p.chosen_file_name, c.chosen);
  }
}

// Screen 2 is the one waiting for Enter, after both letters. The name stands there in capitals
// though typed in small letters, and the blank after it shows that the ending is not displayed.
TEST(FileScreen, CursorWaitsAndTypedNameShowsAtTheFootOfTheWindow) {
  FilesRig rig({"ab", key::Enter});
  FileScreen(rig.p, FileScreenMode::Save);
  ASSERT_EQ(rig.screens.size(), 3u);
  EXPECT_EQ(ScreenText(rig.screens[2], 11, 23, 3), "AB ");
  EXPECT_EQ(rig.p.chosen_file_name, "AB.PLN");
}

// Each recorded cursor is column, row, first line and last line. The first is taken before any
// key, with the list active; the second after "a" has started a name and moved the cursor from
// column 11 to 12.
TEST(FileScreen, BlockCursorWhileChoosingUnderlineWhileTyping) {
  FilesRig rig({"a", key::Esc});
  MakeFiles(2);
  FileScreen(rig.p, FileScreenMode::Load);
  ASSERT_EQ(rig.cursors.size(), 2u);
  EXPECT_EQ(rig.cursors[0], (std::array<int, 4>{11, 23, 0, 7})) << "block, at the foot";
  EXPECT_EQ(rig.cursors[1], (std::array<int, 4>{12, 23, 6, 7})) << "underline, after A";
}

}  // namespace
}  // namespace rw
