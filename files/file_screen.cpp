// The file selection screen arrives with its own change.
#include "files/file_screen.h"

namespace rw {

void FileScreen(Program& p, FileScreenMode) { p.chosen_file_name.clear(); }

}  // namespace rw
