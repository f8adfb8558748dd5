// A copy of the running test executable in a temporary directory, for the tests that
// save settings into a program file: the copy has the same stored blocks at the same
// places as the running image, so saves aim at it exactly as the program aims at itself.
#pragma once

#include <filesystem>
#include <string>

#include "platform/disk/dos.h"
#include "settings/program_image.h"
#include "settings/settings_store.h"
#include "tests/support/temp_dir.h"

namespace rw::test {

class ProgramCopy {
 public:
  ProgramCopy() {
    std::filesystem::copy_file(ProgramPath(), path_);
    std::filesystem::permissions(path_, std::filesystem::perms(0750));
    original_ = bytes();
  }

  const std::string& path() const { return path_; }
  const TempDir& dir() const { return dir_; }
  std::string bytes() const { return dir_.read(kName); }
  // The file as copied, before any save.
  const std::string& original() const { return original_; }
  // Where a stored value lies in the file, and what the file holds there now.
  static long OffsetOf(StoredValue which) {
    const std::span<const uint8_t> stored = StoredBytes(which);
    return ProgramFileOffset(stored.data(), stored.size());
  }
  std::string ValueInFile(StoredValue which) const {
    return bytes().substr(static_cast<size_t>(OffsetOf(which)), StoredBytes(which).size());
  }

 private:
  static constexpr const char* kName = "roomwise";
  TempDir dir_;
  std::string path_ = (dir_ / kName).string();
  std::string original_;
};

// Bytes as a string, for comparing with file contents.
inline std::string Bytes(std::initializer_list<int> bytes) {
  std::string s;
  for (int b : bytes) s += static_cast<char>(b);
  return s;
}

}  // namespace rw::test
