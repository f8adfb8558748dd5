// The program's entry: deals with the command line (help, version, info and the checks on
// a plan to open end here, on the terminal, before any window), then opens the window and
// runs the program in it (run_program.h), settings kept in the program file itself, and
// hands the exit code back.
#include <unistd.h>

#include <cstdio>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "app/command_line.h"
#include "app/run_program.h"
#include "app/shown_text.h"
#include "platform/backends/sdl_backend.h"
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
  return rw::RunOnBackend(*backend, {rw::ProgramPath(), outcome.plan_file, {}, {}});
}
