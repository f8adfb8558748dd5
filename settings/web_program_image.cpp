// The page's program image: it has no program file to write, so its settings file
// (settings_file.h) stands in for one, and a stored block lies where that file puts it.
// Built into the page in place of program_image.cpp.
#include "settings/program_image.h"
#include "settings/settings_file.h"

namespace rw {

long ProgramFileOffset(const void* address, size_t n) { return SettingsFileOffset(address, n); }

}  // namespace rw
