// The program's entry: opens the window, runs start-up until the program ends, and hands
// the exit code back. The window closes with the program, so the last line written on
// the text screen (the farewell) also goes to standard output, where the terminal keeps it.
#include <cstdio>
#include <memory>
#include <string>

#include "app/startup.h"
#include "core/program.h"
#include "platform/dos.h"
#include "platform/sdl_backend.h"

namespace {

// The text row the cursor stands on, without its surrounding blanks.
std::string CursorRowText(const rw::Pc& pc) {
  std::string row;
  const int r = pc.cursor_row >= 1 && pc.cursor_row <= rw::kTextRows ? pc.cursor_row : 1;
  for (int c = 0; c < rw::kTextColumns; ++c) {
    row += static_cast<char>(pc.cells[((r - 1) * rw::kTextColumns + c) * 2]);
  }
  const size_t first = row.find_first_not_of(" \0", 0, 2);
  if (first == std::string::npos) return {};
  const size_t last = row.find_last_not_of(" \0", std::string::npos, 2);
  return row.substr(first, last - first + 1);
}

}  // namespace

int main() {
  std::string error;
  std::unique_ptr<rw::SdlBackend> backend = rw::SdlBackend::Open(error);
  if (!backend) {
    std::fprintf(stderr, "roomwise: %s\n", error.c_str());
    return 1;
  }
  // The program's state holds the whole framebuffer: it lives on the heap, not the stack.
  auto program = std::make_unique<rw::Program>(*backend);
  // Saves change the file this program was started from. Only the real entry names it:
  // a program that tests start on the test binary must never write into that.
  program->settings.program_path = rw::ProgramPath();
  int code = 0;
  try {
    rw::StartUp(*program);
  } catch (const rw::ProgramExit& e) {
    code = e.code;
  }
  if (program->pc.display_mode == rw::DisplayMode::Text) {
    const std::string last_line = CursorRowText(program->pc);
    if (!last_line.empty()) std::printf("%s\n", last_line.c_str());
  }
  return code;
}
