// The disk's planned failures: each disk call counts as its step, the planned call fails
// with the planned code and leaves the disk as it was, the calls around it work.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

#include "platform/disk/dos.h"
#include "tests/support/temp_dir.h"

namespace rw {
namespace {

// Each row of a table makes one disk call through a Dos and reports its result code and whether
// the work was done. The test runs every row three times on a directory rebuilt each time, with a
// fault planned for the second run, so the runs before and after it show that the fault hits only
// that call. A second test plans a fault that lasts. IOResult is read right after the call under
// test, before any Close, so the code belongs to that call.
TEST(DiskFaults, ThePlannedCallOfEachStepFailsAndDoesNothing) {
  struct Case {
    const char* name;
    DiskStep step;
    // Runs the call once on a directory holding A.PLN ("abc", 1-byte records), leaving
    // its result code in `code`; true when the disk shows that the call did its work.
    std::function<bool(Dos&, const test::TempDir&, int& code)> call;
  };
  const Case cases[] = {
      {"search", DiskStep::Search,
       [](Dos& d, const test::TempDir&, int& code) {
         SearchRec s;
         FindFirst(d, "*.PLN", kAttrAny, s);
         code = IOResult(d);
         return code == kIoOk && s.name == "A.PLN";
       }},
      {"open", DiskStep::Open,
       [](Dos& d, const test::TempDir&, int& code) {
         RecordFile f;
         Assign(f, "A.PLN");
         Reset(d, f, 1);
         code = IOResult(d);
         // Noted before Close, which lets the handle go and leaves fd negative.
         const bool open = f.fd >= 0;
         Close(d, f);
         return open;
       }},
      {"create", DiskStep::Create,
       [](Dos& d, const test::TempDir& dir, int& code) {
         RecordFile f;
         Assign(f, "A.PLN");
         Rewrite(d, f, 1);
         code = IOResult(d);
         Close(d, f);
         // Rewrite empties an existing file, so an empty A.PLN shows it worked; after the planned
         // failure "abc" must still be there.
         return dir.read("A.PLN").empty();
       }},
      {"make a temporary file", DiskStep::Create,
       [](Dos& d, const test::TempDir&, int& code) {
         // An empty name means that no file was made.
         const bool made = !MakeTempFile(d, "A.PLN").empty();
         code = IOResult(d);
         return made;
       }},
      {"read a record", DiskStep::Read,
       [](Dos& d, const test::TempDir&, int& code) {
         RecordFile f;
         Assign(f, "A.PLN");
         // Reset counts as an Open step, so it does not use up the count of the planned Read.
         Reset(d, f, 1);
         char c = 0;
         ReadRecord(d, f, &c);
         code = IOResult(d);
         Close(d, f);
         return c == 'a';
       }},
      {"read blocks", DiskStep::Read,
       [](Dos& d, const test::TempDir&, int& code) {
         RecordFile f;
         Assign(f, "A.PLN");
         Reset(d, f, 1);
         char buffer[3] = {};
         int n = 0;
         BlockRead(d, f, buffer, 3, n);
         code = IOResult(d);
         Close(d, f);
         return n == 3;
       }},
      {"write a record", DiskStep::Write,
       [](Dos& d, const test::TempDir& dir, int& code) {
         RecordFile f;
         Assign(f, "A.PLN");
         Reset(d, f, 1);
         // With records of one byte only the first is replaced, and "abc" becomes "xbc": Reset
         // keeps the contents and allows writing.
         WriteRecord(d, f, "x");
         code = IOResult(d);
         Close(d, f);
         return dir.read("A.PLN") == "xbc";
       }},
      {"write blocks", DiskStep::Write,
       [](Dos& d, const test::TempDir& dir, int& code) {
         RecordFile f;
         Assign(f, "A.PLN");
         Reset(d, f, 1);
         BlockWrite(d, f, "xy", 2);
         code = IOResult(d);
         Close(d, f);
         return dir.read("A.PLN") == "xyc";
       }},
      {"commit", DiskStep::Commit,
       [](Dos& d, const test::TempDir&, int& code) {
         RecordFile f;
         Assign(f, "A.PLN");
         Reset(d, f, 1);
         // A commit changes nothing the directory could show, so the result code alone decides.
         Commit(d, f);
         code = IOResult(d);
         Close(d, f);
         return code == kIoOk;
       }},
      {"close", DiskStep::Close,
       [](Dos& d, const test::TempDir&, int& code) {
         RecordFile f;
         Assign(f, "A.PLN");
         Reset(d, f, 1);
         Close(d, f);
         code = IOResult(d);
         // The file is let go either way; only the result tells.
         return f.fd < 0 && code == kIoOk;
       }},
      {"rename", DiskStep::Rename,
       [](Dos& d, const test::TempDir& dir, int& code) {
         Rename(d, "A.PLN", "B.PLN");
         code = IOResult(d);
         return dir.exists("B.PLN");
       }},
      {"rename over", DiskStep::Rename,
       [](Dos& d, const test::TempDir& dir, int& code) {
         // Written by the helper rather than through the Dos, so it counts as no step.
         dir.write("B.PLN", "new");
         RenameOver(d, "B.PLN", "A.PLN");
         code = IOResult(d);
         return dir.read("A.PLN") == "new";
       }},
      {"erase", DiskStep::Erase,
       [](Dos& d, const test::TempDir& dir, int& code) {
         Erase(d, "A.PLN");
         code = IOResult(d);
         return !dir.exists("A.PLN");
       }},
  };
  for (const Case& c : cases) {
    // The calls name their files without a path, so the temporary directory has to be the current
    // one.
    test::TempCurrentDir dir;
    // Every call starts from a directory holding only A.PLN with "abc".
    const auto fresh = [&] {
      for (const auto& e : std::filesystem::directory_iterator(dir.path())) {
        std::filesystem::remove(e.path());
      }
      dir.write("A.PLN", "abc");
    };
    // A new Dos for each row keeps one row's plan and counts out of the next.
    Dos d;
    PlanDiskFault(d, {c.step, 2, kIoDeviceWriteFault});
    int code = -1;
    // Needed before every run, since a call that works may leave A.PLN emptied, renamed or erased,
    // or another file beside it.
    fresh();
    EXPECT_TRUE(c.call(d, dir, code)) << c.name << ": the first call works";
    EXPECT_EQ(code, kIoOk) << c.name;
    fresh();
    const bool done = c.call(d, dir, code);
    EXPECT_EQ(code, kIoDeviceWriteFault) << c.name << ": the second call fails";
    // A failed close still lets the file go, so it cannot be said to do nothing.
    if (c.step != DiskStep::Close) {
      EXPECT_FALSE(done) << c.name << ": and does nothing";
    }
    EXPECT_EQ(dir.read("A.PLN"), "abc") << c.name << ": the file is as it was";
    fresh();
    EXPECT_TRUE(c.call(d, dir, code)) << c.name << ": the third call works again";
  }
}

// The last field of the plan, true here, makes the fault last: the second call and those after it
// fail, where the plans above fail once.
TEST(DiskFaults, EveryCallFromTheNthOnFailsWhenPlannedSo) {
  test::TempCurrentDir dir;
  dir.write("A.PLN", "abc");
  Dos d;
  SearchRec s;
  FindFirst(d, "*.PLN", kAttrAny, s);
  ASSERT_EQ(IOResult(d), kIoOk);
  // Counted from the calls still to come, whatever came before.
  PlanDiskFault(d, {DiskStep::Search, 2, kIoPathNotFound, true});
  FindFirst(d, "*.PLN", kAttrAny, s);
  EXPECT_EQ(IOResult(d), kIoOk) << "the first call after the plan";
  for (int call = 2; call <= 4; ++call) {
    FindFirst(d, "*.PLN", kAttrAny, s);
    EXPECT_EQ(IOResult(d), kIoPathNotFound) << "call " << call;
    // The record still held the match from the first call, so an empty list shows that a failed
    // search clears it.
    EXPECT_TRUE(s.matches.empty()) << "call " << call;
  }
}

}  // namespace
}  // namespace rw
