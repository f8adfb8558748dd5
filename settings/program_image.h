// Where the running program's own initialised data lies in its program file: the load
// segments of the executable's ELF program headers, with the load bias the dynamic
// loader applied, map an address of the program's image to a byte offset in the file.
#pragma once

#include <cstddef>

namespace rw {

// The file offset of n bytes at address, when all of them are initialised data of the
// main program (not of a shared library, nor zero-filled memory); -1 otherwise.
long ProgramFileOffset(const void* address, size_t n);

}  // namespace rw
