// What the plan-file and file-screen tests share: a temporary current directory, a
// Program on a scripted back-end that keeps a copy of the text screen at every key it
// hands out (so a test sees each box as the user saw it), and small file helpers.
#pragma once

#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <iterator>
#include <string>
#include <vector>

#include "app/program.h"
#include "platform/headless_backend.h"
#include "textui/windows.h"

namespace rw::test {

using Bytes = std::vector<uint8_t>;
using Cells = std::array<uint8_t, kCellBytes>;

// Makes a fresh directory the current one for the test's life.
class TempCurrentDir {
 public:
  TempCurrentDir() : old_(std::filesystem::current_path()) {
    std::string pattern = (std::filesystem::temp_directory_path() / "roomwise-files-XXXXXX");
    dir_ = mkdtemp(pattern.data());
    std::filesystem::current_path(dir_);
  }
  ~TempCurrentDir() {
    std::error_code ec;
    std::filesystem::current_path(old_, ec);
    std::filesystem::remove_all(dir_, ec);
  }
  TempCurrentDir(const TempCurrentDir&) = delete;
  TempCurrentDir& operator=(const TempCurrentDir&) = delete;
  const std::filesystem::path& path() const { return dir_; }

 private:
  std::filesystem::path old_;
  std::filesystem::path dir_;
};

class SnapshotBackend : public HeadlessBackend {
 public:
  using HeadlessBackend::HeadlessBackend;
  KeyEvent wait_key(Pc& pc) override {
    screens.push_back(pc.cells);
    return HeadlessBackend::wait_key(pc);
  }
  // The text screen as it stood at each key read, in order.
  std::vector<Cells> screens;
};

struct FilesRig {
  explicit FilesRig(std::initializer_list<ScriptItem> keys = {}) : backend(keys) {
    InitWindows(p.windows, p.con);
    ClearPlan(p.plan, 1);
  }
  TempCurrentDir dir;
  SnapshotBackend backend;
  Program p{backend};
};

inline void WriteFile(const std::string& name, const Bytes& bytes) {
  std::ofstream out(name, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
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

// `length` characters of the text screen from a 1-based column and row.
inline std::string TextAt(const Cells& cells, int column, int row, int length) {
  std::string s;
  for (int i = 0; i < length && column + i <= kTextColumns; ++i) {
    s.push_back(static_cast<char>(cells[static_cast<size_t>((row - 1) * 160 + (column - 1 + i) * 2)]));
  }
  return s;
}

inline uint8_t AttrAt(const Cells& cells, int column, int row) {
  return cells[static_cast<size_t>((row - 1) * 160 + (column - 1) * 2 + 1)];
}

// True when `text` stands anywhere on row `row`.
inline bool RowHas(const Cells& cells, int row, const std::string& text) {
  return TextAt(cells, 1, row, kTextColumns).find(text) != std::string::npos;
}

// True when `text` stands anywhere on the screen.
inline bool ScreenHas(const Cells& cells, const std::string& text) {
  for (int row = 1; row <= kTextRows; ++row) {
    if (RowHas(cells, row, text)) return true;
  }
  return false;
}

}  // namespace rw::test
