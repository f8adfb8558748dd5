// Reading and writing .PLN files.
//
// A read gathers the file's bytes and leaves their decoding to DecodePlan, which fills a
// copy of the store that the caller takes only when the whole file was read, so a file
// that goes wrong half-way leaves the plan as it was, and no file, however long or odd,
// can write outside the store. A write goes to a file of its own in the directory of the
// file it replaces (through any link), with that file's permissions, and is renamed over
// it once every record is out (the disk services' ReplaceFile); a directory that takes no
// new file takes no save.
#include "plan/plan_file.h"

#include <algorithm>
#include <cctype>
#include <vector>

#include "platform/console/chars.h"

namespace rw {

namespace {

// Writes records 0 to `last` into the open file, in one write: a record at a time, a
// save of a full plan cost 700 calls to the system. The result code, or kIoOk.
int WriteRecords(Dos& d, RecordFile& f, const PlanStore& store, int last) {
  std::vector<uint8_t> bytes(static_cast<size_t>(last + 1) * kRecordBytes, 0);
  // The header is its kind alone; the file gets zeros for the rest.
  bytes[0] = store.records[0].kind;
  for (int i = 1; i <= last; ++i) {
    const EncodedRecord r = EncodeRecord(store.records[i]);
    std::copy(r.begin(), r.end(), bytes.begin() + static_cast<ptrdiff_t>(i) * kRecordBytes);
  }
  BlockWrite(d, f, bytes.data(), last + 1);
  return IOResult(d);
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

  // As many bytes as one record more than the store holds, which is enough to tell a file
  // that is too long however long it is, asked for at once: a record at a time, a load
  // took six calls to the system a record, 4,000 for a full plan.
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
    const size_t had = bytes.size();
    const int want = static_cast<int>(kEnoughBytes - had);
    bytes.resize(kEnoughBytes);
    int got = 0;
    BlockRead(d, f, bytes.data() + had, want, got);
    bytes.resize(had + static_cast<size_t>(std::max(got, 0)));
    if (IOResult(d) != kIoOk) {
      trouble = true;
      break;
    }
    if (got < want) {
      // Short of what was asked for only at the very end; anywhere else the disk failed.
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

int WritePlanFileCode(Dos& d, std::string_view name, PlanStore& store, PlanFileMatch match) {
  FoundFile found = LocatePlanFile(d, name);
  if (match == PlanFileMatch::Exact && found.name != name) found = {};
  const std::string on_disk = found.name.empty() ? std::string(name) : found.name;
  // A read-only file is not ours to replace, even where the system would let us.
  if (!found.name.empty() && !MayReplace(d, on_disk, found.attr)) return kIoAccessDenied;

  // Normally the end marker goes at the next slot; a full store keeps slot 700's element.
  const int last = LastElementIndex(store) + 1;
  store.records[last].kind = kKindEndMarker;

  // Only a new file renamed over the old one keeps the old plan whole until the new one
  // is: a directory that takes no new file refuses the save rather than have it written
  // over the old plan, which a cut-off write would leave as a smaller plan.
  return ReplaceFile(d, on_disk, kRecordBytes,
                     [&](Dos& disk, RecordFile& f) { return WriteRecords(disk, f, store, last); });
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
