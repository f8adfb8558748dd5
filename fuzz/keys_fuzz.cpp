// Feeds arbitrary bytes to the whole program as keys, from start-up on, in a fresh
// directory of good and damaged plan files; a broken invariant (the plan store's, a
// window left open while the editor waits, an exit code other than 0 or 1) aborts, so
// the fuzzer keeps the input. The driver is the one the seeded test in
// tests/robustness runs. The program works in its current directory, so each input
// runs in the scratch directory and the fuzzer's own directory is put back before the
// input returns: the fuzzer's relative paths keep meaning what they meant. A crash
// mid-input happens in the scratch directory; give -artifact_prefix as an absolute path
// (.ci/fuzz does) to keep what it found.
#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <span>
#include <string>
#include <system_error>

#include "tests/support/key_fuzz.h"

namespace {

std::string& ScratchDirectory() {
  static std::string path;
  return path;
}

void RemoveScratchDirectory() {
  std::error_code ec;
  std::filesystem::remove_all(ScratchDirectory(), ec);
}

// Made at the first run and removed at exit.
bool MakeScratchDirectory() {
  static const bool made = [] {
    char pattern[] = "/tmp/roomwise-keys-fuzz-XXXXXX";
    if (mkdtemp(pattern) == nullptr) return false;
    ScratchDirectory() = pattern;
    std::atexit(RemoveScratchDirectory);
    rw::test::PointPrinterPortsAt(ScratchDirectory());
    return true;
  }();
  return made;
}

// Empties the scratch directory and fills it afresh, so every input meets the same files.
void RefillScratchDirectory() {
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator(ScratchDirectory(), ec)) {
    std::filesystem::remove_all(entry.path(), ec);
  }
  rw::test::FillFuzzDirectory(ScratchDirectory());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (!MakeScratchDirectory()) return 0;
  RefillScratchDirectory();
  const int home = open(".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (home < 0 || chdir(ScratchDirectory().c_str()) != 0) {
    if (home >= 0) close(home);
    return 0;
  }
  const rw::test::KeyFuzzOutcome out =
      rw::test::RunKeyFuzz(rw::test::KeysFromBytes(std::span<const uint8_t>(data, size)));
  if (fchdir(home) != 0) std::abort();
  close(home);
  if (!out.broken.empty()) {
    std::fprintf(stderr, "keys_fuzz: %s\n", out.broken.c_str());
    std::abort();
  }
  return 0;
}
