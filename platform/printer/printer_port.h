// The printer ports: where each one leads (a device, a file or a print command, from the
// ROOMWISE_LPT1 ... variables the way a redirected port worked on the original machine),
// the status check in the BIOS printer service's bits, and sending a page there. Faults
// come back as words for the driver's prompt; nothing here waits for ever, and a print
// command that stops reading never stops the program.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "platform/printer/printer_page.h"

namespace rw {

// Looks a variable up; empty when unset. An empty function reads the process environment.
using EnvironmentLookup = std::function<std::optional<std::string>(std::string_view name)>;

// The redirection variable of a port: "ROOMWISE_LPT1", "ROOMWISE_LPT2", "ROOMWISE_COM1",
// "ROOMWISE_COM2".
std::string_view PortVariable(PrinterPort port);

// A variable's value by the lookup (the process environment when it is empty).
std::optional<std::string> LookUpVariable(const EnvironmentLookup& environment,
                                          std::string_view name);

// Beside the port variables: set to anything but "" or "0", the laser printer takes PCL
// compression (a LaserJet IIP or III and later). Unset, pages go as every LaserJet
// prints them.
inline constexpr std::string_view kPclCompressionVariable = "ROOMWISE_PCL_COMPRESSION";
// What the printer takes, from those variables.
PrinterOptions PrinterOptionsFrom(const EnvironmentLookup& environment);

struct Destination {
  enum class Kind { Device, File, Command };
  Kind kind = Kind::Device;
  std::string target;  // the path, or the command line after the '|'
};

// Where a port leads now: its variable's value ("|command" pipes the page to the
// command, anything else is a path: a character device is written as a device, any
// other path is a file the pages are appended to), or else the port's own device
// (LPT 1 /dev/usb/lp0 when that exists, else /dev/lp0; LPT 2 /dev/lp1; COM 1
// /dev/ttyS0; COM 2 /dev/ttyS1).
Destination ResolveDestination(PrinterPort port, const EnvironmentLookup& environment);

// BIOS printer status bits.
inline constexpr uint8_t kBiosTimeout = 0x01;
inline constexpr uint8_t kBiosIoError = 0x08;
inline constexpr uint8_t kBiosSelected = 0x10;
inline constexpr uint8_t kBiosOutOfPaper = 0x20;
inline constexpr uint8_t kBiosAcknowledge = 0x40;
inline constexpr uint8_t kBiosNotBusy = 0x80;
// What a destination that is always ready reports, and one that cannot be opened: the
// service timed out with an error, which the status check reads as "off or busy".
inline constexpr uint8_t kBiosReady = kBiosNotBusy | kBiosSelected;
inline constexpr uint8_t kBiosUnreachable =
    kBiosNotBusy | kBiosSelected | kBiosIoError | kBiosTimeout;

// The printer status of a BIOS status byte: 0 ready, 1 out of paper, 2 busy, 3 not
// selected, 4 input/output error (off or busy).
inline constexpr int kPrinterReady = 0;
inline constexpr int kPrinterOutOfPaper = 1;
inline constexpr int kPrinterBusy = 2;
inline constexpr int kPrinterNotSelected = 3;
inline constexpr int kPrinterIoError = 4;
int PrinterStatusOf(uint8_t bios_status);

// The BIOS byte of a parallel port's status lines as the kernel gives them (LPGETSTATUS):
// the same bits, with the error and acknowledge lines (active low) turned round. A USB
// printer reports no busy line, so it counts as not busy.
uint8_t BiosStatusFromLines(uint8_t lines, bool usb_printer);

// The BIOS status byte of a destination: a device's status lines (a device without them,
// such as a serial line, is ready), a file or a command always ready, a device or file
// that cannot be opened kBiosUnreachable.
uint8_t DestinationStatus(const Destination& destination);

// Sends bytes[from...] to a destination: a device is written as it takes them, a file
// has the page appended (and cut back off again when it fails), a command is started
// with /bin/sh -c and fed the page on its standard input, and has printed it only when
// it read every byte and exited with status 0. sent is told the bytes taken
// so far. stall_ms bounds every wait: for the port to take more, and for a command to
// finish once it has the page (it is stopped then).
struct SendResult {
  bool ok = false;
  // Where a retry carries on: a device has kept what it took; a file or a command
  // starts the page again.
  size_t resume_at = 0;
  std::string problem;  // for the prompt, when !ok
};
SendResult SendToDestination(const Destination& destination, std::string_view bytes, size_t from,
                             int stall_ms, const std::function<void(size_t sent)>& sent = {});

}  // namespace rw
