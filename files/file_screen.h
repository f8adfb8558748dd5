// The file selection screen: the .PLN files of the current directory in a grid, a name
// picked with the cursor keys or typed, in load, save or delete mode.
#pragma once

#include "core/program.h"
#include "textui/key_reader.h"

namespace rw {

enum class FileScreenMode : int { Load = 1, Save = 2, Delete = 3 };

// A typed name is in capitals; the close button means what FileScreen sets for the whole
// screen (Esc), its message boxes included.
inline constexpr KeyRule kFileScreenKeys{.upper_case = true};

// Leaves the chosen file name in p.chosen_file_name (ending in .PLN when a file was
// picked or typed). Runs in text mode; no window of it is left open.
void FileScreen(Program& p, FileScreenMode mode);

}  // namespace rw
