// Reading and writing .PLN files.
//
// A read gathers the file's bytes and leaves their decoding to DecodePlan, which fills a
// copy of the store that the caller takes only when the whole file was read, so a file
// that goes wrong half-way leaves the plan as it was, and no file, however long or odd,
// can write outside the store. A write goes to a file of its own in
// the directory of the file it replaces (through any link), with that file's
// permissions, and is renamed over it once every record is out; only a directory that
// takes no new file makes it write over the old file itself.
#include "plan/plan_file.h"

#include <algorithm>
#include <cctype>
#include <vector>

#include "platform/console/chars.h"

namespace rw {

namespace {

// Writes records 0 to `last` into the named file, created or emptied, and makes sure
// they are on the disk. The result code of the first step that failed, or kIoOk.
int WriteRecords(Dos& d, const std::string& name, const PlanStore& store, int last) {
  RecordFile f;
  Assign(f, name);
  Rewrite(d, f, kRecordBytes);
  int code = IOResult(d);
  for (int i = 0; code == kIoOk && i <= last; ++i) {
    // The header is its kind alone; the file gets zeros for the rest.
    EncodedRecord r{};
    if (i == 0) {
      r[0] = store.records[0].kind;
    } else {
      r = EncodeRecord(store.records[i]);
    }
    WriteRecord(d, f, r.data());
    code = IOResult(d);
  }
  if (code == kIoOk) {
    Commit(d, f);
    code = IOResult(d);
  }
  Close(d, f);
  const int closed = IOResult(d);
  return code != kIoOk ? code : closed;
}

// False for a file marked read-only or one that opens for reading only.
bool MayReplace(Dos& d, const std::string& name, uint8_t attr) {
  if (attr & kAttrReadOnly) return false;
  RecordFile f;
  Assign(f, name);
  Reset(d, f, 1);
  if (IOResult(d) != kIoOk) return true;  // the write itself will tell
  const bool writable = !f.read_only;
  Close(d, f);
  IOResult(d);
  return writable;
}

// What a save over the old file itself knows of that file, to undo a write that fails.
enum class OldFile { None, Kept, NotKept };

// Reads the old file's bytes while they are few enough to hold (a plan file is at most
// 58,183 bytes; anything far larger is left as it is).
OldFile KeepOldFile(Dos& d, const std::string& name, std::vector<uint8_t>& bytes) {
  constexpr long kKeepMax = 1L << 20;
  RecordFile f;
  Assign(f, name);
  Reset(d, f, 1);
  const int opened = IOResult(d);
  if (opened == kIoFileNotFound) return OldFile::None;
  if (opened != kIoOk) return OldFile::NotKept;
  const long size = FileSize(d, f);
  bool ok = IOResult(d) == kIoOk && size >= 0 && size <= kKeepMax;
  if (ok) {
    bytes.assign(static_cast<size_t>(size), 0);
    int got = 0;
    BlockRead(d, f, bytes.data(), static_cast<int>(size), got);
    ok = IOResult(d) == kIoOk && got == static_cast<int>(size);
  }
  Close(d, f);
  ok = IOResult(d) == kIoOk && ok;
  return ok ? OldFile::Kept : OldFile::NotKept;
}

// The save without a file beside the old one: written over it, and when that fails the
// old bytes are put back, or a file that was not there before is taken away again.
int WriteInPlace(Dos& d, const std::string& target, const PlanStore& store, int last) {
  std::vector<uint8_t> old;
  const OldFile kept = KeepOldFile(d, target, old);
  const int code = WriteRecords(d, target, store, last);
  if (code == kIoOk) return kIoOk;
  if (kept == OldFile::Kept) {
    RecordFile f;
    Assign(f, target);
    Rewrite(d, f, 1);
    if (IOResult(d) == kIoOk) BlockWrite(d, f, old.data(), static_cast<int>(old.size()));
    Close(d, f);
  } else if (kept == OldFile::None) {
    Erase(d, target);
  }
  IOResult(d);
  return code;
}

// The regular file of exactly this name, found by opening it rather than by listing.
FoundFile LookUpDirectly(Dos& d, std::string_view name) {
  RecordFile f;
  Assign(f, name);
  Reset(d, f, 1);
  if (IOResult(d) != kIoOk) return {};
  const long size = FileSize(d, f);
  const uint8_t attr = f.read_only ? kAttrReadOnly : 0;
  IOResult(d);
  Close(d, f);
  IOResult(d);
  return FoundFile{std::string(name), attr, size};
}

}  // namespace

bool HasPlanEnding(std::string_view name) { return HasEndingAnyCase(name, kPlanEnding); }

std::string FindPlanFile(Dos& d, std::string_view name) { return LocatePlanFile(d, name).name; }

FoundFile LocatePlanFile(Dos& d, std::string_view name) {
  if (name.empty()) return {};
  // The plan's own name is the part before the ending; a file that keeps it exactly and
  // has the ending in another case (house.pln for house.PLN) is the plan's file too.
  const auto stem = [](std::string_view n) { return n.substr(0, n.size() - kPlanEnding.size()); };
  const bool has_ending = HasPlanEnding(name);
  // The search is taken as a list of candidates only, so a name holding * or ? still
  // means just itself.
  SearchRec s;
  FoundFile exact, same_stem, any_case;
  int same_stems = 0, any_cases = 0;
  FindFirst(d, name, kAttrAny, s);
  while (d.io_result == kIoOk) {
    const bool regular = (s.attr & (kAttrDirectory | kAttrVolume)) == 0;
    const FoundFile here{s.name, s.attr, s.size};
    if (regular && s.name == name) exact = here;
    if (regular && has_ending && HasPlanEnding(s.name) && stem(s.name) == stem(name)) {
      same_stem = here;
      ++same_stems;
    }
    if (regular && SameNameAnyCase(s.name, name)) {
      any_case = here;
      ++any_cases;
    }
    FindNext(d, s);
  }
  const bool listed = d.io_result == kIoNoMoreFiles;
  FindClose(s);
  IOResult(d);
  // A directory that may be written but not listed still holds its files: the name is
  // looked up as it stands, so a save never replaces one without asking.
  if (!listed) return LookUpDirectly(d, name);
  // A name in other cases counts only when it is the one such file: of house.pln and
  // House.pln, HOUSE.PLN is neither.
  if (!exact.name.empty()) return exact;
  if (same_stems == 1) return same_stem;
  if (any_cases == 1) return any_case;
  return {};
}

PlanReadStatus ReadPlanFile(Dos& d, std::string_view name, PlanStore& store) {
  // The file the name means, by the same rule as the save and the existence test.
  const std::string found = FindPlanFile(d, name);
  RecordFile f;
  Assign(f, found.empty() ? name : found);
  Reset(d, f, 1);
  if (IOResult(d) != kIoOk) return PlanReadStatus::CannotOpen;

  // A record's bytes at a time, so the disk is asked as often as there are records. One
  // record more than the store holds is enough to tell a file that is too long, however
  // long it is.
  constexpr size_t kEnoughBytes = static_cast<size_t>(kStoreSlots + 1) * kRecordBytes;
  std::vector<uint8_t> bytes;
  bool trouble = false;
  while (bytes.size() < kEnoughBytes) {
    const bool at_end = Eof(d, f);
    if (IOResult(d) != kIoOk) {
      trouble = true;
      break;
    }
    if (at_end) break;
    uint8_t record[kRecordBytes];
    int got = 0;
    BlockRead(d, f, record, kRecordBytes, got);
    if (IOResult(d) != kIoOk) {
      trouble = true;
      break;
    }
    bytes.insert(bytes.end(), record, record + got);
    if (got < kRecordBytes) {
      // Short of a whole record only at the very end; anywhere else the disk failed.
      const bool ended = Eof(d, f);
      trouble = IOResult(d) != kIoOk || !ended;
      break;
    }
  }
  Close(d, f);
  if (IOResult(d) != kIoOk) trouble = true;

  if (trouble) return PlanReadStatus::ReadTrouble;
  return DecodePlan(bytes, store) == PlanDecodeStatus::Ok ? PlanReadStatus::Ok
                                                          : PlanReadStatus::NotAPlan;
}

bool WritePlanFile(Dos& d, std::string_view name, PlanStore& store) {
  return WritePlanFileCode(d, name, store) == kIoOk;
}

int WritePlanFileCode(Dos& d, std::string_view name, PlanStore& store) {
  const FoundFile found = LocatePlanFile(d, name);
  const std::string on_disk = found.name.empty() ? std::string(name) : found.name;
  // A read-only file is not ours to replace, even where the system would let us.
  if (!found.name.empty() && !MayReplace(d, on_disk, found.attr)) return kIoAccessDenied;
  // A link is saved through: the file it leads to gets the plan, the link stays.
  const std::string target = LinkTarget(on_disk);

  // Normally the end marker goes at the next slot; a full store keeps slot 700's element.
  const int last = LastElementIndex(store) + 1;
  store.records[last].kind = kKindEndMarker;

  RemoveStaleTempFiles(d, target);
  IOResult(d);
  const std::string temp = MakeTempFile(d, target);
  // A directory that takes no new file may still let the old one be written.
  if (IOResult(d) != kIoOk) return WriteInPlace(d, target, store, last);
  int code = WriteRecords(d, temp, store, last);
  if (code == kIoOk) {
    RenameOver(d, temp, target);
    code = IOResult(d);
  }
  if (code != kIoOk) {
    Erase(d, temp);
    IOResult(d);
  }
  return code;
}

std::string PlanNameFromFileName(std::string_view file_name) {
  if (HasPlanEnding(file_name)) {
    return std::string(file_name.substr(0, file_name.size() - kPlanEnding.size()));
  }
  const size_t dot = file_name.find('.');
  if (dot == file_name.npos) return {};
  return std::string(file_name.substr(0, dot));
}

}  // namespace rw
