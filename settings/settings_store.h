// The settings stored in the program file: the printer block (driver, port, resolution),
// the destination block (the print system's destination, by name) and the scale block
// (horizontal and vertical print scale as six-byte reals) are initialised data of the
// program, so a fresh copy carries the defaults. The Program holds what they held at
// start; a save writes its blocks (the printer and destination blocks together) or one
// scale back into the program file by replacing the file with a copy that differs only
// in those bytes. The offers to save belong to the screens that make the settings.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "platform/console/text_console.h"
#include "platform/disk/dos.h"
#include "platform/print_system/print_system.h"

namespace rw {

// The printer driver settings of the printer models (printer_models.h).
inline constexpr uint8_t kDriverEp9Pin = 1;
inline constexpr uint8_t kDriverEp24Pin = 2;
inline constexpr uint8_t kDriverHplj2 = 3;
inline constexpr uint8_t kDriverPrintSystem = 4;  // the desktop's print system, as PDF
inline constexpr uint8_t kPortLpt1 = 1, kPortLpt2 = 2, kPortCom1 = 3, kPortCom2 = 4;
inline constexpr uint8_t kResolution75 = 1, kResolution150 = 2;  // the laser's modes

inline constexpr size_t kPrinterBlockSize = 3;
inline constexpr size_t kScaleBlockSize = 12;
inline constexpr size_t kPrintScaleSize = 6;
// The destination block: the name's length (0 to 127), then the name, zeros after it.
inline constexpr size_t kDestinationBlockSize = 1 + kDestinationNameMax;

struct PrinterSettings {
  uint8_t driver = kDriverHplj2;
  uint8_t port = kPortLpt1;
  uint8_t resolution = kResolution150;
  friend bool operator==(const PrinterSettings&, const PrinterSettings&) = default;
};

struct SettingsState {
  PrinterSettings printer;
  double horizontal_print_scale = 1.0;
  double vertical_print_scale = 1.0;
  // The program file that saves change; empty when none is known, and every save fails.
  std::string program_path;
  // The print system's destination; empty for its default one.
  std::string print_destination;
};

// A setting outside its table (only a damaged program file holds one) takes its default.
PrinterSettings ValidPrinterSettings(PrinterSettings s);
// A print scale of zero or below, or not finite, is used as 1.0.
double ValidPrintScale(double scale);

// The stored values, by where they are loaded from.
enum class StoredValue {
  kPrinterBlock,
  kHorizontalPrintScale,
  kVerticalPrintScale,
  kDestinationBlock
};

// The bytes of a stored value in the running program's image: what the program file
// held at start (saves change the file, never the image).
std::span<const uint8_t> StoredBytes(StoredValue which);
// The settings that the given blocks hold, damaged values replaced. A destination block
// that is absent (a program file from before it) or damaged names no destination.
SettingsState SettingsFromBlocks(std::span<const uint8_t, kPrinterBlockSize> printer,
                                 std::span<const uint8_t, kScaleBlockSize> scales,
                                 std::span<const uint8_t> destination = {});
// The destination block that holds a name; all zeros for a name that cannot be kept.
std::array<uint8_t, kDestinationBlockSize> DestinationBlock(std::string_view name);
// The settings as the program file held them at start; no program path yet.
SettingsState LoadSettings();
// Writes bytes (the stored value's width) into the program file at the place the value
// is loaded from. Returns 0, or the I/O code of the first step that failed; then the
// file is as it was. A save of another copy of the program under way is waited for, and
// this one goes on top of it.
int WriteSetting(Dos& d, std::string_view program_path, StoredValue which,
                 std::span<const uint8_t> bytes);
// Each save writes the value as the settings hold it; each failed write puts "Error
// writing to executable file" on its own line at the console's cursor. True when every
// write succeeded; the settings are never changed. The printer save writes the printer
// and destination blocks together, in one write: both change or neither does.
bool WritePrinterSettings(const SettingsState& s, Dos& d, TextConsole& con);
bool WritePrintScales(const SettingsState& s, Dos& d, TextConsole& con);

}  // namespace rw
