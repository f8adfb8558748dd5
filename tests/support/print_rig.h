// A print job set up for tests: a Program on the headless back-end in a temporary
// current directory (the plan's folder, into which a print writes nothing), the drawing
// screen open with a plan, pages printed into memory, and the text screen and
// framebuffer kept as they stood at every key the program waited for.
#pragma once

#include <array>
#include <fstream>
#include <functional>
#include <initializer_list>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/program.h"
#include "platform/backends/headless_backend.h"
#include "session/graphics_screen.h"
#include "session/plan_view.h"
#include "settings/printer_models.h"
#include "tests/support/printed_page.h"
#include "tests/support/screen_text.h"
#include "tests/support/temp_dir.h"

namespace rw::test {

// n bytes of a file from an offset, read without the rest of it (a program file is big).
inline std::string FileBytesAt(const std::string& path, long offset, size_t n) {
  std::ifstream in(path, std::ios::binary);
  in.seekg(offset);
  std::string bytes(n, '\0');
  in.read(bytes.data(), static_cast<std::streamsize>(n));
  bytes.resize(static_cast<size_t>(in.gcount()));
  return bytes;
}

struct PrintRig {
  explicit PrintRig(std::initializer_list<ScriptItem> keys = {}, int scale_code = 1)
      : backend(keys) {
    backend.on_wait([this](const Pc& pc, size_t) {
      screens.push_back(pc.cells);
      pictures.push_back(pc.framebuffer);
    });
    InitWindows(p.windows, p.con);
    ClearPlan(p.plan, scale_code);
    StartGraphics(p);
    p.gfx.printer.capture = &printed;
  }

  void Add(uint8_t kind, int x1, int y1, int x2, int y2, int line_type = 0) {
    AppendElement(p.plan, kind, x1, y1, x2, y2, {}, line_type);
  }
  // Draws the plan as the editor has it before Alt-P.
  void ShowPlan() { ClearAndRedraw(p); }

  // Ports from the test instead of the process environment; pages then go to them.
  void UsePorts(std::map<std::string, std::string> ports) {
    environment = std::move(ports);
    p.gfx.printer.capture = nullptr;
    p.gfx.printer.environment = [this](std::string_view name) -> std::optional<std::string> {
      const auto found = environment.find(std::string(name));
      if (found == environment.end()) return std::nullopt;
      return found->second;
    };
  }

  // Runs a job step until it returns (true) or the script runs out (false).
  bool Run(const std::function<void(Program&)>& step) {
    try {
      step(p);
      return true;
    } catch (const ScriptEnded&) {
      return false;
    }
  }

  // The page printed (one only) as the current printer selection prints it.
  PrintedPage Page() const {
    const PrinterModel& model = PrinterModelOf(ValidPrinterSettings(p.settings.printer).driver);
    return ReadPrintedPage(printed, model.driver->name, p.printer_selection.mode_number);
  }

  bool Saw(const std::string& text) const {
    for (const Cells& c : screens) {
      if (ScreenHas(c, text)) return true;
    }
    return false;
  }

  int Pixel(int x, int y) const { return p.pc.framebuffer[y * kScreenWidth + x]; }

  TempCurrentDir dir;
  HeadlessBackend backend;
  Program p{backend};
  std::string printed;
  std::map<std::string, std::string> environment;
  std::vector<Cells> screens;
  std::vector<std::array<uint8_t, kScreenWidth * kScreenHeight>> pictures;
};

}  // namespace rw::test
