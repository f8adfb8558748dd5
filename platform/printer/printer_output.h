// What a printer page needs from outside the drawing library: where its pages go and the
// text console its driver talks on. The graphics device holds one; the print job fills
// it in before InitGraph opens a page, and CloseGraph prints through it (printer_kit.h).
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace rw {

struct TextConsole;

// What became of the last page CloseGraph printed.
enum class PageOutcome { None, Printed, GivenUp };

struct PrinterOutput {
  // The console for the driver's progress display and its questions (try again or give
  // up). Without one a page is sent silently and a fault gives it up at once.
  TextConsole* console = nullptr;
  // Looks up a port's redirection variable (ROOMWISE_LPT1 ...) and what the printer
  // takes (ROOMWISE_PCL_COMPRESSION, printer_port.h). Empty: the process environment.
  // Tests give their own.
  std::function<std::optional<std::string>(std::string_view name)> environment;
  // When set, pages are appended here instead of going to a port (tests, benchmarks);
  // the status check then reports ready.
  std::string* capture = nullptr;
  // How long a port may take nothing, or a print command may run on after the page,
  // before the driver asks whether to try again.
  int stall_timeout_ms = 30000;

  // The driver's configuration records, as the program sets them before it opens a page
  // (printer_kit.h). Our driver reads them from here: nothing is written into the
  // current directory, which is the user's plan folder.
  std::vector<uint8_t> driver_config;
  // Where the progress display goes, from those records: column and row from 0 at the
  // top left of the text screen. Read when a page is opened.
  int status_column = 0;
  int status_row = 0;

  // The last page: what became of it and how many bytes of printer language it took.
  PageOutcome last_outcome = PageOutcome::None;
  size_t last_page_bytes = 0;
};

}  // namespace rw
