// Disk and system services: the operating system version, directory search, files of
// fixed-size records with DOS-numbered I/O result codes, the program's own path and
// Halt. Every file step leaves its result in Dos::io_result; nothing aborts.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace rw {

// I/O result codes, DOS numbering.
inline constexpr int kIoOk = 0;
inline constexpr int kIoFileNotFound = 2;
inline constexpr int kIoPathNotFound = 3;
inline constexpr int kIoTooManyFiles = 4;
inline constexpr int kIoAccessDenied = 5;
inline constexpr int kIoInvalidHandle = 6;
inline constexpr int kIoNoMoreFiles = 18;
inline constexpr int kIoDiskReadError = 100;
inline constexpr int kIoDiskWriteError = 101;
inline constexpr int kIoFileNotAssigned = 102;
inline constexpr int kIoFileNotOpen = 103;
inline constexpr int kIoFileNotOpenForInput = 104;
inline constexpr int kIoFileNotOpenForOutput = 105;
// The device itself failed (not merely a file too short): a read or write fault.
inline constexpr int kIoDeviceWriteFault = 160;
inline constexpr int kIoDeviceReadFault = 161;

// File attributes for FindFirst.
inline constexpr uint8_t kAttrReadOnly = 0x01;
inline constexpr uint8_t kAttrHidden = 0x02;
inline constexpr uint8_t kAttrSystem = 0x04;
inline constexpr uint8_t kAttrVolume = 0x08;
inline constexpr uint8_t kAttrDirectory = 0x10;
inline constexpr uint8_t kAttrArchive = 0x20;
inline constexpr uint8_t kAttrAny = 0x3F;

// Thrown by Halt; main catches it and returns the code, tests see every way out.
struct ProgramExit {
  int code = 0;
};

// The disk steps a test can make fail; each disk call counts as one of them.
enum class DiskStep : uint8_t {
  Search,  // FindFirst
  Open,    // Reset
  Create,  // Rewrite, MakeTempFile
  Read,    // ReadRecord, BlockRead
  Write,   // WriteRecord, BlockWrite
  Commit,  // Commit
  Close,   // Close
  Rename,  // Rename, RenameOver
  Erase,   // Erase
};
inline constexpr int kDiskSteps = 9;

// One failure a test plans: the nth call of the step from now on (1 the next) fails
// with the code and does nothing, and with `every` each later one does too. Only tests
// plan failures; the disk never does it on its own.
struct DiskFault {
  DiskStep step = DiskStep::Write;
  int nth = 1;
  int code = kIoDiskWriteError;
  bool every = false;
};

struct Dos {
  // What DosVersion reports; tests set another.
  int version_major = 5;
  int version_minor = 0;
  // Last I/O result code; read and cleared by IOResult.
  int io_result = kIoOk;
  // Test hook for a full disk: when not negative, the number of bytes that writes may
  // still put on disk before they fail with a write error.
  long write_budget_bytes = -1;
  // Test hook for disk trouble: failures planned by step, and how often each step has
  // been called since the plan was made.
  std::vector<DiskFault> faults;
  int step_calls[kDiskSteps] = {};
};

// Plans one more failure, counted from the calls still to come.
void PlanDiskFault(Dos& d, DiskFault fault);

// One directory entry that a search found.
struct FoundFile {
  std::string name;
  uint8_t attr = 0;
  long size = 0;
};

struct SearchRec {
  std::string name;  // as found on disk
  uint8_t attr = 0;
  long size = 0;
  // Search state.
  std::string pattern;
  uint8_t wanted_attr = 0;
  // Everything FindFirst found, in name order, and the next one FindNext returns.
  std::vector<FoundFile> matches;
  size_t next_match = 0;
};

int DosVersionMajor(const Dos& d);
int DosVersionMinor(const Dos& d);
// Searches the current directory; names match the pattern (with * and ?) regardless of
// case. Regular files are always found, directories only when attr asks for them, "."
// and ".." never; results come in name order. Result in d.io_result: 0 found, 18 no
// more files, 3 when the directory cannot be read.
void FindFirst(Dos& d, std::string_view pattern, uint8_t attr, SearchRec& s);
void FindNext(Dos& d, SearchRec& s);
void FindClose(SearchRec& s);
// The current directory of the current drive, as the absolute path Linux gives it
// ("/home/ann/plans"); empty if it cannot be found (a directory removed under us).
std::string GetDir(Dos& d);
// File names are looked up without regard to case when the exact name is not there, so
// "HOUSE.PLN" reaches house.pln, but only when that is the one such file (house.pln and
// House.pln leave "HOUSE.PLN" meaning neither); a new file gets the name as given.
void Erase(Dos& d, std::string_view name);
void Rename(Dos& d, std::string_view from, std::string_view to);
// Renames `from` over `to` in one step, replacing a regular file of that name (found
// without regard to case) but nothing else: never a directory, a pipe or a device, nor
// a link to one; a save's last step.
void RenameOver(Dos& d, std::string_view from, std::string_view to);
// The last result code; reading it clears it.
int IOResult(Dos& d);

// A file of fixed-size records.
struct RecordFile {
  std::string name;
  int record_size = 1;
  int fd = -1;
  // Opened by Reset for reading only, since it could not be written.
  bool read_only = false;
};

// Names the file; a file still open is closed first.
void Assign(RecordFile& f, std::string_view name);
// Opens an existing regular file for reading and writing (or reading only when it
// cannot be written).
void Reset(Dos& d, RecordFile& f, int record_size);
// Creates or truncates the file.
void Rewrite(Dos& d, RecordFile& f, int record_size);
// Reads one record; fewer bytes than a record left is a read error (100), the record
// and the file position untouched.
void ReadRecord(Dos& d, RecordFile& f, void* record);
// A write that the disk (or write_budget_bytes) cannot hold puts what fits and fails
// with 101.
void WriteRecord(Dos& d, RecordFile& f, const void* record);
// Reads up to count records; blocks_read gets how many whole records came in. Coming
// to the end first is no error; a partial record at the end is not read.
void BlockRead(Dos& d, RecordFile& f, void* buffer, int count, int& blocks_read);
void BlockWrite(Dos& d, RecordFile& f, const void* buffer, int count);
// Moves to a record from 0 to FileSize; another position is a read error (100).
void Seek(Dos& d, RecordFile& f, long record);
// True at the end of the file, and for a file that is not open.
bool Eof(Dos& d, RecordFile& f);
long FileSize(Dos& d, RecordFile& f);  // in records
void Close(Dos& d, RecordFile& f);
// Makes sure what was written to the open file is on the disk (the DOS commit call).
void Commit(Dos& d, RecordFile& f);
// What marks the names of MakeTempFile's files: "." + the name beside + this + the
// process id + "-" + a counter (.HOUSE.PLN~roomwise-save-4711-0).
inline constexpr std::string_view kTempFileMark = "~roomwise-save-";
// Creates a new, empty regular file with a name no other file has, in the directory of
// `beside`, and returns its name (empty, with an I/O code, when it cannot): a save
// writes there and renames it over the old file only when complete. When `beside` is a
// regular file, the new one has its permissions, and its owners where the system allows.
std::string MakeTempFile(Dos& d, std::string_view beside);
// Erases, in the directory of `beside`, regular files that MakeTempFile made and a save
// cut off left behind: those of a process that has gone, unchanged for a minute, and any
// unchanged for a day. No other file is touched; a file that cannot go stays.
void RemoveStaleTempFiles(Dos& d, std::string_view beside);
// The file that a symbolic link leads to, through every link, as a path; the name itself
// when it is no link or leads nowhere.
std::string LinkTarget(std::string_view name);
// What a replacement writes into its new file, open for writing with the records asked
// for: the result code of its first step that failed, or kIoOk.
using FileWriter = std::function<int(Dos& d, RecordFile& f)>;
// Replaces the file `name` names, exactly as written (through a symbolic link, the file
// it leads to), with what `write` puts into a new file made beside it (MakeTempFile),
// renamed over the old one only once committed and closed: whenever the program stops,
// the name holds the old file whole or the new one whole. Leftovers of replacements cut
// off there go first. On any failure the new file goes and the old one stays; the result
// is the code of the step that failed (MakeTempFile's when the directory takes no new
// file), or kIoOk.
int ReplaceFile(Dos& d, std::string_view name, int record_size, const FileWriter& write);

// Path of the running program file; empty if the system will not tell.
std::string ProgramPath();
[[noreturn]] void Halt(int code);

}  // namespace rw
