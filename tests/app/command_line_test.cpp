// The command line: every option, bad option and bad file as rows of two tables, one for
// the pure reading of the arguments and one for what the entry does with them on disk,
// each with its exit code and the line it writes.
#include "app/command_line.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <sstream>
#include <string>
#include <vector>

#include "plan/plan_store.h"
#include "tests/support/records.h"
#include "tests/support/temp_dir.h"

namespace rw {
namespace {

Command Cmd(CommandAction action, std::string plan_file = {}, bool json = false) {
  Command c;
  c.action = action;
  c.plan_file = std::move(plan_file);
  c.json = json;
  return c;
}

CommandLineError UsageError(std::string message) { return {kExitUsage, std::move(message)}; }

std::string Describe(const ParsedCommand& p) {
  if (const auto* e = std::get_if<CommandLineError>(&p)) {
    return "error " + std::to_string(e->exit_code) + ": " + e->message;
  }
  const Command& c = std::get<Command>(p);
  return "command " + std::to_string(static_cast<int>(c.action)) + " file '" + c.plan_file +
         "' json " + std::to_string(c.json);
}

TEST(CommandLine, ParsesEveryOptionAndRefusesWhatItDoesNotKnow) {
  struct Case {
    std::vector<std::string> args;
    ParsedCommand expected;
  };
  const std::string info_usage = " (usage: roomwise info [--json] PLAN.PLN)";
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
  };
  for (const Case& c : cases) {
    std::string line;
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
  const std::string plan = test::PlanFileBytes({test::MakeRecord(11, 0, 0, 0, 0),
                                                test::MakeRecord(kKindLine, 1, 2, 3, 4),
                                                test::MakeRecord(kKindEndMarker, 0, 0, 0, 0)});
  dir.write("HOUSE.PLN", plan);
  dir.make_dir("plans");
  dir.write("plans/Cabin.pln", plan);
  dir.write("BAD.PLN", std::string(1, '\x3c') + std::string(299, '\0'));
  dir.write("NOTES.TXT", plan);
  dir.make_dir("FOLDER.PLN");
  ASSERT_EQ(mkfifo((dir / "PIPE.PLN").c_str(), 0600), 0);

  struct Case {
    std::vector<std::string> args;
    int exit_code;
    bool open_window;
    std::string plan_dir, plan_file;
    std::string out_starts;  // what standard output begins with
    std::string err;         // all of standard error
  };
  const std::string not_a_plan =
      "not a plan file (not whole records, and it fails the header test)\n";
  const Case cases[] = {
      {{}, 0, true, "", "", "", ""},
      {{"HOUSE.PLN"}, 0, true, ".", "HOUSE.PLN", "", ""},
      {{"house.pln"}, 0, true, ".", "HOUSE.PLN", "", ""},
      {{"plans/Cabin.pln"}, 0, true, "plans", "CABIN.PLN", "", ""},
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
      {{"--help"}, 0, false, "", "", "Usage: roomwise ", ""},
      {{"--version"}, 0, false, "", "", "roomwise 0.", ""},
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
    Dos d;
    const CommandOutcome got = RunCommandLine(c.args, d, out, err);
    EXPECT_EQ(got.exit_code, c.exit_code) << line;
    EXPECT_EQ(got.open_window, c.open_window) << line;
    EXPECT_EQ(got.plan_dir, c.plan_dir) << line;
    EXPECT_EQ(got.plan_file, c.plan_file) << line;
    EXPECT_TRUE(out.str().starts_with(c.out_starts)) << line << ": standard output\n"
                                                     << out.str() << "\ndoes not begin\n"
                                                     << c.out_starts;
    if (c.out_starts.empty()) {
      EXPECT_EQ(out.str(), "") << line;
    }
    EXPECT_EQ(err.str(), c.err) << line;
  }
  EXPECT_EQ(dir.read("HOUSE.PLN"), plan) << "reading leaves the plan file as it was";
}

TEST(CommandLine, HelpNamesEveryCommandAndThePorts) {
  const std::string usage = UsageText();
  for (const char* expected :
       {"roomwise PLAN.PLN", "roomwise info [--json] PLAN.PLN", "--help", "--version",
        "ROOMWISE_LPT1", "ROOMWISE_LPT2", "ROOMWISE_COM1", "ROOMWISE_COM2", "Exit codes"}) {
    EXPECT_NE(usage.find(expected), std::string::npos) << expected;
  }
  for (size_t start = 0, end; (end = usage.find('\n', start)) != std::string::npos;
       start = end + 1) {
    EXPECT_LE(end - start, 80u) << "a help line fits a terminal: "
                                << usage.substr(start, end - start);
  }
}

}  // namespace
}  // namespace rw
