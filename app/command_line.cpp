// The command line. Each subcommand is a row of a table: its name, its options (each
// with what it sets in the command) and its operands, so a new subcommand is a new row
// and the loop that reads the arguments stays as it is. The usage lines, --help and the
// check of the export's output file name their formats from the export's own table.
#include "app/command_line.h"

#include <sys/stat.h>

#include <algorithm>
#include <charconv>
#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <vector>

#include "app/plan_info.h"
#include "app/shown_text.h"
#include "plan/plan_file.h"
#include "platform/console/chars.h"
#include "roomwise_version.h"

namespace rw {

namespace {

enum class OptionTakes { Nothing, Value };

std::string Quoted(std::string_view arg) { return "'" + ShownName(arg) + "'"; }

// An error message when the option's value will not do; nothing when it was taken.
using ApplyOption = std::optional<std::string> (*)(Command& c, std::string_view value);

struct OptionSpec {
  std::string_view name;
  OptionTakes takes;
  ApplyOption apply;
};

struct OperandSpec {
  std::string Command::*member;
  std::string_view what;  // for the line that says it is missing
};

struct SubcommandSpec {
  std::string_view name;  // empty: a plan file to open
  CommandAction action;
  std::span<const OptionSpec> options;
  std::span<const OperandSpec> operands;
  std::string synopsis;
};

constexpr OptionSpec kInfoOptions[] = {
    {"--json", OptionTakes::Nothing,
     [](Command& c, std::string_view) -> std::optional<std::string> {
       c.json = true;
       return std::nullopt;
     }},
};
// A whole number in decimal, nothing else.
std::optional<int> WholeNumber(std::string_view text) {
  int n = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), n);
  if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return n;
}

// A decimal number such as 1 or 0.98, nothing else (no signs, exponents or names).
std::optional<double> DecimalNumber(std::string_view text) {
  if (text.empty() || text.find_first_not_of("0123456789.") != text.npos) return std::nullopt;
  double v = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
  if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return v;
}

constexpr OptionSpec kExportOptions[] = {
    {"--scale", OptionTakes::Value,
     [](Command& c, std::string_view value) -> std::optional<std::string> {
       if (value != "screen" && value != "scaled") {
         return "option '--scale' takes screen or scaled, not " + Quoted(value);
       }
       c.export_settings.scaled_printout = value == "scaled";
       return std::nullopt;
     }},
    {"--dpi", OptionTakes::Value,
     [](Command& c, std::string_view value) -> std::optional<std::string> {
       const std::optional<int> dpi = WholeNumber(value);
       if (!dpi || *dpi < kMinExportDpi || *dpi > kMaxExportDpi) {
         return "option '--dpi' takes a whole number from " + std::to_string(kMinExportDpi) +
                " to " + std::to_string(kMaxExportDpi) + ", not " + Quoted(value);
       }
       c.export_settings.dpi = *dpi;
       return std::nullopt;
     }},
    {"--print-scales", OptionTakes::Value,
     [](Command& c, std::string_view value) -> std::optional<std::string> {
       const size_t comma = value.find(',');
       const std::optional<double> x = DecimalNumber(value.substr(0, comma));
       const std::optional<double> y =
           comma == value.npos ? std::nullopt : DecimalNumber(value.substr(comma + 1));
       auto fits = [](std::optional<double> v) {
         return v && *v >= kMinPrintScale && *v <= kMaxPrintScale;
       };
       if (!fits(x) || !fits(y)) {
         return "option '--print-scales' takes two numbers from 0.25 to 4 as X,Y, not " +
                Quoted(value);
       }
       c.export_settings.print_scale_x = *x;
       c.export_settings.print_scale_y = *y;
       return std::nullopt;
     }},
};

constexpr OptionSpec kThumbnailOptions[] = {
    {"-s", OptionTakes::Value,
     [](Command& c, std::string_view value) -> std::optional<std::string> {
       const std::optional<int> size = WholeNumber(value);
       if (!size || *size < kMinThumbnailSize || *size > kMaxThumbnailSize) {
         return "option '-s' takes a whole number from " + std::to_string(kMinThumbnailSize) +
                " to " + std::to_string(kMaxThumbnailSize) + ", not " + Quoted(value);
       }
       c.thumbnail_size = *size;
       return std::nullopt;
     }},
};

constexpr OperandSpec kPlanOperand[] = {{&Command::plan_file, "a plan file"}};
constexpr OperandSpec kExportOperands[] = {{&Command::plan_file, "a plan file"},
                                           {&Command::out_file, "an output file"}};

// Items in a row: "A, B or C" with the separator ", " and the last one " or ".
std::string Joined(std::span<const std::string> items, std::string_view separator,
                   std::string_view last_separator) {
  std::string joined;
  for (size_t i = 0; i < items.size(); ++i) {
    if (i > 0) joined += i + 1 == items.size() ? last_separator : separator;
    joined += items[i];
  }
  return joined;
}

// Each export format's ending after a name: "OUT.pdf", or ".pdf" after none.
std::vector<std::string> FormatFiles(std::string_view name) {
  std::vector<std::string> files;
  for (const ExportFormatRow& f : ExportFormats()) {
    files.push_back(std::string(name) + std::string(f.ending));
  }
  return files;
}

// The output files of the usage lines: "OUT.pdf|OUT.svg|OUT.png".
std::string OutFiles() { return Joined(FormatFiles("OUT"), "|", "|"); }

// What each export format's file shows, formats that show the same named together:
// "PDF and SVG true size as shapes, PNG as the page's dots".
std::string WhatFormatsShow() {
  const std::span<const ExportFormatRow> formats = ExportFormats();
  std::vector<std::string> groups, names;
  for (size_t i = 0; i < formats.size(); ++i) {
    std::string name(formats[i].ending.substr(1));
    for (char& ch : name) ch = static_cast<char>(UpperCase(static_cast<uint8_t>(ch)));
    names.push_back(std::move(name));
    if (i + 1 < formats.size() && formats[i + 1].shows == formats[i].shows) continue;
    groups.push_back(Joined(names, ", ", " and ") + " " + std::string(formats[i].shows));
    names.clear();
  }
  return Joined(groups, ", ", ", ");
}

// A help line fits a terminal.
constexpr size_t kHelpWidth = 80;

// The words of a paragraph in lines of at most width characters, each ended.
std::string Wrapped(std::string_view text, size_t width) {
  std::string lines, line;
  for (size_t start = 0; start < text.size();) {
    const size_t end = std::min(text.find(' ', start), text.size());
    const std::string_view word = text.substr(start, end - start);
    if (!line.empty() && line.size() + 1 + word.size() > width) {
      lines += line + "\n";
      line.clear();
    }
    line += (line.empty() ? "" : " ") + std::string(word);
    start = end + 1;
  }
  return line.empty() ? lines : lines + line + "\n";
}

// The subcommands; made once, since the export's synopsis names the formats' endings.
std::span<const SubcommandSpec> Subcommands() {
  static const SubcommandSpec subcommands[] = {
      {"info", CommandAction::Info, kInfoOptions, kPlanOperand, "roomwise info [--json] PLAN.PLN"},
      {"export", CommandAction::Export, kExportOptions, kExportOperands,
       "roomwise export [--scale screen|scaled] [--dpi N] [--print-scales X,Y] PLAN.PLN " +
           OutFiles()},
      {"thumbnail", CommandAction::Thumbnail, kThumbnailOptions, kExportOperands,
       "roomwise thumbnail [-s SIZE] PLAN.PLN OUT.png"},
  };
  return subcommands;
}
const SubcommandSpec kOpenPlan = {
    "", CommandAction::StartWithPlan, {}, kPlanOperand, "roomwise PLAN.PLN"};

constexpr std::string_view kHelpHint = " (roomwise --help lists them)";

CommandLineError Usage(std::string message) {
  return {kExitUsage, "roomwise: " + std::move(message)};
}

const SubcommandSpec* FindSubcommand(std::string_view name) {
  for (const SubcommandSpec& s : Subcommands()) {
    if (s.name == name) return &s;
  }
  return nullptr;
}

const OptionSpec* FindOption(const SubcommandSpec& sub, std::string_view name) {
  for (const OptionSpec& o : sub.options) {
    if (o.name == name) return &o;
  }
  return nullptr;
}

bool IsOption(std::string_view arg) { return arg.size() > 1 && arg[0] == '-'; }

// --help or --version, where it stands on the line: it answers whatever came before it
// up to a "--".
struct HelpOrVersion {
  CommandAction action;
  size_t at;
};
std::optional<HelpOrVersion> AskedForHelpOrVersion(std::span<const std::string> args) {
  for (size_t i = 0; i < args.size(); ++i) {
    if (args[i] == "--") break;
    if (args[i] == "--help" || args[i] == "-h") return HelpOrVersion{CommandAction::Help, i};
    if (args[i] == "--version") return HelpOrVersion{CommandAction::Version, i};
  }
  return std::nullopt;
}

// The first operand after position `at`: a word that is no option, or anything after a
// "--". Options after --help or --version change nothing, but an operand there was meant
// for a command that is not being run.
const std::string* OperandAfter(std::span<const std::string> args, size_t at) {
  bool options_done = false;
  for (size_t i = at + 1; i < args.size(); ++i) {
    if (!options_done && args[i] == "--") {
      options_done = true;
    } else if (options_done || !IsOption(args[i])) {
      return &args[i];
    }
  }
  return nullptr;
}

// True when the plan's directory holds more than one file of its name in any case
// (house.pln and house.PLN): only the name as given then says which is meant.
bool HasTwin(Dos& d, std::string_view path, std::string_view base) {
  int same_name = 0;
  SearchRec s;
  FindFirst(d, path, kAttrAny, s);
  while (d.io_result == kIoOk) {
    if ((s.attr & (kAttrDirectory | kAttrVolume)) == 0 && SameNameAnyCase(s.name, base)) {
      ++same_name;
    }
    FindNext(d, s);
  }
  FindClose(s);
  IOResult(d);
  return same_name > 1;
}

// The plan's directory and its name there in upper case, as the file screen names a
// file; the disk services find it whatever its case on disk, and saves keep that name.
// A name with a twin in another case is kept as given, since in upper case it would
// mean neither file.
std::pair<std::string, std::string> SplitPlanPath(Dos& d, std::string_view path) {
  const size_t slash = path.rfind('/');
  std::string dir = slash == path.npos ? "."
                    : slash == 0       ? "/"
                                       : std::string(path.substr(0, slash));
  std::string base(slash == path.npos ? path : path.substr(slash + 1));
  if (HasTwin(d, path, base)) return {std::move(dir), std::move(base)};
  for (char& ch : base) ch = static_cast<char>(UpperCase(static_cast<uint8_t>(ch)));
  return {std::move(dir), std::move(base)};
}

CommandOutcome EndWith(int code) { return {false, code, {}, {}}; }

CommandOutcome FileTrouble(std::ostream& err, std::string_view file, std::string_view why) {
  err << "roomwise: " << ShownName(file) << ": " << why << "\n";
  return EndWith(kExitFileTrouble);
}

CommandOutcome Info(const Command& c, Dos& d, std::ostream& out, std::ostream& err) {
  PlanInfo info;
  const PlanFileStatus status = ReadPlanInfo(d, c.plan_file, info);
  if (status == PlanFileStatus::Readable) {
    out << (c.json ? PlanInfoJson(info) : PlanInfoText(info));
    return EndWith(kExitOk);
  }
  if (c.json) out << PlanProblemJson(c.plan_file, status);
  return FileTrouble(err, c.plan_file, PlanFileProblem(status));
}

// True when the output would be the plan file itself: its own name, a symbolic link to
// it or a hard link of it. The plan is the file the disk services read, found as they
// find it; the output is the name as given, followed through its links.
bool OutputIsThePlan(Dos& d, const std::string& plan_file, const std::string& out_file) {
  RecordFile f;
  Assign(f, plan_file);
  Reset(d, f, 1);
  struct stat plan {};
  const bool opened = IOResult(d) == kIoOk && fstat(f.fd, &plan) == 0;
  Close(d, f);
  IOResult(d);
  struct stat out {};
  return opened && stat(out_file.c_str(), &out) == 0 && out.st_dev == plan.st_dev &&
         out.st_ino == plan.st_ino;
}

// Export and thumbnail: the plan read, drawn into bytes by `draw` and written as the
// output file, each trouble refused with one line and nothing written.
CommandOutcome DrawPlanInto(const Command& c, Dos& d, std::ostream& err,
                            const std::function<std::string(PlanStore&, const PlanInfo&)>& draw) {
  PlanInfo info;
  auto store = std::make_unique<PlanStore>();
  const PlanFileStatus status = ReadPlanWithInfo(d, c.plan_file, info, *store);
  if (status != PlanFileStatus::Readable) {
    return FileTrouble(err, c.plan_file, PlanFileProblem(status));
  }
  if (OutputIsThePlan(d, c.plan_file, c.out_file)) {
    return FileTrouble(err, c.out_file, "is the plan file itself");
  }
  const std::string bytes = draw(*store, info);
  if (bytes.empty()) return FileTrouble(err, c.out_file, "the page could not be encoded");
  if (const std::optional<std::string> why = WriteExportFile(d, c.out_file, bytes)) {
    return FileTrouble(err, c.out_file, *why);
  }
  return EndWith(kExitOk);
}

CommandOutcome Export(const Command& c, Dos& d, std::ostream& err) {
  return DrawPlanInto(c, d, err, [&](PlanStore& store, const PlanInfo&) {
    ExportedPage page = DrawExportPage(store, c.export_settings);
    page.title = PlanTitle(c.plan_file);
    return EncodeExport(page, c.export_settings.format);
  });
}

CommandOutcome Thumbnail(const Command& c, Dos& d, std::ostream& err) {
  return DrawPlanInto(c, d, err, [&](PlanStore& store, const PlanInfo& info) {
    return DrawThumbnailPng(store, info.extents, c.thumbnail_size);
  });
}

// The plan is read here, before any window, so that a bad one is refused on the terminal.
CommandOutcome OpenPlan(const Command& c, Dos& d, std::ostream& err) {
  if (c.plan_file.empty() || c.plan_file.back() == '/' || !HasPlanEnding(c.plan_file)) {
    return FileTrouble(err, c.plan_file, "a plan file's name ends in .PLN");
  }
  PlanInfo info;
  const PlanFileStatus status = ReadPlanInfo(d, c.plan_file, info);
  if (status != PlanFileStatus::Readable) {
    return FileTrouble(err, c.plan_file, PlanFileProblem(status));
  }
  auto [dir, base] = SplitPlanPath(d, c.plan_file);
  return {true, kExitOk, std::move(dir), std::move(base)};
}

}  // namespace

ParsedCommand ParseCommandLine(std::span<const std::string> args) {
  if (args.empty()) return Command{};
  if (const auto asked = AskedForHelpOrVersion(args)) {
    if (const std::string* stray = OperandAfter(args, asked->at)) {
      return Usage("unexpected argument " + Quoted(*stray) + " after " + args[asked->at] +
                   " (usage: roomwise --help | --version)");
    }
    Command c;
    c.action = asked->action;
    return c;
  }

  const SubcommandSpec* found = FindSubcommand(args[0]);
  const SubcommandSpec& sub = found ? *found : kOpenPlan;
  const std::string for_sub = found ? " for " + std::string(sub.name) : "";
  Command c;
  c.action = sub.action;
  size_t operands = 0;
  bool options_done = false;
  for (size_t i = found ? 1 : 0; i < args.size(); ++i) {
    const std::string_view arg = args[i];
    if (!options_done && arg == "--") {
      options_done = true;
      continue;
    }
    if (!options_done && IsOption(arg)) {
      const size_t equals = arg.starts_with("--") ? arg.find('=') : arg.npos;
      const std::string_view name = arg.substr(0, equals);
      const OptionSpec* option = FindOption(sub, name);
      if (!option) {
        return Usage("unknown option " + Quoted(name) + for_sub + std::string(kHelpHint));
      }
      std::string_view value;
      if (option->takes == OptionTakes::Nothing && equals != arg.npos) {
        return Usage("option " + Quoted(name) + " takes no value");
      }
      if (option->takes == OptionTakes::Value) {
        if (equals != arg.npos) {
          value = arg.substr(equals + 1);
        } else if (i + 1 < args.size()) {
          value = args[++i];
        } else {
          return Usage("option " + Quoted(name) + " needs a value");
        }
      }
      if (auto trouble = option->apply(c, value)) return Usage(std::move(*trouble));
      continue;
    }
    if (operands == sub.operands.size()) {
      return Usage("unexpected argument " + Quoted(arg) + " (usage: " + std::string(sub.synopsis) +
                   ")");
    }
    c.*(sub.operands[operands++].member) = std::string(arg);
  }
  if (operands < sub.operands.size()) {
    return Usage(std::string(sub.operands[operands].what) +
                 " is missing (usage: " + std::string(sub.synopsis) + ")");
  }
  if (c.action == CommandAction::Export) {
    const std::optional<ExportFormat> format = ExportFormatOf(c.out_file);
    if (!format) {
      return Usage(Quoted(c.out_file) + ": an output file's name ends in " +
                   Joined(FormatFiles(""), ", ", " or "));
    }
    c.export_settings.format = *format;
  }
  return c;
}

CommandOutcome RunCommandLine(std::span<const std::string> args, Dos& d, std::ostream& out,
                              std::ostream& err) {
  const ParsedCommand parsed = ParseCommandLine(args);
  if (const auto* trouble = std::get_if<CommandLineError>(&parsed)) {
    err << trouble->message << "\n";
    return EndWith(trouble->exit_code);
  }
  const Command& c = std::get<Command>(parsed);
  switch (c.action) {
    case CommandAction::Start:
      return {true, kExitOk, {}, {}};
    case CommandAction::Help:
      out << UsageText();
      return EndWith(kExitOk);
    case CommandAction::Version:
      out << "roomwise " << kRoomwiseVersion << "\n";
      return EndWith(kExitOk);
    case CommandAction::Info:
      return Info(c, d, out, err);
    case CommandAction::Export:
      return Export(c, d, err);
    case CommandAction::Thumbnail:
      return Thumbnail(c, d, err);
    case CommandAction::StartWithPlan:
      return OpenPlan(c, d, err);
  }
  return EndWith(kExitUsage);
}

std::string UsageText() {
  return "Usage: roomwise                          start on the main menu\n"
         "       roomwise PLAN.PLN                 open the plan on the drawing screen\n"
         "       roomwise info [--json] PLAN.PLN   describe a plan file\n"
         "       roomwise export [OPTIONS] PLAN.PLN " +
         OutFiles() +
         "\n"
         "                                         draw the plan as its printout\n"
         "       roomwise thumbnail [-s SIZE] PLAN.PLN OUT.png\n"
         "                                         draw the plan as a file manager's\n"
         "                                         thumbnail, SIZE pixels (1 to 2048, 128)\n"
         "       roomwise --help | --version\n"
         "\n" +
         Wrapped(
             "export draws the plan as the print job prints it on the laser printer, on the "
             "landscape page of 10.5 by 8 inches: " +
                 WhatFormatsShow() + ". Its options:",
             kHelpWidth) +
         "  --scale scaled         the scaled printout, 1/8 inch a foot at scale code 1,\n"
         "                         with its caption (the default)\n"
         "  --scale screen         the screen's size, the drawing 10 inches across\n"
         "  --dpi N                dots per inch of the page, 25 to 600 (150): the PNG's\n"
         "                         pixels, and the dot a thin line is as wide as\n"
         "  --print-scales X,Y     the print scales across and down (1.0,1.0)\n"
         "\n"
         "A plan opened from the command line is worked on in its own directory, as plans\n"
         "live in the current directory. A plan file named like a command is given with\n"
         "its directory (./info) or after \"--\".\n"
         "\n"
         "The printer ports can be sent elsewhere with ROOMWISE_LPT1, ROOMWISE_LPT2,\n"
         "ROOMWISE_COM1 and ROOMWISE_COM2: a device, a file or |command; see roomwise(1).\n"
         "\n"
         "Exit codes: 0 done; 1 a missing or damaged plan file, an output file that cannot\n"
         "be written, or no usable display; 2 a command line that is not understood.\n";
}

}  // namespace rw
