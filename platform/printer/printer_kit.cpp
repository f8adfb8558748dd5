// The printer kit (see printer_kit.h). The driver's display is written straight into the
// text screen's cells at the status position, so the console's window, cursor and
// colours stay as the program left them; it is shown at each step and kept on screen.
#include "platform/printer/printer_kit.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "platform/backends/backend.h"
#include "platform/console/text_console.h"
#include "platform/printer/printer_encoders.h"
#include "platform/printer/printer_page.h"
#include "platform/printer/printer_port.h"

namespace rw {

namespace {

// Line pads or cuts to this width, and a bar needs 49 of it: 12 for the label, a bracket, 30 cells
// and 6 for the tail.
constexpr int kDisplayWidth = 56;  // characters, inside the program's print frame
constexpr int kBarCells = 30;
constexpr uint8_t kBarDone = 219, kBarToDo = 176;  // code page 437 blocks

// The driver's own lines on the text screen, from the status position.
class DriverDisplay {
 public:
  DriverDisplay(TextConsole* console, int column, int row)
      : c_(console), column_(column), row_(row) {}

  // With no console, or one without a pc, the drawing calls do nothing and AskTryAgain answers no.
  bool shown() const { return c_ != nullptr && c_->pc != nullptr; }

  // Writes all the line's cells, so a shorter text wipes what a longer one left and an empty text
  // clears the line. Cells off the screen are skipped, since a status position may be as large as
  // 255. The caller has to call Present.
  void Line(int line, std::string_view text) {
    if (!shown()) return;
    const int y = row_ + line;
    if (y < 0 || y >= kTextRows) return;
    uint8_t* cells = ScreenCells(*c_);
    for (int i = 0; i < kDisplayWidth; ++i) {
      const int x = column_ + i;
      if (x < 0 || x >= kTextColumns) continue;
      uint8_t* cell = cells + (y * kTextColumns + x) * 2;
      cell[0] = i < int(text.size()) ? static_cast<uint8_t>(text[i]) : ' ';
      cell[1] = c_->text_attr;
    }
  }

  // A progress bar; redrawn only when it shows something new.
  void Bar(int line, std::string_view label, size_t done, size_t total, int& shown_percent) {
    // A total of 0 counts as finished, which also avoids dividing by it. With 1 of 3 done this is
    // 33 percent, and 33 * 30 / 100 fills 9 cells.
    const int percent = total == 0 ? 100 : int(std::min<size_t>(100, done * 100 / total));
    // The last percentage belongs to the caller, one for each bar; setting it to -1 forces the
    // next draw.
    if (percent == shown_percent) return;
    shown_percent = percent;
    std::string text(label);
    text.resize(12, ' ');
    text += '[';
    const int cells = percent * kBarCells / 100;
    text.append(size_t(cells), char(kBarDone));
    text.append(size_t(kBarCells - cells), char(kBarToDo));
    char tail[8];
    std::snprintf(tail, sizeof tail, "] %3d%%", percent);
    text += tail;
    Line(line, text);
    Present();
  }

  // The driver's question after a fault: the problem on two lines (a long one loses its
  // middle, where a path is), then Enter (or R) tries again, Esc (or G) gives up.
  bool AskTryAgain(std::string_view problem) {
    // With nobody to ask, the answer is to give up, so PrintPage's loop cannot wait for a key.
    if (!shown()) return false;
    std::string text(problem);
    constexpr size_t kRoom = 2 * kDisplayWidth;
    if (text.size() > kRoom) {
      const size_t head = kDisplayWidth - 6;
      // Keeps 50 characters of the head, three dots and the last 59, exactly the 112 that two
      // lines hold.
      text = text.substr(0, head) + "..." + text.substr(text.size() - (kRoom - head - 3));
    }
    Line(3, std::string_view(text).substr(0, std::min(text.size(), size_t(kDisplayWidth))));
    Line(4, text.size() > kDisplayWidth ? std::string_view(text).substr(kDisplayWidth) : "");
    Line(5, "Enter: try again     Esc: give up");
    bool again = false;
    for (;;) {
      const uint8_t key = ReadKey(*c_);
      if (key == 0) {
        // The second read has to be made: Home's scan code is 71, the same as 'G', and Insert's is
        // 82, the same as 'R', so a code left over would be taken for an answer.
        ReadKey(*c_);  // a special key's scan code: not an answer
        continue;
      }
      if (key == 13 || key == 'R' || key == 'r') {
        again = true;
        break;
      }
      if (key == 27 || key == 'G' || key == 'g') break;
    }
    for (int line = 3; line <= 5; ++line) Line(line, "");
    Present();
    return again;
  }

  void Present() {
    if (shown() && c_->pc->backend != nullptr) c_->pc->backend->present(*c_->pc);
  }

 private:
  TextConsole* c_;
  int column_, row_;
};

}  // namespace

void ResetDriverConfig(PrinterOutput& out) { out.driver_config.clear(); }

bool AppendStatusPosition(PrinterOutput& out, int column, int row) {
  // Each value is stored in one byte of the record, so a larger one would not survive the cast.
  if (column < 0 || column > 255 || row < 0 || row > 255) return false;
  out.driver_config.insert(
      out.driver_config.end(),
      {kStatusPositionRecord, static_cast<uint8_t>(column), static_cast<uint8_t>(row)});
  return true;
}

void ReadDriverConfig(PrinterOutput& out) {
  // The bytes 4, 18, 10 give column 18, row 10. A record cut short at the end is ignored.
  out.status_column = 0;
  out.status_row = 0;
  const std::vector<uint8_t>& records = out.driver_config;
  // Records are read while they are status positions; any other type ends them, since
  // its length is not known.
  for (size_t at = 0; at + 3 <= records.size() && records[at] == kStatusPositionRecord; at += 3) {
    out.status_column = records[at + 1];
    out.status_row = records[at + 2];
  }
}

uint8_t PrinterStatusByte(const PrinterOutput& out, PrinterPort port) {
  // A capture is answered first, so no port is resolved or asked.
  if (out.capture != nullptr) return kBiosReady;
  return DestinationStatus(ResolveDestination(port, out.environment));
}

int CheckPrinterStatus(const PrinterOutput& out) { return PrinterStatusOf(PrinterStatusByte(out)); }

void SizeTextHeight(GraphicsDevice& g, int h) {
  int x_aspect = 0, y_aspect = 0;
  GetAspectRatio(g, x_aspect, y_aspect);
  const TextSettings text = GetTextSettings(g);
  SetTextStyle(g, text.font, text.direction, kUserCharSize);
  // Measured at a scale of 1:1, so the result does not depend on the size set before. If H is then
  // 20 dots high and h is 30, y_factor is 150, set below as 150/100.
  SetUserCharSize(g, 1, 1, 1, 1);
  const int t = TextHeight(g, "H");
  const int y_factor = static_cast<int>(std::trunc(double(h) / t * 100));
  const int x_factor = text.direction == kHorizDir
                           ? static_cast<int>(std::trunc(double(y_factor) * y_aspect / x_aspect))
                           : static_cast<int>(std::trunc(double(y_factor) * x_aspect / y_aspect));
  SetUserCharSize(g, x_factor, 100, y_factor, 100);
}

void FitText(GraphicsDevice& g, int h, int w, std::string_view s) {
  SizeTextHeight(g, h);
  const int width = TextWidth(g, s);
  if (width > w) {
    // Scales the width SizeTextHeight just set, counting on its divisor of 100: a factor of 150
    // with text 300 dots wide and room for 200 becomes 100. Truncating rounds towards narrower,
    // and the height factor is passed back as it was.
    const int x_factor = static_cast<int>(std::trunc(double(g.user_mult_x) * w / width));
    SetUserCharSize(g, x_factor, 100, g.user_mult_y, 100);
  }
}

void OpenPrinterPage(GraphicsDevice& g) {
  ReadDriverConfig(g.printer);
  // Cleared here so that the page before cannot be mistaken for this one's result.
  g.printer.last_outcome = PageOutcome::None;
  g.printer.last_page_bytes = 0;
}

void PrintPage(GraphicsDevice& g, const Surface& page) {
  PrinterOutput& out = g.printer;
  // User drivers are numbered from kFirstUserDriver, so the difference indexes the device's table;
  // it is checked on both sides before use.
  const int user_index = page.driver - kFirstUserDriver;
  const bool known = user_index >= 0 && user_index < int(g.user_drivers.size());
  const PrinterDriver* driver = known ? g.user_drivers[user_index] : nullptr;
  const PrinterPageGeometry geometry =
      driver != nullptr ? PageGeometry(*driver, page.mode) : PrinterPageGeometry{};
  // Negative sizes count as 0; cast to size_t directly they would become huge.
  const size_t dots = size_t(std::max(page.width, 0)) * size_t(std::max(page.height, 0));
  if (!geometry.valid || page.page_pixels.size() < dots) {
    out.last_outcome = PageOutcome::GivenUp;
    return;
  }

  DriverDisplay display(out.console, out.status_column, out.status_row);
  int rasterised = -1, printed = -1;
  display.Bar(0, "Rasterising", 0, 1, rasterised);
  display.Bar(1, "Printing", 0, 1, printed);
  const PaperRaster paper =
      PaperFromPage(page.page_pixels.data(), page.width, page.height, geometry.landscape);
  const PrinterOptions options = PrinterOptionsFrom(out.environment);
  const std::string bytes = driver->encode(paper, geometry, options, [&](int done, int total) {
    display.Bar(0, "Rasterising", size_t(done), size_t(total), rasterised);
  });
  // Completes the bar even if the encoder made no last report; at 100 percent already, this draws
  // nothing.
  display.Bar(0, "Rasterising", 1, 1, rasterised);
  // Set before sending, so a page given up at the port still has its size recorded.
  out.last_page_bytes = bytes.size();

  if (out.capture != nullptr) {
    out.capture->append(bytes);
    display.Bar(1, "Printing", 1, 1, printed);
    out.last_outcome = PageOutcome::Printed;
    return;
  }
  const PrinterPort port = DecodePrinterMode(page.mode).port();
  // Where in the encoded bytes the next attempt starts. The page is encoded once, and retries go
  // on with the same bytes.
  size_t from = 0;
  for (;;) {
    // Resolved again on each attempt, so a retry follows the environment as it stands then.
    const Destination destination = ResolveDestination(port, out.environment);
    // Forces a redraw on a retry, even at the percentage where the last attempt stopped.
    printed = -1;
    const SendResult sent = SendToDestination(
        destination, bytes, from, out.stall_timeout_ms,
        [&](size_t done) { display.Bar(1, "Printing", done, bytes.size(), printed); });
    if (sent.ok) {
      display.Bar(1, "Printing", 1, 1, printed);
      out.last_outcome = PageOutcome::Printed;
      return;
    }
    if (!display.AskTryAgain(sent.problem)) {
      out.last_outcome = PageOutcome::GivenUp;
      return;
    }
    from = sent.resume_at;
  }
}

}  // namespace rw
