// Disk and system services in a temporary current directory: directory search, names
// found without regard to case, record files with short files and every I/O result
// code the program relies on, the write budget, the program's path and Halt.
#include "platform/disk/dos.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "tests/support/temp_dir.h"

namespace rw {
namespace {

// The names a search returns, in order, and the result code it ended with.
std::vector<std::string> FindAll(Dos& d, std::string_view pattern, uint8_t attr) {
  // Collecting is driven by d.io_result: each search call sets it, and the first value other than
  // kIoOk ends the loop. That last code stays in d, so a caller can compare the list and then
  // check why the search stopped.
  std::vector<std::string> names;
  SearchRec s;
  for (FindFirst(d, pattern, attr, s); d.io_result == kIoOk; FindNext(d, s)) {
    names.push_back(s.name);
    // Stops at 101 names, so a search that fails to end shows up as a wrong list and not as a hung
    // test.
    if (names.size() > 100) break;
  }
  // Callers read io_result after this helper returns, so closing the search has to leave that code
  // as it was.
  FindClose(s);
  return names;
}

// A file of n bytes 0, 1, 2 ... (mod 256).
std::string Counting(size_t n) {
  std::string bytes(n, '\0');
  // A byte's value tells its offset below 256: the second 83-byte record starts with 83. Tests use
  // this to see which part of a file a read returned.
  for (size_t i = 0; i < n; ++i) bytes[i] = static_cast<char>(i & 0xFF);
  return bytes;
}

// Every test gets a fresh directory and a fresh Dos. The directory is a member declared first, so
// it is current before dos is built and outlives it; relative names given to either one mean the
// same files.
class DosTest : public ::testing::Test {
 protected:
  test::TempCurrentDir dir;
  Dos dos;
};

TEST_F(DosTest, FindFirstAndFindNextMatchWithoutRegardToCase) {
  // The names mix upper and lower case and include near misses for "*.PLN": "old.PLN.bak" has the
  // extension in the middle, "PLN" has no dot, and SUB.PLN is a directory. The 166 bytes are
  // checked as a size further down.
  dir.write("house.PLN", std::string(166, 'h'));
  dir.write("BARN.pln", "b");
  dir.write("Shed.Pln", "");
  dir.write("notes.txt", "n");
  dir.write("old.PLN.bak", "o");
  dir.write("PLN", "p");
  dir.make_dir("SUB.PLN");

  const struct {
    const char* pattern;
    uint8_t attr;
    std::vector<std::string> names;
  } cases[] = {
      {"*.PLN", 0, {"BARN.pln", "house.PLN", "Shed.Pln"}},
      {"*.pln", kAttrAny, {"BARN.pln", "house.PLN", "Shed.Pln", "SUB.PLN"}},
      {"HOUSE.PLN", kAttrAny, {"house.PLN"}},
      {"?ARN.PLN", 0, {"BARN.pln"}},
      {"??.PLN", 0, {}},
      {"*.*", 0, {"BARN.pln", "house.PLN", "notes.txt", "old.PLN.bak", "PLN", "Shed.Pln"}},
      {"*",
       kAttrDirectory,
       {"BARN.pln", "house.PLN", "notes.txt", "old.PLN.bak", "PLN", "Shed.Pln", "SUB.PLN"}},
      {"missing.PLN", kAttrAny, {}},
      {"", kAttrAny, {}},
  };
  // The expected order ignores case: "house.PLN" comes before "Shed.Pln", although a plain byte
  // comparison would put the capital S first. "*.*" also finds "PLN", which has no dot, and
  // directories are listed only when the attribute asks for them, next to the files and not in
  // place of them.
  for (const auto& c : cases) {
    EXPECT_EQ(FindAll(dos, c.pattern, c.attr), c.names)
        << "pattern \"" << c.pattern << "\" attr " << int(c.attr);
    // A pattern that matches nothing, the empty one included, ends with the same code as a search
    // that ran through its matches.
    EXPECT_EQ(dos.io_result, kIoNoMoreFiles) << "pattern \"" << c.pattern << "\"";
  }

  // Steps through BARN.pln, house.PLN, Shed.Pln and SUB.PLN by hand to look at the record's other
  // fields, then goes one step past the end.
  SearchRec s;
  FindFirst(dos, "*.PLN", kAttrAny, s);
  EXPECT_EQ(s.name, "BARN.pln");
  EXPECT_EQ(s.attr & kAttrDirectory, 0);
  FindNext(dos, s);
  EXPECT_EQ(s.size, 166);
  FindNext(dos, s);
  FindNext(dos, s);
  EXPECT_EQ(s.name, "SUB.PLN");
  EXPECT_EQ(s.attr, kAttrDirectory);
  FindNext(dos, s);
  EXPECT_EQ(dos.io_result, kIoNoMoreFiles);
  EXPECT_EQ(s.name, "SUB.PLN") << "the record keeps the last match";

  // The call replaces the mode with owner-read alone. The file must still be found with attribute
  // 0, so a read-only file needs no extra bit in the request.
  std::filesystem::permissions(dir / "BARN.pln", std::filesystem::perms::owner_read);
  FindFirst(dos, "barn.pln", 0, s);
  EXPECT_EQ(s.attr & kAttrReadOnly, kAttrReadOnly);
}

TEST_F(DosTest, SearchOfAMissingDirectoryIsPathNotFound) {
  SearchRec s;
  FindFirst(dos, "nowhere/*.PLN", kAttrAny, s);
  EXPECT_EQ(dos.io_result, kIoPathNotFound);
  // Going on after a failed FindFirst must end the search quietly, so a loop that checks only
  // FindNext's result still stops.
  FindNext(dos, s);
  EXPECT_EQ(dos.io_result, kIoNoMoreFiles);
}

TEST_F(DosTest, GetDirIsTheAbsoluteWorkingDirectory) {
  EXPECT_EQ(GetDir(dos), std::filesystem::current_path().string());
  EXPECT_EQ(GetDir(dos).front(), '/');
}

TEST_F(DosTest, EraseAndRenameFindNamesInAnyCaseAndReportFailures) {
  dir.write("house.pln", "h");
  dir.write("barn.pln", "b");
  dir.make_dir("SUB");

  Erase(dos, "HOUSE.PLN");
  EXPECT_EQ(dos.io_result, kIoOk);
  EXPECT_FALSE(dir.exists("house.pln"));

  // HOUSE.PLN was erased just above, so the same name now gives "file not found". A missing
  // directory has a code of its own, and a directory is refused and not removed.
  const struct {
    const char* name;
    int result;
  } erase_cases[] = {
      {"HOUSE.PLN", kIoFileNotFound},
      {"nodir/x.PLN", kIoPathNotFound},
      {"SUB", kIoAccessDenied},
      {"", kIoFileNotFound},
  };
  for (const auto& c : erase_cases) {
    Erase(dos, c.name);
    EXPECT_EQ(dos.io_result, c.result) << "Erase \"" << c.name << "\"";
  }

  dir.write("shed.pln", "s");
  // The target is held by barn.pln, found through another case. The refusal must leave that file's
  // contents alone, which the read below checks.
  Rename(dos, "SHED.PLN", "BARN.PLN");
  EXPECT_EQ(dos.io_result, kIoAccessDenied) << "onto another file";
  EXPECT_EQ(dir.read("barn.pln"), "b");
  // Source and target resolve to the same file here, so a plain "target exists" check would
  // wrongly refuse the rename.
  Rename(dos, "Shed.Pln", "SHED.PLN");
  EXPECT_EQ(dos.io_result, kIoOk) << "a change of case only";
  EXPECT_EQ(dir.read("SHED.PLN"), "s");
  Rename(dos, "SHED.PLN", "HUT.PLN");
  EXPECT_EQ(dos.io_result, kIoOk);
  EXPECT_EQ(dir.read("HUT.PLN"), "s");
  Rename(dos, "gone.pln", "x.pln");
  EXPECT_EQ(dos.io_result, kIoFileNotFound);
  // Reading the io_result field leaves the code in place; IOResult returns it and resets it to
  // kIoOk, so a second call sees success.
  EXPECT_EQ(IOResult(dos), kIoFileNotFound);
  EXPECT_EQ(IOResult(dos), kIoOk) << "reading the result clears it";
}

// Two files that differ only in case: a third spelling reaches neither of them, so
// no step erases, opens or overwrites a file the caller did not name.
TEST_F(DosTest, NameOfTwoFilesInOtherCasesMeansNeither) {
  dir.write("house.pln", "lower");
  dir.write("House.pln", "mixed");
  Erase(dos, "HOUSE.PLN");
  EXPECT_EQ(IOResult(dos), kIoFileNotFound);
  RecordFile f;
  Assign(f, "HOUSE.PLN");
  // Reset must not pick one of the two candidates: opening either would give the caller a file it
  // did not name.
  Reset(dos, f, 1);
  EXPECT_EQ(IOResult(dos), kIoFileNotFound);
  // With no single match, Rewrite has to create HOUSE.PLN under the exact spelling given. The
  // three reads below show that neither neighbour was truncated.
  Rewrite(dos, f, 1);
  WriteRecord(dos, f, "N");
  Close(dos, f);
  EXPECT_EQ(IOResult(dos), kIoOk);
  EXPECT_EQ(dir.read("HOUSE.PLN"), "N") << "a new file of its own";
  EXPECT_EQ(dir.read("house.pln"), "lower");
  EXPECT_EQ(dir.read("House.pln"), "mixed");
  Erase(dos, "house.PLN");
  EXPECT_EQ(IOResult(dos), kIoFileNotFound) << "three spellings now";
  // An exact spelling wins even while other spellings exist, so each of the files can still be
  // reached.
  Erase(dos, "house.pln");
  EXPECT_EQ(IOResult(dos), kIoOk) << "the exact name";
  EXPECT_FALSE(dir.exists("house.pln"));
}

TEST_F(DosTest, ResetOpensOnlyExistingRegularFiles) {
  dir.write("plan.pln", "x");
  dir.make_dir("FOLDER.PLN");
  const struct {
    const char* name;
    int result;
  } cases[] = {
      {"PLAN.PLN", kIoOk},
      {"missing.pln", kIoFileNotFound},
      {"nodir/plan.pln", kIoPathNotFound},
      {"plan.pln/inside", kIoPathNotFound},
      {"FOLDER.PLN", kIoAccessDenied},
      {"/dev/null", kIoAccessDenied},
      {"", kIoFileNotFound},
  };
  // "plan.pln/inside" uses a file as a directory and counts as a path error. /dev/null exists but
  // is not a regular file, so it is refused like a directory.
  for (const auto& c : cases) {
    RecordFile f;
    Assign(f, c.name);
    Reset(dos, f, 83);
    EXPECT_EQ(dos.io_result, c.result) << "Reset \"" << c.name << "\"";
    // A descriptor of zero or more means open. A failed Reset must leave it negative, since code
    // such as the line below decides by it whether there is something to close.
    EXPECT_EQ(f.fd >= 0, c.result == kIoOk) << "Reset \"" << c.name << "\"";
    if (f.fd >= 0) Close(dos, f);
  }
}

TEST_F(DosTest, ShortFilesReadWholeRecordsThenFail) {
  dir.write("short.pln", Counting(200));  // two records of 83 and 34 bytes over
  RecordFile f;
  Assign(f, "short.pln");
  Reset(dos, f, 83);
  ASSERT_EQ(dos.io_result, kIoOk);
  // 200 / 83 is 2 with 34 bytes over, and only whole records count towards the size.
  EXPECT_EQ(FileSize(dos, f), 2);

  std::array<uint8_t, 83> record{};
  ReadRecord(dos, f, record.data());
  EXPECT_EQ(dos.io_result, kIoOk);
  // Byte 82 is the last of the first record, so its value proves that the whole record arrived.
  // The next read must then begin at offset 83.
  EXPECT_EQ(record[82], 82);
  ReadRecord(dos, f, record.data());
  EXPECT_EQ(dos.io_result, kIoOk);
  EXPECT_EQ(record[0], 83);
  EXPECT_FALSE(Eof(dos, f)) << "34 bytes are left";

  // A filler value that the file does not hold at this place makes any change to the buffer
  // visible: the next file byte, at offset 166, has the value 166 and not 0xEE.
  record.fill(0xEE);
  ReadRecord(dos, f, record.data());
  EXPECT_EQ(dos.io_result, kIoDiskReadError);
  EXPECT_EQ(record[0], 0xEE) << "a partial record is not read";

  // Seek counts in records, so 1 means byte 83. It also succeeds right after a failed read, so an
  // old error does not block later steps.
  Seek(dos, f, 1);
  EXPECT_EQ(dos.io_result, kIoOk);
  ReadRecord(dos, f, record.data());
  EXPECT_EQ(record[0], 83);
  Seek(dos, f, 3);
  EXPECT_EQ(dos.io_result, kIoDiskReadError) << "beyond the end";
  Seek(dos, f, -1);
  EXPECT_EQ(dos.io_result, kIoDiskReadError);
  Close(dos, f);
  EXPECT_EQ(dos.io_result, kIoOk);
}

TEST_F(DosTest, BlockReadCountsWholeBlocksOfAShortFile) {
  dir.write("odd.pln", Counting(300));
  RecordFile f;
  Assign(f, "ODD.PLN");
  Reset(dos, f, 128);
  // Room for five blocks, while the file's 300 bytes hold two of 128 and 44 over. Counting gives
  // byte 256 the value 0, so a copied partial block would overwrite the 0xEE checked below.
  std::vector<uint8_t> buffer(5 * 128, 0xEE);
  int blocks = -1;
  BlockRead(dos, f, buffer.data(), 5, blocks);
  EXPECT_EQ(dos.io_result, kIoOk) << "coming to the end is no error";
  EXPECT_EQ(blocks, 2);
  EXPECT_EQ(buffer[255], 255);
  EXPECT_EQ(buffer[256], 0xEE) << "the partial last block is not read";
  EXPECT_FALSE(Eof(dos, f));

  // With only the 44 odd bytes left the count is 0 and Eof was still false, so a block loop has to
  // stop on the count.
  BlockRead(dos, f, buffer.data(), 5, blocks);
  EXPECT_EQ(blocks, 0);
  // A negative count must act as zero; turned into an unsigned size it would ask for a huge read.
  BlockRead(dos, f, buffer.data(), -4, blocks);
  EXPECT_EQ(blocks, 0);
  EXPECT_EQ(dos.io_result, kIoOk);
  Close(dos, f);
}

TEST_F(DosTest, RewriteCreatesOrTruncatesAndRecordsComeBack) {
  // 1000 bytes is longer than the 249 written below, so any old tail left behind would show when
  // the contents are compared.
  dir.write("house.pln", Counting(1000));
  RecordFile f;
  Assign(f, "HOUSE.PLN");
  Rewrite(dos, f, 83);
  ASSERT_EQ(dos.io_result, kIoOk);
  EXPECT_EQ(FileSize(dos, f), 0) << "truncated";
  EXPECT_TRUE(Eof(dos, f));
  const std::string records = Counting(3 * 83);
  WriteRecord(dos, f, records.data());
  EXPECT_EQ(dos.io_result, kIoOk);
  // Goes on where WriteRecord stopped: 83 bytes, then two records from offset 83, which makes 249
  // in all.
  BlockWrite(dos, f, records.data() + 83, 2);
  EXPECT_EQ(dos.io_result, kIoOk);
  Close(dos, f);

  EXPECT_FALSE(dir.exists("HOUSE.PLN")) << "the existing file in another case was reused";
  EXPECT_EQ(dir.read("house.pln"), records);

  Assign(f, "new.pln");
  Rewrite(dos, f, 83);
  EXPECT_EQ(dos.io_result, kIoOk);
  Close(dos, f);
  EXPECT_TRUE(dir.exists("new.pln"));

  dir.make_dir("FOLDER.PLN");
  const struct {
    const char* name;
    int result;
  } failures[] = {{"FOLDER.PLN", kIoAccessDenied}, {"nodir/x.pln", kIoPathNotFound}};
  // The same RecordFile is assigned again for each failure, so its descriptor must be negative
  // afterwards and not a leftover from the earlier successful open.
  for (const auto& c : failures) {
    Assign(f, c.name);
    Rewrite(dos, f, 83);
    EXPECT_EQ(dos.io_result, c.result) << "Rewrite \"" << c.name << "\"";
    EXPECT_LT(f.fd, 0) << "Rewrite \"" << c.name << "\"";
  }
}

TEST_F(DosTest, EveryStepOnAFileNotOpenIsError103) {
  RecordFile f;
  Assign(f, "never.pln");
  std::array<uint8_t, 83> record{};
  // Starts at a value BlockRead would not give here, so the 0 expected at the end proves that the
  // count is set even when the call fails.
  int blocks = 7;
  const struct {
    const char* step;
    std::function<void()> run;
  } steps[] = {
      {"ReadRecord", [&] { ReadRecord(dos, f, record.data()); }},
      {"WriteRecord", [&] { WriteRecord(dos, f, record.data()); }},
      {"BlockRead", [&] { BlockRead(dos, f, record.data(), 1, blocks); }},
      {"BlockWrite", [&] { BlockWrite(dos, f, record.data(), 1); }},
      {"Seek", [&] { Seek(dos, f, 0); }},
      {"FileSize", [&] { EXPECT_EQ(FileSize(dos, f), 0); }},
      {"Eof", [&] { EXPECT_TRUE(Eof(dos, f)) << "so that read loops end"; }},
      {"Close", [&] { Close(dos, f); }},
  };
  for (const auto& s : steps) {
    // Cleared before each step, so the code seen afterwards comes from that step and not from the
    // one before.
    dos.io_result = kIoOk;
    s.run();
    EXPECT_EQ(dos.io_result, kIoFileNotOpen) << s.step;
  }
  EXPECT_EQ(blocks, 0);
  // Assign only stores a name; neither it nor a failed write may create the file.
  EXPECT_FALSE(dir.exists("never.pln"));
}

TEST_F(DosTest, WriteBudgetSimulatesAFullDisk) {
  const std::string records = Counting(4 * 83);
  RecordFile f;
  Assign(f, "full.pln");
  Rewrite(dos, f, 83);
  dos.write_budget_bytes = 200;
  WriteRecord(dos, f, records.data());
  EXPECT_EQ(dos.io_result, kIoOk);
  // 200 - 83 leaves 117. The next write wants 166 bytes, so 117 are written, the budget falls to 0
  // and the call reports an error.
  EXPECT_EQ(dos.write_budget_bytes, 117);
  BlockWrite(dos, f, records.data() + 83, 2);
  EXPECT_EQ(dos.io_result, kIoDiskWriteError);
  EXPECT_EQ(dos.write_budget_bytes, 0);
  WriteRecord(dos, f, records.data());
  EXPECT_EQ(dos.io_result, kIoDiskWriteError);
  Close(dos, f);
  EXPECT_EQ(dos.io_result, kIoOk);
  EXPECT_EQ(dir.read("full.pln"), records.substr(0, 200)) << "what fits is written";
}

TEST_F(DosTest, SaveStepsTempFileCommitAndRenameOver) {
  dir.write("house.pln", "old");
  // The order of a save is: make the temporary file, write it, commit, close, rename over. The
  // name returned belongs to a file that already exists, which is what keeps a second call from
  // choosing it too.
  const std::string a = MakeTempFile(dos, "HOUSE.PLN");
  EXPECT_EQ(IOResult(dos), kIoOk);
  const std::string b = MakeTempFile(dos, "HOUSE.PLN");
  EXPECT_NE(a, b) << "each call makes a file of its own";
  EXPECT_TRUE(dir.exists(a));
  EXPECT_TRUE(FindAll(dos, "*.PLN", kAttrAny) == std::vector<std::string>{"house.pln"})
      << "a temporary file is never listed as a plan";

  RecordFile f;
  Assign(f, a);
  Rewrite(dos, f, 3);
  WriteRecord(dos, f, "new");
  // Commit needs the file still open; the same call on the closed file further down gives
  // kIoFileNotOpen.
  Commit(dos, f);
  EXPECT_EQ(IOResult(dos), kIoOk);
  Close(dos, f);
  RenameOver(dos, a, "HOUSE.PLN");
  EXPECT_EQ(IOResult(dos), kIoOk);
  EXPECT_EQ(dir.read("house.pln"), "new") << "the file in another case is replaced";
  EXPECT_FALSE(dir.exists(a));

  dir.make_dir("ROOM.PLN");
  // A refused rename must keep its source, otherwise the newly written data would be lost along
  // with the save.
  RenameOver(dos, b, "ROOM.PLN");
  EXPECT_EQ(IOResult(dos), kIoAccessDenied) << "never over a directory";
  EXPECT_TRUE(dir.exists(b));
  Commit(dos, f);
  EXPECT_EQ(IOResult(dos), kIoFileNotOpen);
  EXPECT_EQ(MakeTempFile(dos, "NOWHERE/HOUSE.PLN"), "");
  EXPECT_EQ(IOResult(dos), kIoPathNotFound);
}

// A save's temporary file takes the permissions of the file it is to replace.
TEST_F(DosTest, TempFileTakesThePermissionsOfTheFileItReplaces) {
  namespace fs = std::filesystem;
  for (const fs::perms mode :
       {fs::perms(0600), fs::perms(0640), fs::perms(0604), fs::perms(0664)}) {
    dir.write("house.pln", "old");
    // The mode is set explicitly, so the process's umask plays no part in the original. A
    // temporary file merely created with 0664 could lose bits to that mask, and the comparison
    // below would show it.
    fs::permissions(dir / "house.pln", mode);
    const std::string temp = MakeTempFile(dos, "house.pln");
    ASSERT_EQ(IOResult(dos), kIoOk);
    EXPECT_EQ(fs::status(temp).permissions(), mode) << "mode " << std::oct << int(mode);
    fs::remove(temp);
  }
}

// Only leftovers of this program's own saves go, and only stale ones: of a process that
// has gone and a minute old, or a day old whatever the process.
TEST_F(DosTest, StaleTempFilesOfOurOwnSavesAreRemoved) {
  namespace fs = std::filesystem;
  const std::string gone = "999999999";  // above any process id the system gives
  const std::string alive = std::to_string(getpid());
  const auto mark = std::string(kTempFileMark);
  const auto minutes_ago = [](int m) {
    return fs::file_time_type::clock::now() - std::chrono::minutes(m);
  };
  // The accepted form is a dot, the target's name, the mark, a process id, a dash and a number.
  // From the sixth row on, the files are two days old and would be stale by age, so they stay only
  // because some part of that form is wrong.
  const struct {
    std::string name;
    int age_minutes;
    bool removed;
  } cases[] = {
      {".HOUSE.PLN" + mark + gone + "-0", 2, true},
      {".HOUSE.PLN" + mark + gone + "-17", 2, true},
      {".HOUSE.PLN" + mark + gone + "-0", 0, false},  // maybe another machine's save, now
      {".HOUSE.PLN" + mark + alive + "-0", 2, false},
      {".HOUSE.PLN" + mark + alive + "-1", 2 * 24 * 60, true},
      {".HOUSE.PLN~" + gone + "-0", 2 * 24 * 60, false},
      {"HOUSE.PLN" + mark + gone + "-0", 2 * 24 * 60, false},
      {".HOUSE.PLN" + mark + gone + "-0.bak", 2 * 24 * 60, false},
      {".HOUSE.PLN" + mark + gone, 2 * 24 * 60, false},
      {".HOUSE.PLN" + mark + "12x-0", 2 * 24 * 60, false},
      {"." + mark + gone + "-0", 2 * 24 * 60, false},
      {"HOUSE.PLN", 2 * 24 * 60, false},
  };
  for (const auto& c : cases) {
    test::TempDir sub;
    const std::string path = (sub / c.name).string();
    sub.write(c.name, "x");
    // Set after the write, because writing gives the file the current time.
    fs::last_write_time(path, minutes_ago(c.age_minutes));
    RemoveStaleTempFiles(dos, (sub / "HOUSE.PLN").string());
    EXPECT_EQ(IOResult(dos), kIoOk) << c.name;
    EXPECT_EQ(!fs::exists(path), c.removed) << c.name << ", " << c.age_minutes << " minutes old";
  }

  // What MakeTempFile makes is what goes; a directory or a link of that name stays.
  const std::string made = MakeTempFile(dos, "HOUSE.PLN");
  ASSERT_EQ(IOResult(dos), kIoOk);
  const std::string folder = ".A.PLN" + mark + gone + "-0", link = ".B.PLN" + mark + gone + "-0";
  dir.make_dir(folder);
  fs::create_symlink(made, link);
  // The link is left out because last_write_time follows links and would change the file behind
  // it. The three days are needed for the first name, whose process is this running test.
  for (const std::string& name : {made, folder})
    fs::last_write_time(name, minutes_ago(3 * 24 * 60));
  RemoveStaleTempFiles(dos, "HOUSE.PLN");
  EXPECT_FALSE(fs::exists(made));
  EXPECT_TRUE(fs::is_directory(folder));
  // is_symlink looks at the link itself; exists would follow it to the file just removed and
  // report false.
  EXPECT_TRUE(fs::is_symlink(link));
}

TEST(System, ProgramPathHaltAndVersion) {
  const std::string path = ProgramPath();
  EXPECT_EQ(path.front(), '/');
  EXPECT_TRUE(std::filesystem::is_regular_file(path)) << path;

  try {
    // Halt ends the program by throwing, which lets the test catch the exit code without its own
    // process ending.
    Halt(3);
    FAIL() << "Halt returned";
  } catch (const ProgramExit& e) {
    EXPECT_EQ(e.code, 3);
  }

  Dos d;
  EXPECT_EQ(DosVersionMajor(d), 5);
  EXPECT_EQ(DosVersionMinor(d), 0);
  d.version_major = 3;
  d.version_minor = 10;
  // 3 * 100 + 10 gives 310: both parts come from the Dos object's fields and not from a fixed
  // version.
  EXPECT_EQ(DosVersionMajor(d) * 100 + DosVersionMinor(d), 310);
}

}  // namespace
}  // namespace rw
