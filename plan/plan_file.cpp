// Reading and writing .PLN files.
//
// A read fills a copy of the store and the caller takes it only when the whole file was
// read, so a file that goes wrong half-way leaves the plan as it was, and no file,
// however long or odd, can write outside the store. A write goes to a file of its own in
// the same directory, renamed over the old one once every record is out.
#include "plan/plan_file.h"

#include <algorithm>
#include <cctype>
#include <vector>

#include "platform/chars.h"

namespace rw {

namespace {

// The last slot of the store; an end marker there ends every walk.
constexpr int kLastSlot = kStoreSlots - 1;

// Records that came from a file, made safe to use: a header scale code outside 1 to 39
// counts as 1, a text length above 71 as 71. Only the header's kind means anything, so
// the rest of it is dropped rather than carried into the next save.
void MakeLoadedRecordsSafe(PlanStore& store, int last) {
  const int scale_code = SaneScaleCode(store.records[0].kind - kKindHeaderBase);
  store.records[0] = ElementRecord{};
  SetHeaderScaleCode(store, scale_code);
  for (int i = 1; i <= last; ++i) {
    ElementRecord& r = store.records[i];
    r.text_length = std::min<uint8_t>(r.text_length, kElementTextMax);
  }
}

// The header test for a file that is not whole records: the header's kind 1 to 49 and
// its first four fields zero.
bool PassesHeaderTest(const EncodedRecord& header) {
  return header[0] >= 1 && header[0] <= 49 &&
         std::all_of(header.begin() + 1, header.begin() + 9, [](uint8_t b) { return b == 0; });
}

}  // namespace

bool HasPlanEnding(std::string_view name) {
  return name.size() >= kPlanEnding.size() &&
         SameNameAnyCase(name.substr(name.size() - kPlanEnding.size()), kPlanEnding);
}

std::string FindPlanFile(Dos& d, std::string_view name) {
  if (name.empty()) return {};
  // The plan's own name is the part before the ending; a file that keeps it exactly and
  // has the ending in another case (house.pln for house.PLN) is the plan's file too.
  const auto stem = [](std::string_view n) { return n.substr(0, n.size() - kPlanEnding.size()); };
  const bool has_ending = HasPlanEnding(name);
  // The search is taken as a list of candidates only, so a name holding * or ? still
  // means just itself.
  SearchRec s;
  std::string exact, same_stem, any_case;
  int same_stems = 0, any_cases = 0;
  FindFirst(d, name, kAttrAny, s);
  while (d.io_result == kIoOk) {
    const bool regular = (s.attr & (kAttrDirectory | kAttrVolume)) == 0;
    if (regular && s.name == name) exact = s.name;
    if (regular && has_ending && HasPlanEnding(s.name) && stem(s.name) == stem(name)) {
      same_stem = s.name;
      ++same_stems;
    }
    if (regular && SameNameAnyCase(s.name, name)) {
      any_case = s.name;
      ++any_cases;
    }
    FindNext(d, s);
  }
  FindClose(s);
  IOResult(d);
  // A name in other cases counts only when it is the one such file: of house.pln and
  // House.pln, HOUSE.PLN is neither.
  if (!exact.empty()) return exact;
  if (same_stems == 1) return same_stem;
  if (any_cases == 1) return any_case;
  return {};
}

PlanReadStatus ReadPlanFile(Dos& d, std::string_view name, PlanStore& store) {
  // The file the name means, by the same rule as the save and the existence test.
  const std::string found = FindPlanFile(d, name);
  RecordFile f;
  Assign(f, found.empty() ? name : found);
  Reset(d, f, kRecordBytes);
  if (IOResult(d) != kIoOk) return PlanReadStatus::CannotOpen;

  // One record more than the store holds tells a file that is too long. Less than a
  // record at the end is a tail that some copy added after the end marker: every whole
  // record before it is kept.
  std::vector<EncodedRecord> staged;
  bool tail = false, too_long = false, trouble = false;
  for (;;) {
    const bool at_end = Eof(d, f);
    if (IOResult(d) != kIoOk) {
      trouble = true;
      break;
    }
    if (at_end) break;
    EncodedRecord r{};
    ReadRecord(d, f, r.data());
    if (IOResult(d) != kIoOk) {
      // Short of a whole record only at the very end; anywhere else the disk failed.
      const long whole = FileSize(d, f);
      trouble = IOResult(d) != kIoOk || whole != static_cast<long>(staged.size());
      tail = !trouble;
      break;
    }
    if (staged.size() == static_cast<size_t>(kStoreSlots)) {
      too_long = true;
      break;
    }
    staged.push_back(r);
  }
  Close(d, f);
  if (IOResult(d) != kIoOk) trouble = true;

  if (trouble) return PlanReadStatus::ReadTrouble;
  // No file this program writes is longer than the store; taking part of one would pass
  // off a cut plan as the whole, so it is refused.
  if (too_long || staged.empty()) return PlanReadStatus::NotAPlan;
  if (tail && !PassesHeaderTest(staged[0])) return PlanReadStatus::NotAPlan;

  const int count = static_cast<int>(staged.size());
  for (int i = 0; i < count; ++i) store.records[i] = DecodeRecord(staged[i].data());
  const int end = std::min(count, kLastSlot);
  store.records[end].kind = kKindEndMarker;
  MakeLoadedRecordsSafe(store, end);
  return PlanReadStatus::Ok;
}

bool WritePlanFile(Dos& d, std::string_view name, PlanStore& store) {
  const std::string found = FindPlanFile(d, name);
  const std::string target = found.empty() ? std::string(name) : found;

  // Normally the end marker goes at the next slot; a full store keeps slot 700's element.
  const int last = LastElementIndex(store) + 1;
  store.records[last].kind = kKindEndMarker;

  const std::string temp = MakeTempFile(d, target);
  if (IOResult(d) != kIoOk) return false;
  RecordFile f;
  Assign(f, temp);
  Rewrite(d, f, kRecordBytes);
  bool ok = IOResult(d) == kIoOk;
  for (int i = 0; ok && i <= last; ++i) {
    // The header is its kind alone; the file gets zeros for the rest.
    EncodedRecord r{};
    if (i == 0) {
      r[0] = store.records[0].kind;
    } else {
      r = EncodeRecord(store.records[i]);
    }
    WriteRecord(d, f, r.data());
    ok = IOResult(d) == kIoOk;
  }
  if (ok) {
    Commit(d, f);
    ok = IOResult(d) == kIoOk;
  }
  Close(d, f);
  ok = IOResult(d) == kIoOk && ok;
  if (ok) {
    RenameOver(d, temp, target);
    ok = IOResult(d) == kIoOk;
  }
  if (!ok) {
    Erase(d, temp);
    IOResult(d);
  }
  return ok;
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
