// What every entry does once it has a back-end: a fresh Program on it, start-up until the
// program ends, and the farewell. The window's entry (main.cpp) and the page's
// (web_main.cpp) differ only in what comes before and what they hand in here.
#pragma once

#include <functional>
#include <string>

#include "core/program.h"
#include "platform/backends/backend.h"

namespace rw {

struct ProgramStart {
  // The file that keeps the settings (the program file, on the desktop). Only an entry
  // names it: a program that tests start on the test binary must never write into that.
  std::string program_path;
  // A plan to open on the drawing screen (in the current directory); empty for the main
  // menu.
  std::string plan_file;
  // The entry's own touches to the fresh Program before it starts.
  std::function<void(Program&)> prepare;
  // The entry's last look at the Program once it has ended, before it goes.
  std::function<void(Program&)> ended;
};

// Runs the program on the back-end until it ends and returns its exit code. The window
// closes with the program, so the farewell the exit screen wrote also goes to standard
// output, in UTF-8, where the terminal keeps it.
int RunOnBackend(Backend& backend, const ProgramStart& start);

}  // namespace rw
