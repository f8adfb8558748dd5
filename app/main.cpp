// The program's entry for now: opens the window and shows a text screen that echoes
// what is typed, until Alt + 2 3 2 on the number pad types character 232. The start-up
// sequence takes this place later.
#include <cstdio>
#include <memory>
#include <string>
#include <string_view>

#include "platform/pc.h"
#include "platform/sdl_backend.h"

namespace {

constexpr uint8_t kScreenAttr = 0x17;  // light grey on blue
constexpr uint8_t kTitleAttr = 0x1F;   // white on blue
constexpr int kTypingFirstRow = 14;
constexpr int kTypingLastRow = 23;

void PutText(rw::Pc& pc, int column, int row, std::string_view text, uint8_t attr) {
  for (char ch : text) {
    if (column < 1 || column > rw::kTextColumns || row < 1 || row > rw::kTextRows) return;
    size_t cell = static_cast<size_t>((row - 1) * rw::kTextColumns + (column - 1)) * 2;
    pc.cells[cell] = static_cast<uint8_t>(ch);
    pc.cells[cell + 1] = attr;
    ++column;
  }
}

void PutCentred(rw::Pc& pc, int row, std::string_view text, uint8_t attr) {
  PutText(pc, (rw::kTextColumns - static_cast<int>(text.size())) / 2 + 1, row, text, attr);
}

void DrawWelcome(rw::Pc& pc) {
  for (int row = 1; row <= rw::kTextRows; ++row) {
    PutText(pc, 1, row, std::string(rw::kTextColumns, ' '), kScreenAttr);
  }
  PutCentred(pc, 8, "Roomwise", kTitleAttr);
  PutCentred(pc, 10, "Hold Alt and type 232 on the number pad to quit", kScreenAttr);
  PutText(pc, 1, kTypingFirstRow - 2, "Type here:", kScreenAttr);
  pc.cursor_column = 1;
  pc.cursor_row = kTypingFirstRow;
}

// Echoes one typed character at the cursor; Backspace takes the last one back.
void Echo(rw::Pc& pc, uint8_t code) {
  int column = pc.cursor_column, row = pc.cursor_row;
  if (code == 8) {
    if (column > 1) {
      --column;
    } else if (row > kTypingFirstRow) {
      --row;
      column = rw::kTextColumns;
    }
    PutText(pc, column, row, " ", kScreenAttr);
  } else if (code >= 32 && code != 127) {
    if (row > kTypingLastRow) return;
    PutText(pc, column, row, std::string(1, static_cast<char>(code)), kTitleAttr);
    if (++column > rw::kTextColumns) {
      column = 1;
      ++row;
    }
  }
  pc.cursor_column = static_cast<uint8_t>(column);
  pc.cursor_row = static_cast<uint8_t>(row);
}

}  // namespace

int main() {
  std::string error;
  std::unique_ptr<rw::SdlBackend> backend = rw::SdlBackend::Open(error);
  if (backend == nullptr) {
    std::fprintf(stderr, "%s\n", error.c_str());
    return 1;
  }
  auto pc = std::make_unique<rw::Pc>();
  pc->backend = backend.get();
  DrawWelcome(*pc);
  for (;;) {
    rw::KeyEvent key = backend->wait_key(*pc);
    // Nothing can be lost here yet, so the close button may end the program.
    if (key.kind == rw::KeyEvent::Kind::Close) return 0;
    if (key.kind != rw::KeyEvent::Kind::Char) continue;
    if (key.code == 232) return 0;
    Echo(*pc, key.code);
  }
}
