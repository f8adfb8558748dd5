// The scenario harness.
#include "tests/support/scenario.h"

#include "app/editor_loop.h"
#include "app/startup.h"
#include "platform/disk/dos.h"
#include "session/graphics_screen.h"

namespace rw {

// Runs a start-up path or the bare editor over the scripted back-end until an exception ends it,
// then reads the screen that the same Program still holds.
Scenario::Scenario(std::initializer_list<ScriptItem> keys)
    : backend_(keys), program_(std::make_unique<Program>(backend_)) {}

namespace {

// Only these two exceptions count as an ending; others reach the test, and a body that simply
// returns sets neither result.
template <typename Body>
void RunUntilEnd(Scenario& s, Body body) {
  try {
    body();
  } catch (const ProgramExit& e) {
    s.exit_code = e.code;
  } catch (const ScriptEnded&) {
    s.script_ended = true;
  }
}

}  // namespace

Scenario& Scenario::Run() {
  RunUntilEnd(*this, [&] { StartUp(*program_); });
  return *this;
}

Scenario& Scenario::RunWithPlan(const std::string& plan_file) {
  RunUntilEnd(*this, [&] { StartUpWithPlan(*program_, plan_file); });
  return *this;
}

Scenario& Scenario::RunEditor() {
  RunUntilEnd(*this, [&] {
    Program& p = *program_;
    InitWindows(p.windows, p.con);
    ClearPlan(p.plan, 1);
    StartGraphics(p);
    EditorLoop(p);
  });
  return *this;
}

uint8_t Scenario::Char(int col, int row) const {
  // A cell is a character byte then its attribute, 160 bytes a row: column 3, row 2 is byte 164.
  return program_->pc.cells[(row - 1) * 160 + (col - 1) * 2];
}

uint8_t Scenario::Attr(int col, int row) const {
  return program_->pc.cells[(row - 1) * 160 + (col - 1) * 2 + 1];
}

std::string Scenario::Text(int col, int row, size_t n) const {
  std::string s;
  for (int i = 0; i < static_cast<int>(n); ++i) s += static_cast<char>(Char(col + i, row));
  return s;
}

// Counts from 0, unlike the text cells.
int Scenario::Pixel(int x, int y) const { return program_->pc.framebuffer[y * kScreenWidth + x]; }

}  // namespace rw
