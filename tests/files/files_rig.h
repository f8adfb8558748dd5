// What the plan-file and file-screen tests share: a Program on a scripted back-end in a
// temporary current directory, with a copy of the text screen kept at every key it
// waits for (so a test sees each box as the user saw it), and small file helpers.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <iterator>
#include <string>
#include <vector>

#include "core/program.h"
#include "platform/backends/headless_backend.h"
#include "tests/plan/plan_bytes.h"
#include "tests/support/screen_text.h"
#include "tests/support/temp_dir.h"
#include "textui/windows.h"

namespace rw::test {

struct FilesRig {
  explicit FilesRig(std::initializer_list<ScriptItem> keys = {}) : backend(keys) {
    backend.on_wait([this](const Pc& pc, size_t) {
      screens.push_back(pc.cells);
      cursors.push_back({pc.cursor_column, pc.cursor_row, pc.cursor_start, pc.cursor_end});
    });
    InitWindows(p.windows, p.con);
    ClearPlan(p.plan, 1);
  }
  TempCurrentDir dir;
  HeadlessBackend backend;
  Program p{backend};
  // The text screen and the cursor (column, row, first and last line) as they stood at
  // each key the program waited for, in order.
  std::vector<Cells> screens;
  std::vector<std::array<int, 4>> cursors;
};

inline void WriteFile(const std::string& name, const Bytes& bytes) {
  std::ofstream out(name, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()),
            static_cast<std::streamsize>(bytes.size()));
}

inline Bytes ReadFile(const std::string& name) {
  std::ifstream in(name, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The names in the current directory, sorted.
inline std::vector<std::string> DirectoryNames() {
  std::vector<std::string> names;
  for (const auto& e : std::filesystem::directory_iterator(".")) {
    names.push_back(e.path().filename().string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

}  // namespace rw::test
