// Printer ports: where each leads, the status byte table, and sending to devices, files
// and print commands, the failing ones included.
#include "platform/printer/printer_port.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <map>
#include <string>

#include "tests/support/temp_dir.h"

namespace rw {
namespace {

// Checks how a printer port becomes a destination and what sending to it reports, using real
// files, devices and shell commands. Env wraps a map as the lookup that ResolveDestination calls,
// so the process environment plays no part; the lookup owns a copy of the map, and a name missing
// from it is unset, which differs from an empty value. Status tests follow bytes and printer lines
// through to a status number. Sending tests compare the bytes that arrived, or look for a few
// words of the problem text, since those words are what the user is shown.
EnvironmentLookup Env(std::map<std::string, std::string> values) {
  return [values](std::string_view name) -> std::optional<std::string> {
    const auto found = values.find(std::string(name));
    if (found == values.end()) return std::nullopt;
    return found->second;
  };
}

TEST(PrinterPort, StatusBytesMapToTheFiveStatuses) {
  const struct {
    uint8_t bios;
    int status;
  } cases[] = {
      {0x90, kPrinterReady},       {0xD0, kPrinterReady},
      {0x91, kPrinterReady},       {0x96, kPrinterReady},
      {0x30, kPrinterOutOfPaper},  {0xB0, kPrinterOutOfPaper},
      {0xF8, kPrinterOutOfPaper},  {0x10, kPrinterBusy},
      {0x00, kPrinterBusy},        {0x18, kPrinterBusy},
      {0x80, kPrinterNotSelected}, {0x88, kPrinterNotSelected},
      {0x98, kPrinterIoError},     {kBiosUnreachable, kPrinterIoError},
  };
  for (const auto& c : cases) {
    // The cast makes a failure print the byte as a number; a uint8_t would be streamed as a
    // character.
    EXPECT_EQ(PrinterStatusOf(c.bios), c.status) << "status byte " << int(c.bios);
  }
  // The counter is an int because a uint8_t would wrap from 255 to 0 and the loop would not end.
  // Going through all 256 bytes shows that none gives a status outside 0 to 4.
  for (int s = 0; s < 256; ++s) {
    const int status = PrinterStatusOf(uint8_t(s));
    EXPECT_TRUE(status >= 0 && status <= 4) << "status byte " << s;
  }
  EXPECT_EQ(PrinterStatusOf(kBiosReady), kPrinterReady);
}

TEST(PrinterPort, StatusLinesBecomeBiosBits) {
  // Lines as the kernel reports them: busy inverted, error and acknowledge active low.
  const struct {
    const char* name;
    uint8_t lines;
    // The converter has to be told the kind of printer: an idle parallel printer reports 0xD8, an
    // idle USB one 0x18, and both must come out as ready.
    bool usb;
    int status;
  } cases[] = {
      {"idle parallel printer", 0xD8, false, kPrinterReady},
      {"printing", 0x58, false, kPrinterBusy},
      {"paper out", 0x70, false, kPrinterOutOfPaper},
      {"offline", 0xC8, false, kPrinterNotSelected},
      {"fault", 0xD0, false, kPrinterIoError},
      {"idle USB printer", 0x18, true, kPrinterReady},
      {"USB printer out of paper", 0x30, true, kPrinterOutOfPaper},
      {"USB printer offline", 0x08, true, kPrinterNotSelected},
  };
  for (const auto& c : cases) {
    // The two functions are checked as a chain, from lines to BIOS byte to status, so the byte in
    // between is not pinned here.
    EXPECT_EQ(PrinterStatusOf(BiosStatusFromLines(c.lines, c.usb)), c.status) << c.name;
  }
}

TEST(PrinterPort, PortsLeadWhereTheirVariablesSay) {
  test::TempDir dir;
  const std::string file = (dir / "pages.prn").string();
  // The leading bar marks a command and is not part of the target. A path where nothing exists yet
  // resolves to a file, while /dev/null resolves to a device.
  const EnvironmentLookup env = Env({{"ROOMWISE_LPT1", "|lp -o raw"},
                                     {"ROOMWISE_LPT2", file},
                                     {"ROOMWISE_COM1", "/dev/null"},
                                     {"ROOMWISE_COM2", ""}});
  const struct {
    PrinterPort port;
    Destination::Kind kind;
    std::string target;
  } cases[] = {
      {PrinterPort::Lpt1, Destination::Kind::Command, "lp -o raw"},
      {PrinterPort::Lpt2, Destination::Kind::File, file},
      {PrinterPort::Com1, Destination::Kind::Device, "/dev/null"},
      {PrinterPort::Com2, Destination::Kind::Device, "/dev/ttyS1"},  // empty: as if unset
  };
  for (const auto& c : cases) {
    const Destination d = ResolveDestination(c.port, env);
    EXPECT_EQ(d.kind, c.kind) << PortVariable(c.port);
    EXPECT_EQ(d.target, c.target) << PortVariable(c.port);
  }
  const EnvironmentLookup none = Env({});
  struct stat st {};
  // The default for LPT 1 depends on the machine that runs the test, so the test looks for the USB
  // device node itself and expects whichever path applies.
  const bool usb = ::stat("/dev/usb/lp0", &st) == 0 && S_ISCHR(st.st_mode);
  EXPECT_EQ(ResolveDestination(PrinterPort::Lpt1, none).target, usb ? "/dev/usb/lp0" : "/dev/lp0");
  EXPECT_EQ(ResolveDestination(PrinterPort::Lpt2, none).target, "/dev/lp1");
  EXPECT_EQ(ResolveDestination(PrinterPort::Com1, none).target, "/dev/ttyS0");
  EXPECT_EQ(ResolveDestination(PrinterPort::Com2, none).target, "/dev/ttyS1");
}

TEST(PrinterPort, FilesAndCommandsAreReadyAndWhatCannotBeOpenedIsOffOrBusy) {
  test::TempDir dir;
  // Only this folder is made. The rows below need new.prn, gone and lp9 to be missing.
  dir.make_dir("folder");
  using K = Destination::Kind;
  const struct {
    const char* name;
    Destination d;
    int status;
  } cases[] = {
      {"command", {K::Command, "false"}, kPrinterReady},
      {"file still to be made", {K::File, (dir / "new.prn").string()}, kPrinterReady},
      {"folder", {K::File, (dir / "folder").string()}, kPrinterIoError},
      {"file in a missing folder", {K::File, (dir / "gone" / "x.prn").string()}, kPrinterIoError},
      {"device without status lines", {K::Device, "/dev/null"}, kPrinterReady},
      {"missing device", {K::Device, (dir / "lp9").string()}, kPrinterIoError},
  };
  for (const auto& c : cases) {
    // Ready is no promise for a command: "false" is ready here, although it fails once a page is
    // sent to it.
    EXPECT_EQ(PrinterStatusOf(DestinationStatus(c.d)), c.status) << c.name;
  }
}

TEST(PrinterPort, PagesReachFilesAndCommandsWhole) {
  test::TempDir dir;
  // More than the 65536 bytes a Linux pipe holds by default, so the command has to be reading
  // while the page is still being written.
  std::string page(200000, '\0');
  // The pattern repeats only every 251 bytes, so a lost or doubled block of 4096 would shift it
  // and show. It also contains zero bytes, which would cut short any copy that treats the page as
  // a C string.
  for (size_t i = 0; i < page.size(); ++i) page[i] = char(i * 31 % 251);
  const Destination file{Destination::Kind::File, (dir / "pages.prn").string()};
  ASSERT_TRUE(SendToDestination(file, page, 0, 5000).ok);
  ASSERT_TRUE(SendToDestination(file, "second", 0, 5000).ok);
  EXPECT_EQ(dir.read("pages.prn"), page + "second") << "pages are appended";

  // The command line is the user's own; the page goes to its standard input.
  const Destination command{Destination::Kind::Command, "cat > '" + (dir / "piped").string() + "'"};
  size_t last_sent = 0;
  // The callback gets the running total, not the size of each piece, so its last value must be the
  // whole page.
  const SendResult r = SendToDestination(command, page, 0, 5000, [&](size_t n) { last_sent = n; });
  EXPECT_TRUE(r.ok) << r.problem;
  EXPECT_EQ(last_sent, page.size());
  EXPECT_EQ(dir.read("piped"), page);
}

// A page that fits in the pipe counts as printed only when the command read all of it and
// exited with 0: one that ends early, or without reading, is a fault like a large page's.
TEST(PrinterPort, ACommandHasPrintedOnlyWhenItTookTheWholePage) {
  test::TempDir dir;
  const std::string page(4000, 'p');  // far less than a pipe holds
  const struct {
    const char* name;
    std::string command;
    // Both "true" and "head" exit with 0, so the exit status alone cannot decide this column.
    bool ok;
  } cases[] = {
      {"reads nothing", "true", false},
      {"reads a little", "head -c 10 > /dev/null", false},
      {"reads it all", "cat > '" + (dir / "piped").string() + "'", true},
  };
  for (const auto& c : cases) {
    const SendResult r = SendToDestination({Destination::Kind::Command, c.command}, page, 0, 5000);
    EXPECT_EQ(r.ok, c.ok) << c.name << ": " << r.problem;
    if (!c.ok) {
      EXPECT_NE(r.problem.find("stopped before it had the page"), std::string::npos)
          << c.name << ": " << r.problem;
    }
  }
  EXPECT_EQ(dir.read("piped"), page);
}

TEST(PrinterPort, FailingDestinationsAreReportedNotFatal) {
  test::TempDir dir;
  dir.make_dir("folder");
  const std::string big(1 << 20, 'x');  // more than a pipe holds
  using K = Destination::Kind;
  const struct {
    const char* name;
    // In the rows, 127 is the shell's own status for a command it cannot find. "exec" puts sleep
    // in the shell's place, so the process that gets stopped is sleep itself.
    Destination d;
    const char* problem;  // part of the words for the prompt
  } cases[] = {
      {"folder", {K::File, (dir / "folder").string()}, "Is a directory"},
      {"missing folder", {K::File, (dir / "gone" / "x.prn").string()}, "No such file"},
      {"missing device", {K::Device, (dir / "lp9").string()}, "Cannot reach the printer"},
      {"full disk", {K::Device, "/dev/full"}, "No space left"},
      {"command that fails", {K::Command, "cat > /dev/null; exit 3"}, "exit status 3"},
      {"command that is not there", {K::Command, "no-such-print-command-here"}, "exit status 127"},
      {"command that stops reading", {K::Command, "head -c 10 > /dev/null"}, "stopped before"},
      {"command that never reads or ends", {K::Command, "exec sleep 30"}, "not taking"},
  };
  for (const auto& c : cases) {
    // The limit is 300 here instead of 5000, so that the command that never reads is given up on
    // quickly.
    const SendResult r = SendToDestination(c.d, big, 0, 300);
    EXPECT_FALSE(r.ok) << c.name;
    EXPECT_NE(r.problem.find(c.problem), std::string::npos) << c.name << ": " << r.problem;
  }
  // A command that takes the page but does not end is stopped, not waited for.
  const SendResult r =
      SendToDestination({K::Command, "cat > /dev/null; exec sleep 30"}, "page", 0, 300);
  // All four bytes were taken here; the fault is only that the command does not end, hence "not
  // finished" rather than "not taking".
  EXPECT_FALSE(r.ok);
  EXPECT_NE(r.problem.find("not finished"), std::string::npos) << r.problem;
}

}  // namespace
}  // namespace rw
