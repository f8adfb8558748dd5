// Where a program with no program file of its own to write (the page, in a browser) keeps
// its settings: a small file holding the stored blocks, tags and all, one after the
// other, which stands in for the program file. Loading it puts its blocks where the
// loader puts a program file's data, so LoadSettings reads them; the write-back
// (settings_store.h) then writes into it as into a program file, the blocks placed by
// SettingsFileOffset.
#pragma once

#include <cstddef>
#include <string>

namespace rw {

// The file offset of n bytes at address in the settings file, when all of them lie in
// one of the stored blocks; -1 otherwise.
long SettingsFileOffset(const void* address, size_t n);

// Puts the settings file's blocks into the program's image, as the loader does with a
// program file's data; call it before any Program is made. A file that is missing, of
// another size or without every tag is written afresh from the image instead, so it
// holds the defaults. False when neither could be done.
bool LoadSettingsFile(const std::string& path);

}  // namespace rw
