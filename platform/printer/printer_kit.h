// The printer kit: what the program calls around a printer page besides the drawing
// operations. The driver configuration tells the driver where its progress display
// goes; the status check asks the first parallel port whether it is ready; text-height
// sizing and text fitting size the stroked fonts in device dots. OpenPrinterPage and
// PrintPage are what InitGraph and CloseGraph do for a printer page.
//
// A print, as the print job runs it:
//   g.printer.console = &console;              // once: the driver's display and prompts
//   ResetDriverConfig(g.printer); AppendStatusPosition(g.printer, 18, 10);
//   int driver = InstallUserDriver(g, "HPLJ2"), mode = 18;
//   InitGraph(g, driver, mode, "");            // the page; the text screen stays shown
//   ... draw ...
//   CloseGraph(g);                             // encodes, sends, asks on faults
#pragma once

#include <cstdint>
#include <string_view>

#include "platform/graphics/graphics_device.h"
#include "platform/printer/printer_page.h"
#include "platform/printer/printer_port.h"

namespace rw {

// The record that says where the progress display goes: type, column, row.
inline constexpr uint8_t kStatusPositionRecord = 4;

// The driver configuration is records in memory (out.driver_config), which our driver
// reads when a page is opened. Empties it.
void ResetDriverConfig(PrinterOutput& out);
// Appends a status position record (column and row from 0 at the top left of the text
// screen, each 0 to 255); false, with nothing appended, when they are out of range.
bool AppendStatusPosition(PrinterOutput& out, int column, int row);
// Reads the configuration into where the progress display goes: the last status
// position record wins; without one the top left corner.
void ReadDriverConfig(PrinterOutput& out);

// The printer status of the first parallel port (0 ready, 1 out of paper, 2 busy, 3 not
// selected, 4 off or busy) and the BIOS byte it comes from; with a capture set, ready.
uint8_t PrinterStatusByte(const PrinterOutput& out, PrinterPort port = PrinterPort::Lpt1);
int CheckPrinterStatus(const PrinterOutput& out);

// Text-height sizing: the current stroked font at user size, scaled so that TextHeight
// is h dots, its width corrected for the device's dot aspect ratio.
void SizeTextHeight(GraphicsDevice& g, int h);
// Text fitting: sizing to h, then narrowed when s is wider than w dots so that it fits.
void FitText(GraphicsDevice& g, int h, int w, std::string_view s);

// For InitGraph: a printer page was opened; the driver reads its configuration.
void OpenPrinterPage(GraphicsDevice& g);
// For CloseGraph: encodes the page for its driver and sends it to the port its mode
// names, showing progress and asking about faults on g.printer.console.
void PrintPage(GraphicsDevice& g, const Surface& page);

}  // namespace rw
