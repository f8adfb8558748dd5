// The print system against a real server of the test's own: destinations listed with the
// default marked, each way a destination would not print and its reason, a PDF job
// arriving whole under its title, and a server that is not there, or goes mid-session.
#include "platform/print_system/print_system.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/support/private_cups.h"

namespace rw {
namespace {

using test::PrivateCups;

const std::string kLongName(kDestinationNameMax, 'L');

TEST(PrintSystem, OnlyNamesThatFitAndShowCanBeKept) {
  const struct {
    std::string name;
    bool usable;
  } cases[] = {
      {"Office", true},   {kLongName, true},     {kLongName + "L", false},
      {"", false},        {"Tab\there", false},  {"Bell\a", false},
      {"Del\x7f", false}, {"B\xc3\xbcro", true},  // UTF-8 passes through untouched
  };
  for (const auto& c : cases) {
    EXPECT_EQ(UsableDestinationName(c.name), c.usable) << "name=" << c.name;
  }
}

// Nothing listens where the library is told the server is: every call says why.
TEST(PrintSystem, WithoutAServerEveryCallSaysWhy) {
  test::TempDir dir;
  test::EnvironmentVariable server("CUPS_SERVER", (dir / "no-server.sock").string());
  cupsSetServer(nullptr);
  const PrintDestinations listed = ListPrintDestinations();
  EXPECT_FALSE(listed.running);
  EXPECT_TRUE(listed.destinations.empty());
  EXPECT_FALSE(listed.reason.empty());
  for (const std::string name : {"Office", ""}) {
    EXPECT_TRUE(DestinationTrouble(name).has_value()) << "name=" << name;
    EXPECT_TRUE(SendPdfJob(name, "HOUSE", "%PDF-1.4\n").has_value()) << "name=" << name;
  }
  cupsSetServer(nullptr);
}

class PrintServer : public ::testing::Test {
 protected:
  void SetUp() override {
    if (PrivateCups::ServerProgram().empty()) GTEST_SKIP() << "cupsd is not installed";
    ASSERT_TRUE(cups.running()) << cups.dir().read("cupsd.out");
    ASSERT_TRUE(cups.AddPrinter("Office", true));
    ASSERT_TRUE(cups.AddPrinter("Basement"));
    ASSERT_TRUE(cups.AddPrinter(kLongName));
  }
  PrivateCups cups;
};

TEST_F(PrintServer, ListsItsDestinationsWithTheDefaultMarked) {
  const PrintDestinations listed = ListPrintDestinations();
  ASSERT_TRUE(listed.running) << listed.reason;
  ASSERT_EQ(listed.destinations.size(), 3u);
  int defaults = 0;
  for (const PrintDestination& d : listed.destinations) {
    EXPECT_TRUE(d.name == "Office" || d.name == "Basement" || d.name == kLongName) << d.name;
    EXPECT_EQ(d.is_default, d.name == "Office") << d.name;
    defaults += d.is_default;
  }
  EXPECT_EQ(defaults, 1);
}

// A destination that would hold or refuse a job is refused before any is made.
TEST_F(PrintServer, ADestinationThatWouldNotPrintSaysWhy) {
  ASSERT_EQ(cups.Admin("cupsdisable", {"Basement"}), 0);
  ASSERT_EQ(cups.Admin("cupsreject", {kLongName}), 0);
  const struct {
    std::string name;
    const char* says;  // empty: it prints
  } cases[] = {
      {"Office", ""},          {"", ""},  // the default, Office
      {"Basement", "stopped"}, {kLongName, "not accepting"},
      {"Attic", "not exist"},  {kLongName + "L", "name"},
  };
  for (const auto& c : cases) {
    const std::string name = "destination " + c.name.substr(0, 10);
    const std::optional<std::string> trouble = DestinationTrouble(c.name);
    const std::optional<std::string> refused = SendPdfJob(c.name, "HOUSE", "%PDF-1.4\n");
    if (*c.says == '\0') {
      EXPECT_EQ(trouble, std::nullopt) << name;
      EXPECT_EQ(refused, std::nullopt) << name;
      continue;
    }
    ASSERT_TRUE(trouble.has_value()) << name;
    EXPECT_NE(trouble->find(c.says), std::string::npos) << name << ": " << *trouble;
    ASSERT_TRUE(refused.has_value()) << name;
    EXPECT_EQ(*refused, *trouble) << name;
    EXPECT_LE(trouble->size(), kPrintSystemReasonMax) << name;
  }
  EXPECT_TRUE(cups.WaitForJob(2).has_value());
  EXPECT_EQ(cups.Jobs(), 2) << "only the two that could print";
}

TEST_F(PrintServer, APdfJobArrivesWholeUnderItsTitle) {
  // Larger than one write, every byte value in it.
  std::string pdf = "%PDF-1.4\n";
  for (int i = 0; pdf.size() < 200000; ++i) pdf += static_cast<char>(i * 7 % 256);
  ASSERT_EQ(SendPdfJob(kLongName, "HOUSE.PLN", pdf), std::nullopt);
  const std::optional<PrivateCups::Job> job = cups.WaitForJob(1);
  ASSERT_TRUE(job.has_value());
  EXPECT_TRUE(job->pdf == pdf);
  EXPECT_EQ(job->title, "HOUSE.PLN");
}

TEST_F(PrintServer, AServerGoneMidSessionIsNoPrintSystem) {
  ASSERT_TRUE(ListPrintDestinations().running);
  cups.Stop();
  const PrintDestinations listed = ListPrintDestinations();
  EXPECT_FALSE(listed.running);
  EXPECT_FALSE(listed.reason.empty());
  EXPECT_TRUE(DestinationTrouble("Office").has_value());
  EXPECT_TRUE(SendPdfJob("Office", "HOUSE", "%PDF-1.4\n").has_value());
}

}  // namespace
}  // namespace rw
