// What info tells of a plan file: counts by kind and figures by name on a plan with every
// kind, the status, records and header test of files of every shape (a full store, a
// damaged one, ones the header test saves), the extents, and the text and JSON as
// written.
#include "app/plan_info.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>
#include <vector>

#include "app/shown_text.h"
#include "plan/plan_store.h"
#include "tests/support/records.h"
#include "tests/support/temp_dir.h"

namespace rw {
namespace {

using test::MakeRecord;

// Builds plan files byte by byte in a temporary directory, reads them back through ReadPlanInfo,
// and compares the status and the filled PlanInfo with tables worked out by hand. The small
// helpers make the record sequence that a plan needs, a header first, then the elements, then an
// end marker, and the tests break that sequence on purpose where a damaged file is wanted. The
// returned status comes first in each read, because the scale code, counts and extents are
// compared only for a Readable file. The later tests compare the printed text and JSON character
// by character, and then the masking of names on its own.
std::string PlanBytes(const std::vector<ElementRecord>& records) {
  return test::PlanFileBytes(records);
}

// The scale code travels in the header's kind, offset by 10, so Header(1) starts the file with
// byte 11 and Header(5) with byte 15. The coordinates stay zero because the header test refuses a
// header that has any set, as the "header with coordinates" row shows.
ElementRecord Header(int scale_code) { return MakeRecord(scale_code + 10, 0, 0, 0, 0); }
ElementRecord End() { return MakeRecord(kKindEndMarker, 0, 0, 0, 0); }

// The enumerator's number is the index into by_kind, so the order of CountedKind and the layout of
// that array have to agree.
int Count(const PlanInfo& info, CountedKind k) { return info.by_kind[static_cast<int>(k)]; }

TEST(PlanInfo, CountsEveryKindAndNamesTheFigures) {
  test::TempDir dir;
  dir.write("ALL.PLN", PlanBytes({
                           Header(2),
                           MakeRecord(kKindLine, 10, 10, 20, 10),
                           MakeRecord(kKindLine, 10, 12, 20, 12),
                           MakeRecord(kKindEraseLine, 10, 10, 15, 10),
                           MakeRecord(kKindText, 30, 30, 80, 30, 0, "Den"),
                           MakeRecord(kKindRectangle, 40, 40, 60, 60),
                           MakeRecord(kKindCircle, 100, 100, 5, 0),
                           MakeRecord(kKindOval, 120, 120, 10, 5),
                           MakeRecord(kKindAreaDeletion, 40, 40, 45, 45),
                           MakeRecord(kKindFraming, 200, 200, 260, 230),
                           MakeRecord(kKindDimension, 10, 300, 110, 300),
                           MakeRecord(FigureKind(20, 4), 300, 300, 300, 300),
                           MakeRecord(FigureKind(0, 1), 300, 100, 300, 100),
                           MakeRecord(FigureKind(0, 3), 350, 100, 350, 100),
                           MakeRecord(FigureKind(14, 2), 400, 200, 400, 200),
                           // Kinds no operation makes: a header kind among the elements, a
                           // figure with rotation 0 and one past the catalogue.
                           MakeRecord(30, 1, 1, 1, 1),
                           MakeRecord(55, 500, 300, 500, 300),
                           MakeRecord(210, 500, 400, 500, 400),
                           End(),
                       }));
  PlanInfo info;
  Dos d;
  ASSERT_EQ(ReadPlanInfo(d, (dir / "ALL.PLN").string(), info), PlanFileStatus::Readable);
  EXPECT_EQ(info.scale_code, 2);
  // Feet follow from the scale code: code 1 gives 53 by 39 in the text test below, and code 2
  // doubles both.
  EXPECT_EQ(info.width_feet, 106);
  EXPECT_EQ(info.height_feet, 78);
  // Header and end marker are not elements. The 17 include the three odd kinds, so the per-kind
  // counts below add up to the same 17.
  EXPECT_EQ(info.elements, 17);
  // Figure is 6 because the four ordinary figures are joined by kinds 55 and 210; kind 30 alone
  // falls to Other.
  const std::pair<CountedKind, int> expected[] = {
      {CountedKind::Line, 2},         {CountedKind::EraseLine, 1}, {CountedKind::Text, 1},
      {CountedKind::Rectangle, 1},    {CountedKind::Circle, 1},    {CountedKind::Oval, 1},
      {CountedKind::AreaDeletion, 1}, {CountedKind::Framing, 1},   {CountedKind::Dimension, 1},
      {CountedKind::Figure, 6},       {CountedKind::Other, 1},
  };
  for (const auto& [kind, n] : expected) {
    EXPECT_EQ(Count(info, kind), n) << CountedKindName(kind);
  }
  // The order is by catalogue index, not by place in the file, where the refrigerator comes first.
  // Kind 55 counts under index 1 and kind 210 under index 32, which fits five kinds to an index:
  // 155 kinds apart, 31 indexes apart. An index with no catalogue name is shown by its number.
  const std::vector<FigureCount> figures = {{0, "sofa", 2},
                                            {1, "Love Seat", 1},
                                            {14, "King Size", 1},
                                            {20, "Refrigerator", 1},
                                            {32, "figure 32", 1}};
  EXPECT_EQ(info.figures, figures);
}

// Files of every shape: the status, the records, the header test and what loads.
TEST(PlanInfo, FilesOfEveryShape) {
  std::vector<ElementRecord> full = {Header(1)};
  // The remainder keeps the start x within 0 to 599 while the store is filled to its last slot.
  // With header and end marker that makes 702 records.
  for (int i = 0; i < kMaxElements; ++i) full.push_back(MakeRecord(kKindLine, i % 600, 5, 7, 9));
  full.push_back(End());
  std::vector<ElementRecord> too_long = full;
  // The two extra lines stand after the end marker, yet the file is still expected to be TooLong,
  // so an early marker does not excuse the length.
  too_long.insert(too_long.end(), 2, MakeRecord(kKindLine, 1, 1, 2, 2));
  // Built by count, since a string literal would stop at its first zero byte. A record takes 83
  // bytes (332 bytes make 4), so 300 bytes are 3 records and 51 bytes over.
  std::string header_only_blocks = std::string(1, '\x0c') + std::string(299, '\0');

  // The rows together show when a file is Readable: whole records are enough even if the header
  // test fails, and a file with a broken last record gets through only if that test passes. The
  // defaults let rows for unreadable files leave out the fields that are not compared for them.
  struct Case {
    const char* name;
    std::string bytes;
    PlanFileStatus status;
    long records = 0;
    bool whole_records = false;
    bool header_test = false;
    int header_byte = 0;
    // A header byte outside the scale range also reads as code 1, as in the row whose header byte
    // is 60.
    int scale_code = 1;
    int elements = 0;
  };
  const Case cases[] = {
      {"empty plan", PlanBytes({Header(1), End()}), PlanFileStatus::Readable, 2, true, true, 11, 1,
       0},
      {"header alone, no end marker", PlanBytes({Header(5)}), PlanFileStatus::Readable, 1, true,
       false, 15, 5, 0},
      {"full store", PlanBytes(full), PlanFileStatus::Readable, 702, true, true, 11, 1, 700},
      {"longer than any plan", PlanBytes(too_long), PlanFileStatus::TooLong, 704, true, true, 11},
      // Two whole blocks land on the store: records 1 and 2 are zero bytes, two lines.
      {"300 bytes the header test takes", header_only_blocks, PlanFileStatus::Readable, 3, false,
       true, 12, 2, 2},
      {"300 bytes starting with 60", std::string(1, '\x3c') + std::string(299, '\0'),
       PlanFileStatus::NotAPlan, 3, false, false, 60},
      {"whole records with a header out of range",
       PlanBytes({MakeRecord(60, 0, 0, 0, 0), MakeRecord(kKindLine, 1, 2, 3, 4), End()}),
       PlanFileStatus::Readable, 3, true, false, 60, 1, 1},
      {"header with coordinates", PlanBytes({MakeRecord(11, 5, 0, 0, 0), End()}),
       PlanFileStatus::Readable, 2, true, false, 11, 1, 0},
      {"empty file", "", PlanFileStatus::NotAPlan},
      {"a few bytes", "\x0b\x00\x00", PlanFileStatus::NotAPlan, 0, false, false, 11},
  };
  for (const Case& c : cases) {
    test::TempDir dir;
    dir.write("F.PLN", c.bytes);
    Dos d;
    // A new PlanInfo for each row keeps one file's counts from passing as the next one's.
    PlanInfo info;
    ASSERT_EQ(ReadPlanInfo(d, (dir / "F.PLN").string(), info), c.status) << c.name;
    EXPECT_EQ(info.size_bytes, static_cast<long>(c.bytes.size())) << c.name;
    EXPECT_EQ(info.records, c.records) << c.name;
    EXPECT_EQ(info.whole_records, c.whole_records) << c.name;
    EXPECT_EQ(info.header_test, c.header_test) << c.name;
    EXPECT_EQ(info.header_byte, c.header_byte) << c.name;
    // Size, record count and header figures are expected even for a refused file; what follows has
    // meaning only once the plan has loaded.
    if (c.status != PlanFileStatus::Readable) continue;
    EXPECT_EQ(info.scale_code, c.scale_code) << c.name;
    EXPECT_EQ(info.elements, c.elements) << c.name;
    // Holds only while the elements in this table are lines. A row with another kind would need
    // its own count.
    EXPECT_EQ(Count(info, CountedKind::Line), c.elements) << c.name;
  }
}

TEST(PlanInfo, WhatIsNotAFile) {
  test::TempDir dir;
  dir.make_dir("D.PLN");
  // A plain open of a FIFO for reading waits for a writer, so a reader that did that before
  // looking at the file type would hang here instead of failing.
  ASSERT_EQ(mkfifo((dir / "P.PLN").c_str(), 0600), 0);
  const std::pair<const char*, PlanFileStatus> cases[] = {
      {"MISSING.PLN", PlanFileStatus::Missing},
      {"no/such/dir/A.PLN", PlanFileStatus::Missing},
      {"D.PLN", PlanFileStatus::Directory},
      {"P.PLN", PlanFileStatus::NotRegular},
  };
  for (const auto& [name, status] : cases) {
    Dos d;
    PlanInfo info;
    EXPECT_EQ(ReadPlanInfo(d, (dir / name).string(), info), status) << name;
    // Checks only that a refusal does not share the text of Readable, not that the refusals differ
    // from one another.
    EXPECT_NE(PlanFileProblem(status), PlanFileProblem(PlanFileStatus::Readable)) << name;
  }
}

// The smallest rectangle that holds each element, the figures as drawn (the sofa's
// outline spans 68 by 32 units, the refrigerator's 32 by 30 from -16,-14).
TEST(PlanInfo, Extents) {
  struct Case {
    const char* name;
    int scale_code;
    std::vector<ElementRecord> elements;
    // Given as any, min_x, min_y, max_x, max_y; an empty plan leaves the flag false.
    PlanExtents extents;
  };
  // Ovals and circles are centre and radius: 100 with radii 30 and 10 gives 70 to 130 and 90 to
  // 110. Text keeps its first y, so the 0 in its second pair does not pull the top up from 60.
  // Figures take y from the second pair: the sofa at 200,100 spans 200 less and plus 34, and 100
  // less and plus 16, and turning it swaps the two spans.
  const Case cases[] = {
      {"no element", 1, {}, {}},
      {"a line drawn right to left",
       1,
       {MakeRecord(kKindLine, 300, 40, 100, 20)},
       {true, 100, 20, 300, 40}},
      {"an oval", 1, {MakeRecord(kKindOval, 100, 100, 30, 10)}, {true, 70, 90, 130, 110}},
      {"a circle", 1, {MakeRecord(kKindCircle, 100, 100, 7, 0)}, {true, 93, 93, 107, 107}},
      {"text from end to end",
       1,
       {MakeRecord(kKindText, 50, 60, 90, 0, 0, "Bath")},
       {true, 50, 60, 90, 60}},
      {"sofa", 1, {MakeRecord(FigureKind(0, 1), 200, 0, 200, 100)}, {true, 166, 84, 234, 116}},
      {"sofa turned",
       1,
       {MakeRecord(FigureKind(0, 2), 200, 0, 200, 100)},
       {true, 184, 66, 216, 134}},
      // Each number is halved on its own: the inner outline's last move reaches -18.
      {"sofa at scale code 2",
       2,
       {MakeRecord(FigureKind(0, 1), 200, 0, 200, 100)},
       {true, 182, 92, 217, 108}},
      {"refrigerator",
       1,
       {MakeRecord(FigureKind(20, 1), 100, 0, 100, 100)},
       {true, 84, 86, 116, 116}},
      {"figure past the catalogue: its point",
       1,
       {MakeRecord(200, 10, 0, 10, 20)},
       {true, 10, 20, 10, 20}},
      {"a kind no one makes adds nothing",
       1,
       {MakeRecord(kKindLine, 5, 5, 6, 6), MakeRecord(30, 500, 500, 500, 500)},
       {true, 5, 5, 6, 6}},
      {"several",
       1,
       {MakeRecord(kKindRectangle, 10, 400, 30, 420), MakeRecord(kKindDimension, 600, 5, 620, 5)},
       {true, 10, 5, 620, 420}},
  };
  for (const Case& c : cases) {
    std::vector<ElementRecord> records = {Header(c.scale_code)};
    records.insert(records.end(), c.elements.begin(), c.elements.end());
    records.push_back(End());
    test::TempDir dir;
    dir.write("E.PLN", PlanBytes(records));
    Dos d;
    PlanInfo info;
    ASSERT_EQ(ReadPlanInfo(d, (dir / "E.PLN").string(), info), PlanFileStatus::Readable) << c.name;
    const PlanExtents& e = info.extents;
    // The numbers are written out so that a failure shows which edge is off.
    EXPECT_EQ(e, c.extents) << c.name << ": got " << e.any << " " << e.min_x << "," << e.min_y
                            << " to " << e.max_x << "," << e.max_y;
  }
}

TEST(PlanInfo, TextAndJsonAsWritten) {
  // The file is read by its bare name from the current directory, so the expected output holds no
  // temporary path.
  test::TempCurrentDir dir;
  dir.write("HOUSE.PLN", PlanBytes({Header(1), MakeRecord(kKindLine, 10, 20, 130, 20),
                                    MakeRecord(FigureKind(3, 1), 60, 0, 60, 50), End()}));
  Dos d;
  PlanInfo info;
  ASSERT_EQ(ReadPlanInfo(d, "HOUSE.PLN", info), PlanFileStatus::Readable);
  // The line gives x 10 to 130 and the top at 20, and the chair at 60,50 reaches down to 65. At
  // scale code 1 a foot is 12 units, so 120 units print as 10' and 45 as 3'9". The text has no row
  // for "other" when its count is zero.
  EXPECT_EQ(PlanInfoText(info),
            "HOUSE.PLN\n"
            "  file:         332 bytes, 4 whole records\n"
            "  header test:  passes (first byte 11)\n"
            "  scale code:   1 (plan size 53 by 39 feet)\n"
            "  elements:     2 of 700\n"
            "    line            1\n"
            "    erase line      0\n"
            "    text            0\n"
            "    rectangle       0\n"
            "    circle          0\n"
            "    oval            0\n"
            "    area deletion   0\n"
            "    framing         0\n"
            "    dimension       0\n"
            "    figure          1\n"
            "  figures:\n"
            "    Chair           1\n"
            "  extents:      x 10 to 130, y 20 to 65 (10' by 3'9\")\n");
  // Unlike the text, the JSON keeps "other" at zero, so a reader finds the same keys whatever the
  // plan holds.
  EXPECT_EQ(PlanInfoJson(info),
            "{\"file\": \"HOUSE.PLN\", \"readable\": true, \"bytes\": 332, \"records\": 4, "
            "\"whole_records\": true, \"header_byte\": 11, \"header_test\": true, "
            "\"scale_code\": 1, \"plan_size_feet\": {\"width\": 53, \"height\": 39}, "
            "\"elements\": 2, \"kinds\": {\"line\": 1, \"erase_line\": 0, \"text\": 0, "
            "\"rectangle\": 0, \"circle\": 0, \"oval\": 0, \"area_deletion\": 0, \"framing\": 0, "
            "\"dimension\": 0, \"figure\": 1, \"other\": 0}, \"figures\": [{\"index\": 3, "
            "\"name\": \"Chair\", \"count\": 1}], \"extents\": {\"min_x\": 10, \"min_y\": 20, "
            "\"max_x\": 130, \"max_y\": 65}}\n");
  // The quote in the name must come out escaped, or it would end the JSON string early.
  EXPECT_EQ(PlanProblemJson("B\"AD.PLN", PlanFileStatus::Missing),
            "{\"file\": \"B\\\"AD.PLN\", \"readable\": false, \"reason\": \"no such file\"}\n");
}

TEST(ShownText, ControlCharactersAndBrokenUtf8AreMasked) {
  struct Case {
    std::string text, shown, json;
  };
  const Case cases[] = {
      {"HOUSE.PLN", "HOUSE.PLN", "\"HOUSE.PLN\""},
      {"a\"b\\c", "a\"b\\c", "\"a\\\"b\\\\c\""},
      {"tab\there\x1b[2J", "tab?here?[2J", "\"tab\\u0009here\\u001b[2J\""},
      {"del\x7f", "del?", "\"del\\u007f\""},
      {"caf\xc3\xa9", "caf\xc3\xa9", "\"caf\xc3\xa9\""},
      {"bad\xff\xc3", "bad\xff\xc3", "\"bad\\ufffd\\ufffd\""},
      {"overlong \xc0\xaf", "overlong \xc0\xaf", "\"overlong \\ufffd\\ufffd\""},
      {"surrogate \xed\xa0\x80", "surrogate \xed\xa0\x80", "\"surrogate \\ufffd\\ufffd\\ufffd\""},
      {"four \xf0\x9f\x8f\xa0", "four \xf0\x9f\x8f\xa0", "\"four \xf0\x9f\x8f\xa0\""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ShownName(c.text), c.shown) << c.text;
    EXPECT_EQ(JsonString(c.text), c.json) << c.text;
  }
}

}  // namespace
}  // namespace rw
