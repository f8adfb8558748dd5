// The command line: every option, bad option and bad file as rows of two tables, one for
// the pure reading of the arguments and one for what the entry does with them on disk,
// each with its exit code and the line it writes.
#include "app/command_line.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <functional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "plan/plan_store.h"
#include "tests/support/records.h"
#include "tests/support/temp_dir.h"

namespace rw {
namespace {

// Checks the command line in two stages: ParseCommandLine turns arguments into a Command or a
// CommandLineError, and RunCommandLine acts on them in a temporary directory. The small builders
// make the expected values from a default Command, so fields they leave alone must come back with
// their defaults. Two tables cover wording and results; later tests turn to failing disks, links
// to the plan and the table of export formats. A test that runs a command gives it a fresh Dos and
// fresh streams, so faults and output do not pass from one run to the next.
Command Cmd(CommandAction action, std::string plan_file = {}, bool json = false) {
  Command c;
  c.action = action;
  c.plan_file = std::move(plan_file);
  c.json = json;
  return c;
}

// The refusals of the parsing stage all carry kExitUsage, which the second table expects as 2;
// failures met later, on the disk, end with 1 there.
CommandLineError UsageError(std::string message) { return {kExitUsage, std::move(message)}; }
// The refusals of the export's two number options, naming the value given.
CommandLineError BadDpi(const std::string& value) {
  return UsageError("roomwise: option '--dpi' takes a whole number from 25 to 600, not '" + value +
                    "'");
}
CommandLineError BadPrintScales(const std::string& value) {
  return UsageError(
      "roomwise: option '--print-scales' takes two numbers from 0.25 to 4 as X,Y, not '" + value +
      "'");
}

// An operand after --help or --version, refused as any command line not understood.
CommandLineError HelpOperand(const std::string& operand, const std::string& flag) {
  return UsageError("roomwise: unexpected argument '" + operand + "' after " + flag +
                    " (usage: roomwise --help | --version)");
}

// The size has no default here, so the row without -s has to state the 128 it expects.
Command ThumbnailCmd(std::string plan_file, std::string out_file, int size) {
  Command c = Cmd(CommandAction::Thumbnail, std::move(plan_file));
  c.out_file = std::move(out_file);
  c.thumbnail_size = size;
  return c;
}
CommandLineError BadSize(const std::string& value) {
  return UsageError("roomwise: option '-s' takes a whole number from 1 to 2048, not '" + value +
                    "'");
}

// The settings are passed whole, so a row also checks the options it does not give: these must
// equal the defaults of ExportSettings.
Command ExportCmd(std::string plan_file, std::string out_file, ExportSettings settings) {
  Command c = Cmd(CommandAction::Export, std::move(plan_file));
  c.out_file = std::move(out_file);
  c.export_settings = settings;
  return c;
}

// Spells out a parse result for the failure message. The error case returns first, because
// std::get<Command> throws when the variant holds an error. Enum values appear as their numbers,
// and to_string prints a scale such as 0.98 as 0.980000.
std::string Describe(const ParsedCommand& p) {
  if (const auto* e = std::get_if<CommandLineError>(&p)) {
    return "error " + std::to_string(e->exit_code) + ": " + e->message;
  }
  const Command& c = std::get<Command>(p);
  const ExportSettings& e = c.export_settings;
  return "command " + std::to_string(static_cast<int>(c.action)) + " file '" + c.plan_file +
         "' json " + std::to_string(c.json) + " out '" + c.out_file + "' format " +
         std::to_string(static_cast<int>(e.format)) + " scaled " +
         std::to_string(e.scaled_printout) + " dpi " + std::to_string(e.dpi) + " scales " +
         std::to_string(e.print_scale_x) + "," + std::to_string(e.print_scale_y) + " size " +
         std::to_string(c.thumbnail_size);
}

TEST(CommandLine, ParsesEveryOptionAndRefusesWhatItDoesNotKnow) {
  struct Case {
    std::vector<std::string> args;
    ParsedCommand expected;
  };
  // The synopses are written out here, not taken from the program, so a changed usage line fails
  // these rows until the text is changed here too.
  const std::string info_usage = " (usage: roomwise info [--json] PLAN.PLN)";
  const std::string export_usage =
      " (usage: roomwise export [--scale screen|scaled] [--dpi N] [--print-scales X,Y] "
      "PLAN.PLN OUT.pdf|OUT.svg|OUT.png)";
  // The default settings stand for a scaled PDF: the rows for a plain out.pdf and for
  // --scale=scaled both expect this value.
  const ExportSettings pdf{};
  const ExportSettings svg{.format = ExportFormat::Svg};
  const ExportSettings png{.format = ExportFormat::Png};
  const ExportSettings screen{.scaled_printout = false};
  const ExportSettings png_300{.format = ExportFormat::Png, .dpi = 300};
  // Results are compared with ==, so the text "0.98,1.25" must be read as the same values that
  // these literals give, with X first and Y second.
  const ExportSettings calibrated{.print_scale_x = 0.98, .print_scale_y = 1.25};
  // Some rows fix an order of precedence. After "--" everything is an operand, even "--help" or
  // "--json". A lone "-" and "./info" are plan files, not an option and a command. Help and
  // version win over an unknown option on either side of them, but not over an operand that
  // follows. An option's value is taken whatever it looks like: in "-s HOUSE.PLN t.png" the plan's
  // name is read as the size and refused, and "-s -5" is a bad size, not an unknown option. The
  // escape byte in an option is shown as '?'.
  const Case cases[] = {
      {{}, Cmd(CommandAction::Start)},
      {{"HOUSE.PLN"}, Cmd(CommandAction::StartWithPlan, "HOUSE.PLN")},
      {{"plans/house.pln"}, Cmd(CommandAction::StartWithPlan, "plans/house.pln")},
      {{"--", "-odd.PLN"}, Cmd(CommandAction::StartWithPlan, "-odd.PLN")},
      {{"-"}, Cmd(CommandAction::StartWithPlan, "-")},
      {{"./info"}, Cmd(CommandAction::StartWithPlan, "./info")},
      {{"info", "HOUSE.PLN"}, Cmd(CommandAction::Info, "HOUSE.PLN")},
      {{"info", "--json", "HOUSE.PLN"}, Cmd(CommandAction::Info, "HOUSE.PLN", true)},
      {{"info", "HOUSE.PLN", "--json"}, Cmd(CommandAction::Info, "HOUSE.PLN", true)},
      {{"info", "--", "--json"}, Cmd(CommandAction::Info, "--json")},
      {{"--help"}, Cmd(CommandAction::Help)},
      {{"-h"}, Cmd(CommandAction::Help)},
      {{"info", "--help"}, Cmd(CommandAction::Help)},
      {{"--bogus", "--help"}, Cmd(CommandAction::Help)},
      {{"--version"}, Cmd(CommandAction::Version)},
      {{"HOUSE.PLN", "--version"}, Cmd(CommandAction::Version)},
      {{"--", "--help"}, Cmd(CommandAction::StartWithPlan, "--help")},
      {{"--help", "--bogus"}, Cmd(CommandAction::Help)},
      {{"--version", "--"}, Cmd(CommandAction::Version)},
      {{"--version", "extra"}, HelpOperand("extra", "--version")},
      {{"--help", "HOUSE.PLN"}, HelpOperand("HOUSE.PLN", "--help")},
      {{"-h", "info"}, HelpOperand("info", "-h")},
      {{"info", "--help", "HOUSE.PLN"}, HelpOperand("HOUSE.PLN", "--help")},
      {{"--version", "--json", "x"}, HelpOperand("x", "--version")},
      {{"--help", "--", "-x"}, HelpOperand("-x", "--help")},
      {{"--bogus"}, UsageError("roomwise: unknown option '--bogus' (roomwise --help lists them)")},
      {{"-x", "HOUSE.PLN"},
       UsageError("roomwise: unknown option '-x' (roomwise --help lists them)")},
      {{"--json", "HOUSE.PLN"},
       UsageError("roomwise: unknown option '--json' (roomwise --help lists them)")},
      {{"info", "--jsn", "HOUSE.PLN"},
       UsageError("roomwise: unknown option '--jsn' for info (roomwise --help lists them)")},
      {{"info", "--json=yes", "HOUSE.PLN"}, UsageError("roomwise: option '--json' takes no value")},
      {{"info", "--json=", "HOUSE.PLN"}, UsageError("roomwise: option '--json' takes no value")},
      {{"--\x1b[2J"}, UsageError("roomwise: unknown option '--?[2J' (roomwise --help lists them)")},
      {{"info"}, UsageError("roomwise: a plan file is missing" + info_usage)},
      {{"info", "--json"}, UsageError("roomwise: a plan file is missing" + info_usage)},
      {{"info", "A.PLN", "B.PLN"},
       UsageError("roomwise: unexpected argument 'B.PLN'" + info_usage)},
      {{"A.PLN", "B.PLN"},
       UsageError("roomwise: unexpected argument 'B.PLN' (usage: roomwise PLAN.PLN)")},
      {{"--"}, UsageError("roomwise: a plan file is missing (usage: roomwise PLAN.PLN)")},
      {{"export", "HOUSE.PLN", "out.pdf"}, ExportCmd("HOUSE.PLN", "out.pdf", pdf)},
      {{"export", "HOUSE.PLN", "OUT.SVG"}, ExportCmd("HOUSE.PLN", "OUT.SVG", svg)},
      {{"export", "HOUSE.PLN", "a/b.Png"}, ExportCmd("HOUSE.PLN", "a/b.Png", png)},
      {{"export", "--scale", "screen", "HOUSE.PLN", "out.pdf"},
       ExportCmd("HOUSE.PLN", "out.pdf", screen)},
      {{"export", "HOUSE.PLN", "out.pdf", "--scale=scaled"},
       ExportCmd("HOUSE.PLN", "out.pdf", pdf)},
      {{"export", "--dpi", "300", "HOUSE.PLN", "out.png"},
       ExportCmd("HOUSE.PLN", "out.png", png_300)},
      {{"export", "--print-scales", "0.98,1.25", "HOUSE.PLN", "out.pdf"},
       ExportCmd("HOUSE.PLN", "out.pdf", calibrated)},
      {{"export", "--", "-x.PLN", "-out.pdf"}, ExportCmd("-x.PLN", "-out.pdf", pdf)},
      {{"export", "HOUSE.PLN", "out.jpg"},
       UsageError("roomwise: 'out.jpg': an output file's name ends in .pdf, .svg or .png")},
      {{"export", "HOUSE.PLN", ".pdf"},
       UsageError("roomwise: '.pdf': an output file's name ends in .pdf, .svg or .png")},
      {{"export"}, UsageError("roomwise: a plan file is missing" + export_usage)},
      {{"export", "HOUSE.PLN"}, UsageError("roomwise: an output file is missing" + export_usage)},
      {{"export", "HOUSE.PLN", "a.pdf", "b.pdf"},
       UsageError("roomwise: unexpected argument 'b.pdf'" + export_usage)},
      {{"export", "--scale", "half", "HOUSE.PLN", "out.pdf"},
       UsageError("roomwise: option '--scale' takes screen or scaled, not 'half'")},
      {{"export", "HOUSE.PLN", "out.pdf", "--scale"},
       UsageError("roomwise: option '--scale' needs a value")},
      {{"export", "--dpi", "24", "HOUSE.PLN", "out.png"}, BadDpi("24")},
      {{"export", "--dpi", "601", "HOUSE.PLN", "out.png"}, BadDpi("601")},
      {{"export", "--dpi=150dpi", "HOUSE.PLN", "out.png"}, BadDpi("150dpi")},
      {{"export", "--dpi", "", "HOUSE.PLN", "out.png"}, BadDpi("")},
      {{"export", "--print-scales", "1", "HOUSE.PLN", "out.pdf"}, BadPrintScales("1")},
      {{"export", "--print-scales", "1,nan", "HOUSE.PLN", "out.pdf"}, BadPrintScales("1,nan")},
      {{"export", "--print-scales", "-1,1", "HOUSE.PLN", "out.pdf"}, BadPrintScales("-1,1")},
      {{"export", "--print-scales", "1,5", "HOUSE.PLN", "out.pdf"}, BadPrintScales("1,5")},
      {{"export", "--print-scales", "1,1,1", "HOUSE.PLN", "out.pdf"}, BadPrintScales("1,1,1")},
      {{"export", "--json", "HOUSE.PLN", "out.pdf"},
       UsageError("roomwise: unknown option '--json' for export (roomwise --help lists them)")},
      {{"info", "--dpi", "150", "HOUSE.PLN"},
       UsageError("roomwise: unknown option '--dpi' for info (roomwise --help lists them)")},
      // The file manager's line: any output name will do, the picture is always a PNG.
      {{"thumbnail", "-s", "256", "/home/a/HOUSE.PLN", "/tmp/thumb-1"},
       ThumbnailCmd("/home/a/HOUSE.PLN", "/tmp/thumb-1", 256)},
      {{"thumbnail", "HOUSE.PLN", "t.png"}, ThumbnailCmd("HOUSE.PLN", "t.png", 128)},
      {{"thumbnail", "-s", "1", "--", "-x.PLN", "t.png"}, ThumbnailCmd("-x.PLN", "t.png", 1)},
      {{"thumbnail", "-s", "2048", "HOUSE.PLN", "t.png"}, ThumbnailCmd("HOUSE.PLN", "t.png", 2048)},
      {{"thumbnail", "-s", "0", "HOUSE.PLN", "t.png"}, BadSize("0")},
      {{"thumbnail", "-s", "2049", "HOUSE.PLN", "t.png"}, BadSize("2049")},
      {{"thumbnail", "-s", "-5", "HOUSE.PLN", "t.png"}, BadSize("-5")},
      {{"thumbnail", "-s", "99999999999", "HOUSE.PLN", "t.png"}, BadSize("99999999999")},
      {{"thumbnail", "-s", "HOUSE.PLN", "t.png"}, BadSize("HOUSE.PLN")},
      {{"thumbnail", "HOUSE.PLN"},
       UsageError("roomwise: an output file is missing (usage: roomwise thumbnail [-s SIZE] "
                  "PLAN.PLN OUT.png)")},
      {{"thumbnail", "--dpi", "150", "HOUSE.PLN", "t.png"},
       UsageError("roomwise: unknown option '--dpi' for thumbnail (roomwise --help lists them)")},
  };
  for (const Case& c : cases) {
    std::string line;
    // The brackets keep an empty argument visible and show where one ends: "--dpi" followed by ""
    // prints as [--dpi][].
    for (const std::string& a : c.args) line += "[" + a + "]";
    const ParsedCommand got = ParseCommandLine(c.args);
    EXPECT_EQ(got, c.expected) << "args " << line << ": got " << Describe(got) << ", expected "
                               << Describe(c.expected);
  }
}

// What the entry does: which commands end on the terminal and with which code and
// lines, and which open the window on which plan. Every refusal is one line on standard
// error and nothing on standard output (but JSON for scripts).
TEST(CommandLine, EndsOnTheTerminalOrOpensTheWindow) {
  test::TempCurrentDir dir;
  // The info row below expects 249 bytes for the file made of these three records, so adding or
  // removing a record here changes that text too.
  const std::string plan = test::PlanFileBytes({test::MakeRecord(11, 0, 0, 0, 0),
                                                test::MakeRecord(kKindLine, 1, 2, 3, 4),
                                                test::MakeRecord(kKindEndMarker, 0, 0, 0, 0)});
  dir.write("HOUSE.PLN", plan);
  dir.make_dir("plans");
  dir.write("plans/Cabin.pln", plan);
  // The twins differ in case alone, so this test needs a file system that tells upper from lower
  // case; elsewhere the second write would land in the first file.
  dir.write("plans/twin.pln", plan);
  dir.write("plans/twin.PLN", plan);
  // 300 bytes that are refused for their content, while the name passes. The start, info, export
  // and thumbnail rows all meet this file and expect the same reason.
  dir.write("BAD.PLN", std::string(1, '\x3c') + std::string(299, '\0'));
  // Good plan bytes under another ending: starting with this file is refused for its name alone,
  // while info reads it.
  dir.write("NOTES.TXT", plan);
  dir.make_dir("FOLDER.PLN");
  // Opening a FIFO normally waits for the other end, so a program that opened it before looking at
  // its type could hang here instead of failing. ASSERT is used because the rows for this name
  // mean nothing without the FIFO.
  ASSERT_EQ(mkfifo((dir / "PIPE.PLN").c_str(), 0600), 0);
  // The same two obstacles on the output side. Their names end in .pdf, so they pass the check of
  // the ending and are refused for what they are on disk.
  dir.make_dir("FOLDER.pdf");
  ASSERT_EQ(mkfifo((dir / "PIPE.pdf").c_str(), 0600), 0);

  struct Case {
    std::vector<std::string> args;
    int exit_code;
    bool open_window;
    // Where the window finds its plan. Both are compared on every row, so they stay empty when no
    // window opens and when it opens without a plan.
    std::string plan_dir, plan_file;
    std::string out_starts;  // what standard output begins with
    std::string err;         // all of standard error
  };
  // The ending that several rows share after the file's name; the newline is part of it, because
  // standard error is compared whole.
  const std::string not_a_plan =
      "not a plan file (not whole records, and it fails the header test)\n";
  // The rows run in order in one directory and share its files, and the checks after the loop read
  // what the export and thumbnail rows wrote. The name out.pdf is kept for rows that must fail: a
  // row that wrote it would break the check that it does not exist. A plan is handed to the window
  // in capitals, so plans/Cabin.pln becomes CABIN.PLN in "plans", except where a twin would make
  // that ambiguous. A control byte in a name is shown as '?'.
  const Case cases[] = {
      {{}, 0, true, "", "", "", ""},
      {{"HOUSE.PLN"}, 0, true, ".", "HOUSE.PLN", "", ""},
      {{"house.pln"}, 0, true, ".", "HOUSE.PLN", "", ""},
      {{"plans/Cabin.pln"}, 0, true, "plans", "CABIN.PLN", "", ""},
      // In upper case the name of one of two twins would mean neither.
      {{"plans/twin.pln"}, 0, true, "plans", "twin.pln", "", ""},
      {{"plans/twin.PLN"}, 0, true, "plans", "twin.PLN", "", ""},
      {{(dir / "plans/Cabin.pln").string()},
       0,
       true,
       (dir / "plans").string(),
       "CABIN.PLN",
       "",
       ""},
      {{"MISSING.PLN"}, 1, false, "", "", "", "roomwise: MISSING.PLN: no such file\n"},
      {{"nowhere/A.PLN"}, 1, false, "", "", "", "roomwise: nowhere/A.PLN: no such file\n"},
      {{"BAD.PLN"}, 1, false, "", "", "", "roomwise: BAD.PLN: " + not_a_plan},
      {{"FOLDER.PLN"},
       1,
       false,
       "",
       "",
       "",
       "roomwise: FOLDER.PLN: is a directory, not a plan file\n"},
      {{"PIPE.PLN"}, 1, false, "", "", "", "roomwise: PIPE.PLN: is not a regular file\n"},
      {{"NOTES.TXT"},
       1,
       false,
       "",
       "",
       "",
       "roomwise: NOTES.TXT: a plan file's name ends in .PLN\n"},
      {{"plans/"}, 1, false, "", "", "", "roomwise: plans/: a plan file's name ends in .PLN\n"},
      {{"BAD\x07.PLN"}, 1, false, "", "", "", "roomwise: BAD?.PLN: no such file\n"},
      {{"info", "HOUSE.PLN"}, 0, false, "", "", "HOUSE.PLN\n  file:         249 bytes", ""},
      {{"info", "NOTES.TXT"}, 0, false, "", "", "NOTES.TXT\n", ""},
      {{"info", "--json", "HOUSE.PLN"},
       0,
       false,
       "",
       "",
       "{\"file\": \"HOUSE.PLN\", \"readable\": true",
       ""},
      {{"info", "BAD.PLN"}, 1, false, "", "", "", "roomwise: BAD.PLN: " + not_a_plan},
      {{"info", "--json", "BAD.PLN"},
       1,
       false,
       "",
       "",
       "{\"file\": \"BAD.PLN\", \"readable\": false, \"reason\": \"not a plan file",
       "roomwise: BAD.PLN: " + not_a_plan},
      {{"info", "MISSING.PLN"}, 1, false, "", "", "", "roomwise: MISSING.PLN: no such file\n"},
      {{"info", "PIPE.PLN"}, 1, false, "", "", "", "roomwise: PIPE.PLN: is not a regular file\n"},
      {{"export", "HOUSE.PLN", "house.pdf"}, 0, false, "", "", "", ""},
      {{"export", "--scale", "screen", "--dpi", "75", "HOUSE.PLN", "house.png"},
       0,
       false,
       "",
       "",
       "",
       ""},
      {{"export", "MISSING.PLN", "out.pdf"},
       1,
       false,
       "",
       "",
       "",
       "roomwise: MISSING.PLN: no such file\n"},
      {{"export", "BAD.PLN", "out.pdf"}, 1, false, "", "", "", "roomwise: BAD.PLN: " + not_a_plan},
      {{"export", "PIPE.PLN", "out.pdf"},
       1,
       false,
       "",
       "",
       "",
       "roomwise: PIPE.PLN: is not a regular file\n"},
      {{"export", "HOUSE.PLN", "FOLDER.pdf"},
       1,
       false,
       "",
       "",
       "",
       "roomwise: FOLDER.pdf: is a directory\n"},
      {{"export", "HOUSE.PLN", "PIPE.pdf"},
       1,
       false,
       "",
       "",
       "",
       "roomwise: PIPE.pdf: is not a regular file\n"},
      {{"export", "HOUSE.PLN", "nowhere/out.svg"},
       1,
       false,
       "",
       "",
       "",
       "roomwise: nowhere/out.svg: cannot be written (No such file or directory)\n"},
      {{"export", "HOUSE.PLN", "HOUSE.PLN/out.pdf"},
       1,
       false,
       "",
       "",
       "",
       "roomwise: HOUSE.PLN/out.pdf: cannot be written (No such file or directory)\n"},
      {{"export", "HOUSE.PLN", "out.jpg"},
       2,
       false,
       "",
       "",
       "",
       "roomwise: 'out.jpg': an output file's name ends in .pdf, .svg or .png\n"},
      {{"thumbnail", "-s", "64", "HOUSE.PLN", "thumb"}, 0, false, "", "", "", ""},
      {{"thumbnail", "BAD.PLN", "bad-thumb"},
       1,
       false,
       "",
       "",
       "",
       "roomwise: BAD.PLN: " + not_a_plan},
      {{"thumbnail", "HOUSE.PLN", "HOUSE.PLN"},
       1,
       false,
       "",
       "",
       "",
       "roomwise: HOUSE.PLN: is the plan file itself\n"},
      {{"--help"}, 0, false, "", "", "Usage: roomwise ", ""},
      {{"--version"}, 0, false, "", "", "roomwise 0.", ""},
      {{"--version", "extra"},
       2,
       false,
       "",
       "",
       "",
       "roomwise: unexpected argument 'extra' after --version (usage: roomwise --help | "
       "--version)\n"},
      {{"--bogus"},
       2,
       false,
       "",
       "",
       "",
       "roomwise: unknown option '--bogus' (roomwise --help lists them)\n"},
      {{"info"},
       2,
       false,
       "",
       "",
       "",
       "roomwise: a plan file is missing (usage: roomwise info [--json] PLAN.PLN)\n"},
  };
  for (const Case& c : cases) {
    std::string line;
    for (const std::string& a : c.args) line += "[" + a + "]";
    std::ostringstream out, err;
    // New for each row, so an I/O result or other state held in it cannot reach the next row; the
    // directory is what the rows share.
    Dos d;
    const CommandOutcome got = RunCommandLine(c.args, d, out, err);
    EXPECT_EQ(got.exit_code, c.exit_code) << line;
    EXPECT_EQ(got.open_window, c.open_window) << line;
    EXPECT_EQ(got.plan_dir, c.plan_dir) << line;
    EXPECT_EQ(got.plan_file, c.plan_file) << line;
    // Just the beginning is compared, so the rest of the help, the version number and the plan's
    // details can change without touching the table.
    EXPECT_TRUE(out.str().starts_with(c.out_starts)) << line << ": standard output\n"
                                                     << out.str() << "\ndoes not begin\n"
                                                     << c.out_starts;
    // Any text starts with the empty string, so the check above passes for every output when
    // nothing is expected; silence has to be tested by itself.
    if (c.out_starts.empty()) {
      EXPECT_EQ(out.str(), "") << line;
    }
    EXPECT_EQ(err.str(), c.err) << line;
  }
  // This also covers the row that names the plan as its own thumbnail output: the refusal must
  // come before anything is written.
  EXPECT_EQ(dir.read("HOUSE.PLN"), plan) << "reading leaves the plan file as it was";
  // The rows above see an exit code and silence from a successful export. These checks show that a
  // file came out, and of the right kind, by its first bytes.
  EXPECT_TRUE(dir.read("house.pdf").starts_with("%PDF-")) << "the export wrote its file";
  EXPECT_TRUE(dir.read("house.png").starts_with("\x89PNG")) << "the export wrote its file";
  // Several refused rows name out.pdf, with a missing, a damaged and a FIFO plan; one check after
  // the loop covers them all.
  EXPECT_FALSE(std::filesystem::exists(dir / "out.pdf")) << "a refused export writes nothing";
  EXPECT_TRUE(dir.read("thumb").starts_with("\x89PNG")) << "the thumbnail wrote its file";
  EXPECT_FALSE(std::filesystem::exists(dir / "bad-thumb")) << "a damaged plan has no thumbnail";
}

// A directory that cannot be written: one line, exit code 1, nothing left behind. (Root
// writes anywhere, so there the case cannot be made.)
TEST(CommandLine, AnExportIntoADirectoryThatCannotBeWrittenSaysSo) {
  if (geteuid() == 0) GTEST_SKIP() << "root writes into any directory";
  test::TempCurrentDir dir;
  dir.write("HOUSE.PLN", test::PlanFileBytes(1, {test::MakeRecord(kKindLine, 1, 2, 3, 4)}));
  dir.make_dir("locked");
  // Mode 0500 lets the owner list and enter the directory but not create a file in it, so the path
  // resolves and the failure comes from making the output.
  ASSERT_EQ(chmod((dir / "locked").c_str(), 0500), 0);
  const std::vector<std::string> args = {"export", "HOUSE.PLN", "locked/out.pdf"};
  std::ostringstream out, err;
  Dos d;
  const CommandOutcome got = RunCommandLine(args, d, out, err);
  EXPECT_EQ(got.exit_code, 1);
  EXPECT_EQ(err.str(), "roomwise: locked/out.pdf: cannot be written (Permission denied)\n");
  EXPECT_FALSE(std::filesystem::exists(dir / "locked/out.pdf"));
  // Gives the write permission back, without which a file left inside could not be removed. The
  // checks after the run are EXPECTs, so a failed one still reaches this line.
  chmod((dir / "locked").c_str(), 0700);
}

// The export's file is replaced only when the new one is whole: a write, commit, close or
// rename that fails (a full disk, a kill before the rename) leaves the old picture as it
// was and nothing beside it, with one line and exit code 1.
TEST(CommandLine, AnExportThatFailsLeavesTheOldOutput) {
  struct Case {
    const char* what;
    DiskFault fault;
    // The words expected in the brackets of the message, after the output's name.
    std::string why;
  };
  // The reason follows the I/O code and not the step: the two write faults differ in code and in
  // words, while a refused rename and a refused create share both. Between them the rows stop the
  // export before the new file exists, while it is filled, and when it is whole but not yet in
  // place.
  const Case cases[] = {
      {"the disk is full", {DiskStep::Write, 1, kIoDiskWriteError}, "No space left on device"},
      {"the disk fails", {DiskStep::Write, 1, kIoDeviceWriteFault}, "Input/output error"},
      {"the commit fails", {DiskStep::Commit, 1, kIoDeviceWriteFault}, "Input/output error"},
      {"the rename fails", {DiskStep::Rename, 1, kIoAccessDenied}, "Permission denied"},
      {"no new file can be made", {DiskStep::Create, 1, kIoAccessDenied}, "Permission denied"},
  };
  for (const Case& c : cases) {
    // A new directory for each fault, so a file left behind by one case cannot be counted against
    // the next.
    test::TempCurrentDir dir;
    dir.write("HOUSE.PLN", test::PlanFileBytes(1, {test::MakeRecord(kKindLine, 1, 2, 3, 4)}));
    const std::string old_output = "\x89PNG the picture of last week";
    // The old output differs from anything the export would draw, so a replaced, cut or partly
    // overwritten file shows in the comparison below.
    dir.write("house.png", old_output);
    const std::vector<std::string> args = {"export", "HOUSE.PLN", "house.png"};
    std::ostringstream out, err;
    Dos d;
    // The fault is set on the same Dos that the command receives, and before the run; the two
    // files above are already in place by then.
    PlanDiskFault(d, c.fault);
    const CommandOutcome got = RunCommandLine(args, d, out, err);
    EXPECT_EQ(got.exit_code, 1) << c.what;
    EXPECT_EQ(err.str(), "roomwise: house.png: cannot be written (" + c.why + ")\n") << c.what;
    // The comparison is made inside EXPECT_TRUE, so a failure prints the case and not the bytes of
    // a picture.
    EXPECT_TRUE(dir.read("house.png") == old_output) << c.what << ": the old output is intact";
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(dir.path())) {
      names.push_back(e.path().filename().string());
    }
    // A directory is listed in no fixed order, so the names are sorted before the comparison.
    // Capitals sort before small letters, which puts HOUSE.PLN ahead of house.png.
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"HOUSE.PLN", "house.png"}))
        << c.what << ": nothing left beside it";
  }
}

// An output that is the plan file itself, under its own name, through a symbolic link or
// as a hard link, is refused: the plan keeps its bytes. A link to another file is written
// through, the link kept.
TEST(CommandLine, AnExportNeverReplacesItsOwnPlan) {
  namespace fs = std::filesystem;
  const std::string plan = test::PlanFileBytes(1, {test::MakeRecord(kKindLine, 1, 2, 3, 4)});
  struct Case {
    const char* what;
    // Makes the links for the case, with names relative to the current directory; it does nothing
    // when the output is given by the plan's own name.
    std::function<void()> arrange;
    std::string plan_file, out_file;
  };
  // The plan is called plan.png so that one name can serve as both operands: an output must end in
  // .pdf, .svg or .png, while the export does not ask for .PLN on the plan. Comparing the two
  // names as text would catch just the first row. The second differs in case, the symbolic links
  // have to be followed, through two steps in one row, and a hard link has a name of its own that
  // leads nowhere else.
  const Case cases[] = {
      {"the plan's own name", [] {}, "plan.png", "plan.png"},
      {"the plan's own name, the plan named in another case", [] {}, "PLAN.PNG", "plan.png"},
      {"a symbolic link to the plan", [] { fs::create_symlink("plan.png", "out.png"); }, "plan.png",
       "out.png"},
      {"a link to a link to the plan",
       [] {
         fs::create_symlink("plan.png", "a.svg");
         fs::create_symlink("a.svg", "out.svg");
       },
       "plan.png", "out.svg"},
      {"a hard link of the plan", [] { fs::create_hard_link("plan.png", "out.pdf"); }, "plan.png",
       "out.pdf"},
  };
  for (const Case& c : cases) {
    test::TempCurrentDir dir;
    dir.write("plan.png", plan);
    // Has to follow both lines above: the relative names belong to the new current directory, and
    // a hard link can be made only to a file that exists.
    c.arrange();
    const std::vector<std::string> args = {"export", c.plan_file, c.out_file};
    std::ostringstream out, err;
    Dos d;
    const CommandOutcome got = RunCommandLine(args, d, out, err);
    EXPECT_EQ(got.exit_code, 1) << c.what;
    // The message names the output as it was typed, not the file that the link leads to.
    EXPECT_EQ(err.str(), "roomwise: " + c.out_file + ": is the plan file itself\n") << c.what;
    EXPECT_EQ(dir.read("plan.png"), plan) << c.what << ": the plan keeps its bytes";
  }

  test::TempCurrentDir dir;
  dir.write("HOUSE.PLN", plan);
  dir.write("real.svg", "old");
  // The opposite case: the output is a link again, but it leads to a file that is not the plan, so
  // the export must succeed.
  fs::create_symlink("real.svg", "house.svg");
  std::ostringstream out, err;
  Dos d;
  const std::vector<std::string> args = {"export", "HOUSE.PLN", "house.svg"};
  EXPECT_EQ(RunCommandLine(args, d, out, err).exit_code, 0) << err.str();
  // Renaming a new file over house.svg itself would turn the link into a plain file and leave
  // "old" in real.svg. The two checks together show that the link was followed first.
  EXPECT_TRUE(fs::is_symlink("house.svg")) << "the link stays";
  EXPECT_TRUE(dir.read("real.svg").starts_with("<?xml")) << "the file it leads to is written";
}

// Each export format, from its row: its ending taken in either case, named by the usage
// lines and the refusal of another ending, and what its file shows said by --help (whose
// paragraph may wrap anywhere); its writer writes a file.
TEST(CommandLine, EveryExportFormatIsTakenAndNamedByItsEnding) {
  std::string help = UsageText();
  // Line ends become spaces, so a phrase that the help breaks between two lines can still be found
  // by a plain search.
  std::replace(help.begin(), help.end(), '\n', ' ');
  // Leaving out the output file makes the parser answer with the export synopsis. std::get also
  // demands that the answer is an error: it throws if the arguments are accepted.
  const std::string export_usage =
      std::get<CommandLineError>(ParseCommandLine(std::vector<std::string>{"export", "A.PLN"}))
          .message;
  const std::string refusal = std::get<CommandLineError>(ParseCommandLine(std::vector<std::string>{
                                                             "export", "A.PLN", "out.jpg"}))
                                  .message;
  PlanStore empty;
  ClearPlan(empty, 1);
  // One page is drawn and given to all the writers in turn. 25 is the lowest value that --dpi
  // takes, which keeps the picture small; an empty plan will do, since the test asks just for some
  // output.
  const ExportedPage page = DrawExportPage(empty, ExportSettings{.dpi = 25});
  std::set<ExportFormat> formats;
  // The loop runs over the program's own table, so a format added there is checked here without a
  // change to this test, and fails until the help and the refusals name it.
  for (const ExportFormatRow& f : ExportFormats()) {
    const std::string ending(f.ending);
    // insert reports false in second when the value was there already, so two rows with the same
    // format fail here.
    EXPECT_TRUE(formats.insert(f.format).second) << ending << ": a format of its own";
    // The ending without its dot, then in capitals: ".pdf" gives "PDF", which serves for the
    // upper-case file name and for the search in the help.
    std::string name = ending.substr(1);
    // toupper is undefined for negative values other than EOF, which a plain char may hold, hence
    // the step through unsigned char.
    for (char& ch : name) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
    for (const std::string& out : {"out" + ending, "OUT." + name}) {
      const ParsedCommand parsed =
          ParseCommandLine(std::vector<std::string>{"export", "A.PLN", out});
      // ASSERT and not EXPECT, because std::get on the next line throws if the parser refused the
      // name.
      ASSERT_TRUE(std::holds_alternative<Command>(parsed)) << out << ": " << Describe(parsed);
      EXPECT_EQ(std::get<Command>(parsed).export_settings.format, f.format) << out;
    }
    EXPECT_NE(help.find("OUT" + ending), std::string::npos) << ending << ": usage line";
    EXPECT_NE(export_usage.find("OUT" + ending), std::string::npos) << ending << ": synopsis";
    // The space in front ties the match to the list of endings; the refused name 'out.jpg' has no
    // space before its dot.
    EXPECT_NE(refusal.find(" " + ending), std::string::npos) << ending << ": the refusal";
    // The spaces on both sides ask for the name as a word of its own, so the "OUT.pdf" of the
    // usage line does not count.
    EXPECT_NE(help.find(" " + name + " "), std::string::npos) << ending << ": --help names it";
    EXPECT_NE(help.find(std::string(f.shows)), std::string::npos) << ending << ": what it shows";
    EXPECT_FALSE(EncodeExport(page, f.format).empty()) << ending << ": its writer";
  }
}

TEST(CommandLine, HelpNamesEveryCommandAndThePorts) {
  const std::string usage = UsageText();
  for (const char* expected :
       {"roomwise PLAN.PLN", "roomwise info [--json] PLAN.PLN", "roomwise export", "--scale",
        "--dpi", "--print-scales", "--help", "--version", "ROOMWISE_LPT1", "ROOMWISE_LPT2",
        "ROOMWISE_COM1", "ROOMWISE_COM2", "Exit codes"}) {
    EXPECT_NE(usage.find(expected), std::string::npos) << expected;
  }
  // Measures each line from its start up to, but not including, its newline, so 80 characters pass
  // and 81 fail. The next search starts one past the newline, and the loop ends when no newline is
  // left.
  for (size_t start = 0, end; (end = usage.find('\n', start)) != std::string::npos;
       start = end + 1) {
    EXPECT_LE(end - start, 80u) << "a help line fits a terminal: "
                                << usage.substr(start, end - start);
  }
}

}  // namespace
}  // namespace rw
