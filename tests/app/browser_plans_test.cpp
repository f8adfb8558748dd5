// Plans in and out of the page's storage: only a plain plan file's name is kept, in
// capitals, with the uploaded bytes exactly; a file too large for a plan, or a write that
// fails, leaves the storage as it was; the current plan's file is found in any case.
#include "app/browser_plans.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <set>
#include <string>

#include "platform/backends/headless_backend.h"
#include "tests/support/temp_dir.h"

namespace rw {
namespace {

// Checks how uploads enter the page's storage and how the current plan's file is found again, with
// a temporary current directory as that storage. Names lists the directory's file names as they
// are spelled on disk, so a test sees both the spelling kept and any file left over. The uploads
// of the second test run in sequence on one directory, and its last listing counts on what the
// earlier ones stored.
std::set<std::string> Names(const test::TempDir& dir) {
  std::set<std::string> names;
  for (const auto& e : std::filesystem::directory_iterator(dir.path())) {
    names.insert(e.path().filename().string());
  }
  return names;
}

TEST(BrowserPlans, OnlyAPlainPlanFilesNameIsKeptAndInCapitals) {
  struct Case {
    const char* uploaded;
    const char* kept;
  };
  // An empty kept name means a refusal. The length limit shows in two rows: MY-PL_N8 has eight
  // characters before the ending and passes, 123456789 has nine and does not.
  const Case cases[] = {
      {"house.pln", "HOUSE.PLN"},
      {"A.PLN", "A.PLN"},
      {"my-pl_n8.Pln", "MY-PL_N8.PLN"},
      {"123456789.PLN", ""},
      {".PLN", ""},
      {"PLN", ""},
      {"../HOUSE.PLN", ""},
      {"..PLN", ""},
      {"plans/HOUSE.PLN", ""},
      {"C:\\HOUSE.PLN", ""},
      {"HOUSE.PLN.PLN", ""},
      {"HOUSE.PLN ", ""},
      {"HOUSE.txt", ""},
      {"my plan.PLN", ""},
      {"h\xc3\xa9.PLN", ""},
      {"", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(UploadedPlanName(c.uploaded), c.kept) << c.uploaded;
}

TEST(BrowserPlans, AnUploadIsKeptByteForByteOrLeavesTheStorageAsItWas) {
  test::TempCurrentDir dir;
  Dos d;
  dir.write("house.pln", "old plan");
  // The explicit length keeps the four zero bytes; without it the string would end after the first
  // byte.
  const std::string plan("\x0b\0\0\0\0", 5);
  EXPECT_EQ(KeepUploadedPlan(d, "House.PLN", plan), std::nullopt);
  EXPECT_EQ(dir.read("house.pln"), plan) << "the plan of that name, in any case, is replaced";
  // The lower-case name stays: the upload goes into the existing file's place and adds no
  // HOUSE.PLN beside it.
  EXPECT_EQ(Names(dir), (std::set<std::string>{"house.pln"}));

  EXPECT_EQ(KeepUploadedPlan(d, "new.pln", ""), std::nullopt) << "an empty file is the reader's";
  EXPECT_EQ(dir.read("NEW.PLN"), "");
  EXPECT_TRUE(dir.exists("NEW.PLN"));

  EXPECT_TRUE(KeepUploadedPlan(d, "../up.PLN", plan).has_value());
  EXPECT_TRUE(KeepUploadedPlan(d, "big.PLN", std::string(kMaxUploadBytes + 1, 'x')).has_value());
  EXPECT_EQ(KeepUploadedPlan(d, "full.PLN", std::string(kMaxUploadBytes, 'x')), std::nullopt)
      << "the longest plan file still fits";
  // Planned after the uploads that must succeed, so that the fault meets the write of the
  // replacement plan.
  PlanDiskFault(d, {DiskStep::Write, 1, kIoDiskWriteError});
  EXPECT_TRUE(KeepUploadedPlan(d, "HOUSE.PLN", "a new plan").has_value());
  EXPECT_EQ(dir.read("house.pln"), plan) << "a failed write keeps the old plan";
  EXPECT_EQ(Names(dir), (std::set<std::string>{"house.pln", "NEW.PLN", "FULL.PLN"}))
      << "nothing refused or half-written is left";
  EXPECT_FALSE(dir.exists("../up.PLN"));
}

TEST(BrowserPlans, TheCurrentPlansFileIsFoundInAnyCaseOrNotAtAll) {
  test::TempCurrentDir dir;
  HeadlessBackend backend;
  auto p = std::make_unique<Program>(backend);
  EXPECT_EQ(CurrentPlanFile(*p), "") << "a plan with no name";
  p->current_plan_name = "HOUSE";
  EXPECT_EQ(CurrentPlanFile(*p), "") << "a name whose file is gone";
  // The spelling differs from both HOUSE and HOUSE.PLN, and the answer must be the name as the
  // disk has it.
  dir.write("house.PLN", "plan");
  EXPECT_EQ(CurrentPlanFile(*p), "house.PLN");
}

}  // namespace
}  // namespace rw
