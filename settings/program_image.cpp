// The address-to-file-offset mapping through dl_iterate_phdr.
#include "settings/program_image.h"

#include <link.h>

#include <cstdint>

namespace rw {

namespace {

// Walks the loaded ELF objects to turn an address into a file offset: ProgramFileOffset passes one
// Lookup through dl_iterate_phdr, the callback fills in its offset, and -1 stays when no segment
// qualifies.
struct Lookup {
  uintptr_t address = 0;
  size_t n = 0;
  long offset = -1;
};

int FindInLoadSegments(dl_phdr_info* info, size_t /*size*/, void* data) {
  auto& lookup = *static_cast<Lookup*>(data);
  for (int i = 0; i < info->dlpi_phnum; ++i) {
    const ElfW(Phdr)& ph = info->dlpi_phdr[i];
    if (ph.p_type != PT_LOAD) continue;
    const uintptr_t start = info->dlpi_addr + ph.p_vaddr;
    if (lookup.address < start) continue;
    const uintptr_t into = lookup.address - start;
    if (into >= ph.p_memsz) continue;
    // The address is this object's; only the main program's file part will do.
    const bool main_program = info->dlpi_name == nullptr || info->dlpi_name[0] == '\0';
    // The subtraction cannot wrap, since into <= p_filesz is tested first: with p_filesz 100 and
    // into 90, n may be at most 10.
    if (main_program && into <= ph.p_filesz && lookup.n <= ph.p_filesz - into) {
      lookup.offset = static_cast<long>(ph.p_offset + into);
    }
    // Ends the walk once the owner is found, even with the offset still -1.
    return 1;
  }
  return 0;
}

}  // namespace

long ProgramFileOffset(const void* address, size_t n) {
  Lookup lookup{reinterpret_cast<uintptr_t>(address), n};
  dl_iterate_phdr(FindInLoadSegments, &lookup);
  return lookup.offset;
}

}  // namespace rw
