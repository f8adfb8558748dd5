// The program's entry: deals with the command line (help, version, info and the checks on
// a plan to open end here, on the terminal, before any window), then opens the window,
// runs start-up until the program ends, and hands the exit code back. The window closes
// with the program, so the farewell the exit screen wrote also goes to standard output,
// in UTF-8, where the terminal keeps it.
#include <unistd.h>

#include <cstdio>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "app/command_line.h"
#include "app/shown_text.h"
#include "app/startup.h"
#include "core/program.h"
#include "platform/backends/sdl_backend.h"
#include "platform/console/cp437.h"
#include "platform/disk/dos.h"

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + (argc > 0 ? 1 : 0), argv + argc);
  rw::Dos dos;
  const rw::CommandOutcome outcome = rw::RunCommandLine(args, dos, std::cout, std::cerr);
  if (!outcome.open_window) return outcome.exit_code;
  // Plans live in the current directory: one named with its directory is worked on there,
  // so that its saves and the file screen are where the plan is.
  if (!outcome.plan_dir.empty() && chdir(outcome.plan_dir.c_str()) != 0) {
    std::fprintf(stderr, "roomwise: %s: cannot work in this directory\n",
                 rw::ShownName(outcome.plan_dir).c_str());
    return rw::kExitFileTrouble;
  }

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
    if (outcome.plan_file.empty()) {
      rw::StartUp(*program);
    } else {
      rw::StartUpWithPlan(*program, outcome.plan_file);
    }
  } catch (const rw::ProgramExit& e) {
    code = e.code;
  }
  if (!program->con.farewell.empty()) {
    std::printf("%s\n", rw::Utf8FromCp437(program->con.farewell).c_str());
  }
  return code;
}
