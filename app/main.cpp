// The program's entry: opens the window, runs start-up until the program ends, and hands
// the exit code back. The window closes with the program, so the farewell the exit
// screen wrote also goes to standard output, in UTF-8, where the terminal keeps it.
#include <cstdio>
#include <memory>
#include <string>

#include "app/startup.h"
#include "core/program.h"
#include "platform/cp437.h"
#include "platform/dos.h"
#include "platform/sdl_backend.h"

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
  if (!program->con.farewell.empty()) {
    std::printf("%s\n", rw::Utf8FromCp437(program->con.farewell).c_str());
  }
  return code;
}
