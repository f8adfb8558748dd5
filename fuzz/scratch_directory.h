// A fuzz target's private scratch directory under /tmp, made at the first input and
// removed when the fuzzer exits. Named by its full path, so the fuzzer's own relative
// paths (a corpus among them) keep meaning what they meant.
#pragma once

#include <stdlib.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

namespace rw::fuzz {

namespace detail {
inline std::string& ScratchPath() {
  static std::string path;
  return path;
}
inline void RemoveScratch() {
  std::error_code ec;
  std::filesystem::remove_all(ScratchPath(), ec);
}
}  // namespace detail

// The directory's path; empty when it could not be made. The first call names it.
inline const std::string& ScratchDirectory(const char* name = "roomwise-fuzz") {
  static const bool made = [&] {
    std::string pattern = std::string("/tmp/") + name + "-XXXXXX";
    if (mkdtemp(pattern.data()) == nullptr) return false;
    detail::ScratchPath() = pattern;
    std::atexit(detail::RemoveScratch);
    return true;
  }();
  static const std::string none;
  return made ? detail::ScratchPath() : none;
}

}  // namespace rw::fuzz
