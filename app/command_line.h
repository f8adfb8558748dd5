// The command line: what the arguments ask for, read by one pure function, and the
// commands that end before any window opens (help, version, info, and the checks on a
// plan named to be opened). Arguments are outside input: they are only ever compared,
// copied and opened as the files they name, and shown with their control characters
// masked. What the window shows is start-up's.
#pragma once

#include <iosfwd>
#include <span>
#include <string>
#include <string_view>
#include <variant>

#include "app/plan_export.h"
#include "platform/disk/dos.h"

namespace rw {

inline constexpr int kExitOk = 0;
inline constexpr int kExitFileTrouble = 1;
inline constexpr int kExitUsage = 2;

enum class CommandAction {
  Start,          // no arguments: the main menu, as ever
  StartWithPlan,  // a plan file: straight into the drawing screen with it loaded
  Info,           // describe a plan file and end
  Export,         // draw a plan as its printout into a file of an export format and end
  Thumbnail,      // draw a plan as a file manager's thumbnail (a PNG) and end
  Help,
  Version,
};

struct Command {
  CommandAction action = CommandAction::Start;
  std::string plan_file;  // as given
  bool json = false;      // info: JSON for scripts
  std::string out_file;   // export: the file to write, as given
  ExportSettings export_settings;
  int thumbnail_size = 128;  // thumbnail: the larger side in pixels
  friend bool operator==(const Command&, const Command&) = default;
};

// A command line that cannot be carried out, with the line that says why.
struct CommandLineError {
  int exit_code = kExitUsage;
  std::string message;
  friend bool operator==(const CommandLineError&, const CommandLineError&) = default;
};

using ParsedCommand = std::variant<Command, CommandLineError>;

// Reads the arguments after the program's name. Nothing is looked up on disk.
ParsedCommand ParseCommandLine(std::span<const std::string> args);

// What the entry does once the command line has been dealt with.
struct CommandOutcome {
  bool open_window = false;  // start the program; otherwise end with exit_code
  int exit_code = kExitOk;
  std::string plan_dir;   // StartWithPlan: the directory to work in ("." for here)
  std::string plan_file;  // StartWithPlan: the plan's name there, with the .PLN ending
  friend bool operator==(const CommandOutcome&, const CommandOutcome&) = default;
};

// Carries out everything that needs no window: help and version on `out`; info on `out`
// (a damaged plan's reason on `err`); export into its file (its trouble on `err`); a plan to be
// opened is read once here, so that a missing or damaged one is refused with one line on `err` and
// no window.
CommandOutcome RunCommandLine(std::span<const std::string> args, Dos& d, std::ostream& out,
                              std::ostream& err);

// The help text that --help prints.
std::string UsageText();

}  // namespace rw
