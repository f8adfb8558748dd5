// Feeds arbitrary bytes to the plan loader as a .PLN file, with its header test and the
// boxes it may show, and then redraws whatever plan came of it. Any key the loader asks
// for is Esc, which answers every box and leaves the file selection screen; a loader that
// asked for more than the script holds ends the run with ScriptEnded instead of waiting.
#include <stdlib.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>

#include "app/program.h"
#include "app/startup.h"
#include "files/plan_files.h"
#include "plan/redraw.h"
#include "platform/headless_backend.h"
#include "textui/windows.h"

namespace {

std::string& ScratchDirectory() {
  static std::string path;
  return path;
}

void RemoveScratchDirectory() {
  std::error_code ec;
  std::filesystem::current_path("/", ec);
  std::filesystem::remove_all(ScratchDirectory(), ec);
}

// Every run works in one private directory, made at the first run and removed at exit.
bool EnterScratchDirectory() {
  static const bool entered = [] {
    char pattern[] = "/tmp/roomwise-fuzz-XXXXXX";
    if (mkdtemp(pattern) == nullptr || chdir(pattern) != 0) return false;
    ScratchDirectory() = pattern;
    std::atexit(RemoveScratchDirectory);
    return true;
  }();
  return entered;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (!EnterScratchDirectory()) return 0;
  const std::string name = "FUZZ.PLN";
  {
    std::ofstream out(name, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  }

  rw::HeadlessBackend backend({rw::key::Esc, rw::key::Esc, rw::key::Esc, rw::key::Esc});
  rw::Program p(backend);
  rw::InitWindows(p.windows, p.con);
  rw::ClearPlan(p.plan, 1);
  p.chosen_file_name = name;
  try {
    rw::LoadPlan(p, name);
  } catch (const rw::ScriptEnded&) {
  }
  try {
    rw::StartGraphics(p);
    rw::RedrawPlan(p);
  } catch (const rw::ScriptEnded&) {
  } catch (const rw::ProgramExit&) {
  }
  return 0;
}
