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
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <span>
#include <string>
#include <system_error>

#include "fuzz/scratch_directory.h"
#include "tests/support/key_fuzz.h"

namespace {

// The scratch directory, with the printer ports pointed into it once.
const std::string& Scratch() {
  static const std::string& dir = []() -> const std::string& {
    const std::string& made = rw::fuzz::ScratchDirectory("roomwise-keys-fuzz");
    if (!made.empty()) rw::test::PointPrinterPortsAt(made);
    return made;
  }();
  return dir;
}

// Empties the scratch directory and fills it afresh, so every input meets the same files.
void RefillScratchDirectory() {
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator(Scratch(), ec)) {
    std::filesystem::remove_all(entry.path(), ec);
  }
  rw::test::FillFuzzDirectory(Scratch());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (Scratch().empty()) return 0;
  RefillScratchDirectory();
  const int home = open(".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (home < 0 || chdir(Scratch().c_str()) != 0) {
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
