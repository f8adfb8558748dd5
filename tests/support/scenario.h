// Runs the whole program from start-up on the headless back-end with a key script, in a
// fresh temporary current directory, and hands the test what it left: the Program (plan
// store, editor state, framebuffer and cells through program().pc), the tones and the
// exit code.
#pragma once

#include <filesystem>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>

#include "core/program.h"
#include "platform/backends/headless_backend.h"
#include "tests/support/temp_dir.h"

namespace rw {

class Scenario {
 public:
  explicit Scenario(std::initializer_list<ScriptItem> keys);

  // Start-up until the program ends or the script runs out. Set up the program (display,
  // operating-system version, files in dir()) before calling it.
  Scenario& Run();
  // Start-up as `roomwise PLAN.PLN` runs it: the plan file (in dir()) loaded without the
  // main menu.
  Scenario& RunWithPlan(const std::string& plan_file);
  // Straight into the editor loop, as after a new plan at the default size: windows set
  // up, an empty plan at scale code 1, the drawing screen open.
  Scenario& RunEditor();

  Program& program() { return *program_; }
  HeadlessBackend& backend() { return backend_; }
  // The temporary current directory, with helpers to write and read files in it.
  const test::TempDir& dir() const { return dir_; }

  // Set when the program ended; empty when the script ran out first.
  std::optional<int> exit_code;
  bool script_ended = false;

  // The text screen, 1-based column and row.
  uint8_t Char(int col, int row) const;
  uint8_t Attr(int col, int row) const;
  std::string Text(int col, int row, size_t n) const;
  // A framebuffer pixel in full-screen coordinates.
  int Pixel(int x, int y) const;

 private:
  test::TempCurrentDir dir_;
  HeadlessBackend backend_;
  std::unique_ptr<Program> program_;
};

}  // namespace rw
