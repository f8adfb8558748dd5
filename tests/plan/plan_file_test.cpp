// The .PLN reader and writer on their own, in a temporary current directory: what a
// file's bytes become in the store and what the store's records become on disk.
#include "plan/plan_file.h"

#include <gtest/gtest.h>

#include <algorithm>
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

}  // namespace
}  // namespace rw
