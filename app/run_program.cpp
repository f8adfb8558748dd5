// The program's run on a back-end (see run_program.h).
#include "app/run_program.h"

#include <cstdio>
#include <memory>

#include "app/startup.h"
#include "platform/console/cp437.h"
#include "platform/disk/dos.h"

namespace rw {

int RunOnBackend(Backend& backend, const ProgramStart& start) {
  // The program's state holds the whole framebuffer: it lives on the heap, not the stack.
  auto program = std::make_unique<Program>(backend);
  program->settings.program_path = start.program_path;
  if (start.prepare) start.prepare(*program);
  int code = 0;
  try {
    if (start.plan_file.empty()) {
      StartUp(*program);
    } else {
      StartUpWithPlan(*program, start.plan_file);
    }
  } catch (const ProgramExit& e) {
    code = e.code;
  }
  if (start.ended) start.ended(*program);
  if (!program->con.farewell.empty()) {
    std::printf("%s\n", Utf8FromCp437(program->con.farewell).c_str());
  }
  return code;
}

}  // namespace rw
