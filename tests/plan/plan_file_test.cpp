// The .PLN reader and writer on their own, in a temporary current directory: what a
// file's bytes become in the store and what the store's records become on disk.
#include "plan/plan_file.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "tests/files/files_rig.h"
#include "tests/plan/plan_bytes.h"

namespace rw {
namespace {

using test::Bytes;
using test::Join;
using test::ReadFile;
using test::Record;
using test::WriteFile;

// A header at scale code 1, `elements` lines and the end marker: a file as it is saved.
Bytes SavedPlan(int elements) {
  Bytes b = Record(11);
  for (int i = 1; i <= elements; ++i) {
    const Bytes r = Record(kKindLine, i, 2 * i, 3 * i, 4 * i, {}, i % 3);
    b.insert(b.end(), r.begin(), r.end());
  }
  const Bytes end = Record(kKindEndMarker);
  b.insert(b.end(), end.begin(), end.end());
  return b;
}

class PlanFileTest : public ::testing::Test {
 protected:
  test::TempCurrentDir dir;
  Dos dos;
  // The store is large: it lives on the heap.
  std::unique_ptr<PlanStore> store = std::make_unique<PlanStore>();
};

// Bytes after the end marker (a ^Z a copy added, a padded transfer) cost no element, and
// saving the loaded plan writes the records without them.
TEST_F(PlanFileTest, StrayBytesAfterTheEndMarkerKeepEveryWholeRecord) {
  const Bytes tails[] = {{0x1A}, {0x1A, 0x1A}, Bytes(50, 0), Bytes(82, 0xFF)};
  for (int elements : {0, 1, 2, 3, 4, 5, kMaxElements}) {
    for (const Bytes& tail : tails) {
      const std::string what =
          std::to_string(elements) + " elements, " + std::to_string(tail.size()) + " stray bytes";
      const Bytes saved = SavedPlan(elements);
      Bytes file = saved;
      file.insert(file.end(), tail.begin(), tail.end());
      WriteFile("TAIL.PLN", file);
      ClearPlan(*store, 5);

      ASSERT_EQ(ReadPlanFile(dos, "TAIL.PLN", *store), PlanReadStatus::Ok) << what;
      for (int i = 1; i <= elements; ++i) {
        ASSERT_EQ(store->records[i], DecodeRecord(saved.data() + i * kRecordBytes))
            << what << ": record " << i;
      }
      EXPECT_EQ(store->records[elements + 1].kind, kKindEndMarker) << what;
      EXPECT_EQ(HeaderScaleCode(*store), 1) << what;

      store->next_slot =
          static_cast<int16_t>(std::min(elements + 1, kMaxElements));  // the redraw's
      ASSERT_TRUE(WritePlanFile(dos, "BACK.PLN", *store)) << what;
      EXPECT_EQ(ReadFile("BACK.PLN"), saved) << what;
    }
  }
}

// Only the header's kind means anything: whatever else a file or the store holds in the
// header record, the store keeps the kind alone and the file gets 82 zero bytes after it.
TEST_F(PlanFileTest, HeaderIsWrittenAsItsKindAndZeros) {
  Bytes junk_header = Record(13);
  std::fill(junk_header.begin() + 1, junk_header.end(), 0x5A);
  Bytes part_junk_header = Record(13);  // passes the header test of a file of part records
  std::fill(part_junk_header.begin() + 9, part_junk_header.end(), 0x5A);
  Bytes with_tail = Join({part_junk_header, Record(kKindLine, 1, 2, 3, 4), Record(9)});
  with_tail.push_back(0x1A);
  const struct {
    const char* what;
    Bytes file;
  } cases[] = {
      {"whole records", Join({junk_header, Record(kKindLine, 1, 2, 3, 4), Record(9)})},
      {"stray bytes at the end", with_tail},
  };
  const Bytes expected = Join({Record(13), Record(kKindLine, 1, 2, 3, 4), Record(9)});
  for (const auto& c : cases) {
    WriteFile("JUNK.PLN", c.file);
    ASSERT_EQ(ReadPlanFile(dos, "JUNK.PLN", *store), PlanReadStatus::Ok) << c.what;
    ElementRecord header;
    header.kind = 13;
    EXPECT_EQ(store->records[0], header) << c.what;
    store->next_slot = 2;
    ASSERT_TRUE(WritePlanFile(dos, "JUNK.PLN", *store)) << c.what;
    EXPECT_EQ(ReadFile("JUNK.PLN"), expected) << c.what;
  }

  ClearPlan(*store, 3);
  AppendElement(*store, kKindLine, 1, 2, 3, 4, {}, 0);
  store->records[0].x1 = 77;
  store->records[0].text_length = 3;
  store->records[0].line_type = 2;
  ASSERT_TRUE(WritePlanFile(dos, "MEMORY.PLN", *store));
  EXPECT_EQ(ReadFile("MEMORY.PLN"), expected) << "a header changed in memory";
}

namespace fs = std::filesystem;

// What protected the old file protects the new one: its permissions, the link that led
// to it, a read-only mark; a directory that takes no new file takes no save, the old
// file left as it was.
TEST(PlanFileSave, KeepsWhatProtectedTheOldFile) {
  const Bytes old_file = SavedPlan(0), new_file = SavedPlan(2);
  struct Case {
    const char* what;
    bool needs_permissions;  // root writes anywhere, whatever the modes say
    std::function<void()> arrange;
    bool saved;
    std::function<void()> check;
  };
  const auto mode_kept = [&](const char* what, fs::perms mode) {
    return Case{what, false,
                [=] {
                  WriteFile("HOUSE.PLN", old_file);
                  fs::permissions("HOUSE.PLN", mode);
                },
                true, [=] { EXPECT_EQ(fs::status("HOUSE.PLN").permissions(), mode); }};
  };
  const Case cases[] = {
      mode_kept("a private file", fs::perms(0600)),
      mode_kept("a file for its group", fs::perms(0640)),
      mode_kept("a file that others may read", fs::perms(0604)),
      {"a link to a file in another directory", false,
       [&] {
         fs::create_directory("real");
         WriteFile("real/house.pln", old_file);
         fs::create_symlink("real/house.pln", "HOUSE.PLN");
       },
       true,
       [&] {
         EXPECT_TRUE(fs::is_symlink("HOUSE.PLN"));
         EXPECT_EQ(fs::read_symlink("HOUSE.PLN"), "real/house.pln");
         EXPECT_EQ(ReadFile("real/house.pln"), new_file);
         EXPECT_EQ(test::DirectoryNames(), (std::vector<std::string>{"HOUSE.PLN", "real"}));
       }},
      {"a link to a link", false,
       [&] {
         WriteFile("a.pln", old_file);
         fs::create_symlink("a.pln", "b.lnk");
         fs::create_symlink("b.lnk", "HOUSE.PLN");
       },
       true,
       [&] {
         EXPECT_TRUE(fs::is_symlink("HOUSE.PLN"));
         EXPECT_TRUE(fs::is_symlink("b.lnk"));
         EXPECT_EQ(ReadFile("a.pln"), new_file);
       }},
      {"a read-only file", false,
       [&] {
         WriteFile("HOUSE.PLN", old_file);
         fs::permissions("HOUSE.PLN", fs::perms(0444));
       },
       false, [&] { EXPECT_EQ(ReadFile("HOUSE.PLN"), old_file); }},
      {"a link to a read-only file", false,
       [&] {
         WriteFile("real.pln", old_file);
         fs::permissions("real.pln", fs::perms(0444));
         fs::create_symlink("real.pln", "HOUSE.PLN");
       },
       false, [&] { EXPECT_EQ(ReadFile("real.pln"), old_file); }},
      {"a directory that takes no new file", true,
       [&] {
         WriteFile("HOUSE.PLN", old_file);
         fs::permissions("HOUSE.PLN", fs::perms(0640));
         fs::permissions(".", fs::perms(0555));
       },
       false,
       [&] {
         fs::permissions(".", fs::perms(0755));
         EXPECT_EQ(ReadFile("HOUSE.PLN"), old_file);
       }},
  };
  for (const Case& c : cases) {
    if (c.needs_permissions && geteuid() == 0) continue;
    SCOPED_TRACE(c.what);
    test::TempCurrentDir dir;
    Dos dos;
    auto store = std::make_unique<PlanStore>();
    ClearPlan(*store, 1);
    for (int i = 1; i <= 2; ++i)
      AppendElement(*store, kKindLine, i, 2 * i, 3 * i, 4 * i, {}, i % 3);
    c.arrange();
    const auto names_before = test::DirectoryNames();
    EXPECT_EQ(WritePlanFile(dos, "HOUSE.PLN", *store), c.saved);
    if (c.saved) {
      EXPECT_EQ(ReadFile("HOUSE.PLN"), new_file);
    }
    c.check();
    EXPECT_EQ(test::DirectoryNames(), names_before) << "no file made or left beside";
  }
}

// A save cut off leaves its temporary file; the next save in that directory takes such
// leftovers away, and nothing else.
TEST_F(PlanFileTest, SaveRemovesLeftoversOfSavesCutOff) {
  const std::string leftover = ".HOUSE.PLN" + std::string(kTempFileMark) + "999999999-0";
  const std::vector<std::string> others = {".HOUSE.PLN.swp", "HOUSE.PLN~", ".HOUSE.PLN~1234-0"};
  for (const std::string& name : others) WriteFile(name, {1});
  WriteFile(leftover, SavedPlan(1));
  for (const std::string& name : others) {
    fs::last_write_time(name, fs::file_time_type::clock::now() - std::chrono::hours(72));
  }
  fs::last_write_time(leftover, fs::file_time_type::clock::now() - std::chrono::hours(1));

  ClearPlan(*store, 1);
  ASSERT_TRUE(WritePlanFile(dos, "OTHER.PLN", *store));
  std::vector<std::string> expected = others;
  expected.push_back("OTHER.PLN");
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(test::DirectoryNames(), expected);
}

}  // namespace
}  // namespace rw
