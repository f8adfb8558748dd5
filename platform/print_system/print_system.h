// The print system of the desktop: its destinations (the printers it knows, by name) and
// a page handed to one of them as PDF. Only this room talks to the print system's
// library, and only when one of these calls is made: a program that never asks never
// contacts a print server. Each call makes its own connection and closes it, so a
// server that went away between calls is found out by the next. Nothing here waits for
// ever; every failure comes back as the print system's own words, bounded in length.
//
// The page's build (a web browser has no print system) leaves this room's print_system.cpp
// out and is compiled with ROOMWISE_NO_PRINT_SYSTEM: there the print system is not offered
// as a printer, and the calls into this room are compiled out (kPrintSystemBuilt).
#pragma once

#include <algorithm>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace rw {

// The longest destination name the print system gives and the program keeps.
inline constexpr size_t kDestinationNameMax = 127;
// The longest reason kept from the print system.
inline constexpr size_t kPrintSystemReasonMax = 120;

struct PrintDestination {
  std::string name;  // 1 to kDestinationNameMax characters, none of them a control character
  bool is_default = false;
};

struct PrintDestinations {
  bool running = false;  // false: no print system answered; reason says why
  std::vector<PrintDestination> destinations;
  std::string reason;
};

#ifdef ROOMWISE_NO_PRINT_SYSTEM
inline constexpr bool kPrintSystemBuilt = false;
#else
inline constexpr bool kPrintSystemBuilt = true;
#endif

// True for a name the program can keep: 1 to kDestinationNameMax bytes, none of them a
// control character. The settings keep it in every build.
inline bool UsableDestinationName(std::string_view name) {
  if (name.empty() || name.size() > kDestinationNameMax) return false;
  return std::none_of(name.begin(), name.end(), [](char c) {
    const auto byte = static_cast<unsigned char>(c);
    return byte < 32 || byte == 127;
  });
}

// The destinations, in the print system's order. Names that cannot be kept are left out.
PrintDestinations ListPrintDestinations();

// Why the destination (empty: the print system's default) would not take a page now:
// no print system, no such destination, stopped, or not accepting jobs. Nothing when it
// would.
std::optional<std::string> DestinationTrouble(std::string_view name);

// Hands the PDF file's bytes to the destination (empty: the default) as one job of that
// title. Nothing when the print system took the job, else its reason for refusing.
std::optional<std::string> SendPdfJob(std::string_view name, std::string_view title,
                                      std::string_view pdf);

}  // namespace rw
