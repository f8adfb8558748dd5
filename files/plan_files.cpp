// Loading, saving and deleting plan files, and the current plan name.
//
// A load reads the whole file into a staging copy first and only then replaces the
// store's records, so a file that goes wrong half-way leaves the plan as it was, and no
// file, however long or odd, can write outside the store. A save writes a file of its
// own in the same directory and renames it over the old one once every record is out.
// Failures that the disk services report are told to the user in a message box; nothing
// here ends the program.
#include "files/plan_files.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <vector>

#include "app/startup.h"
#include "editor/scale.h"
#include "files/file_screen.h"
#include "plan/redraw.h"
#include "textui/dialogs.h"

namespace rw {

namespace {

constexpr std::string_view kPlanEnding = ".PLN";
constexpr int kHeaderBlockBytes = 128;
// The header test reads at most 700 blocks, and never more whole blocks than the store
// can hold.
constexpr int kHeaderBlocksMax = std::min(700, (kStoreSlots * kRecordBytes) / kHeaderBlockBytes);
// The last slot of the store; an end marker there ends every walk.
constexpr int kLastSlot = kStoreSlots - 1;
constexpr int kMessageMax = 55;

bool HasPlanEnding(std::string_view name) { return name.find(kPlanEnding) != name.npos; }

bool SameNameAnyCase(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::toupper(static_cast<unsigned char>(x)) ==
                  std::toupper(static_cast<unsigned char>(y));
         });
}

// The name of the regular file in the current directory that `name` addresses, as it is
// written on disk; empty when there is none. The search is taken as a list of
// candidates only, so a name holding * or ? still means just itself.
std::string FindPlanFile(Dos& d, std::string_view name) {
  if (name.empty()) return {};
  SearchRec s;
  std::string exact, any_case;
  FindFirst(d, name, kAttrAny, s);
  while (d.io_result == kIoOk) {
    const bool regular = (s.attr & (kAttrDirectory | kAttrVolume)) == 0;
    if (regular && s.name == name) exact = s.name;
    if (regular && any_case.empty() && SameNameAnyCase(s.name, name)) any_case = s.name;
    FindNext(d, s);
  }
  FindClose(s);
  IOResult(d);
  return exact.empty() ? any_case : exact;
}

// The file's name cut to what a message box leaves beside fixed text of this length.
std::string NameForMessage(std::string_view name, size_t fixed_length) {
  const size_t room = kMessageMax - fixed_length;
  if (name.size() <= room) return std::string(name);
  return std::string(name.substr(0, room - 2)) + "..";
}

std::string FileMessage(std::string_view before, std::string_view name, std::string_view after) {
  return std::string(before) + NameForMessage(name, before.size() + after.size()) +
         std::string(after);
}

// Tells the user that a file could not be handled; waits for any key.
void ReportFileTrouble(Program& p, std::string_view what, std::string_view name) {
  uint8_t key = 0;
  MessageBox(p.windows, key, FileMessage(what, name, " ...Hit any Key "), AnyKey(), 15, 15);
}

// Records that came from a file, made safe to use: a header scale code outside 1 to 39
// counts as 1, a text length above 71 as 71.
void MakeLoadedRecordsSafe(PlanStore& store, int last) {
  const int code = SaneScaleCode(store.records[0].kind - kKindHeaderBase);
  SetHeaderScaleCode(store, code);
  for (int i = 1; i <= last; ++i) {
    ElementRecord& r = store.records[i];
    r.text_length = std::min<uint8_t>(r.text_length, kElementTextMax);
  }
}

// Steps that end every load that took a file (or a name without a file).
void FinishLoad(Program& p) {
  p.plan.plan_present = true;
  p.current_plan_name = PlanNameFromFileName(p.chosen_file_name);
}

// Puts the plan's scale into force after a load, for a plan with no element as well.
void ApplyLoadedScale(Program& p) {
  p.scale.scale_code = HeaderScaleCode(p.plan);
  ApplyScaleCode(p);
}

enum class HeaderTest { Passed, Failed, Trouble };

// The " Unable to read " box over the backdrop; leaves an empty plan.
void RefuseFile(Program& p, std::string_view name) {
  TextConsole& con = p.con;
  Window(con, 1, 1, kTextColumns, kTextRows);
  ClrScr(con);
  PaintBackdrop(con);
  uint8_t key = 0;
  MessageBox(p.windows, key, FileMessage(" Unable to read ", name, " ...Hit any Key "), AnyKey(),
             15, 15);
  CloseAllWindows(p.windows);
  ClrScr(con);
  ClearPlan(p.plan, SaneScaleCode(p.scale.scale_code));
}

// Reads the file again as 128-byte blocks over the store and tests the header. A file
// with less than one whole block has no header to pass the test.
HeaderTest RunHeaderTest(Program& p, std::string_view name) {
  Dos& d = p.dos;
  RecordFile f;
  Assign(f, name);
  Reset(d, f, kHeaderBlockBytes);
  if (IOResult(d) != kIoOk) {
    RefuseFile(p, name);
    return HeaderTest::Failed;
  }
  std::vector<uint8_t> blocks(static_cast<size_t>(kHeaderBlocksMax) * kHeaderBlockBytes);
  int blocks_read = 0;
  BlockRead(d, f, blocks.data(), kHeaderBlocksMax, blocks_read);
  const bool read_ok = IOResult(d) == kIoOk;
  Close(d, f);
  const bool close_ok = IOResult(d) == kIoOk;
  if (!read_ok || !close_ok) {
    ReportFileTrouble(p, " Unable to read ", name);
    return HeaderTest::Trouble;
  }
  blocks_read = std::clamp(blocks_read, 0, kHeaderBlocksMax);

  const bool header_ok =
      blocks_read > 0 && blocks[0] >= 1 && blocks[0] <= 49 &&
      std::all_of(blocks.begin() + 1, blocks.begin() + 9, [](uint8_t b) { return b == 0; });
  if (!header_ok) {
    RefuseFile(p, name);
    return HeaderTest::Failed;
  }

  // The blocks land on the store's bytes as they are; a record only partly covered keeps
  // its remaining bytes and becomes the end marker, where the blocks end.
  const size_t bytes = static_cast<size_t>(blocks_read) * kHeaderBlockBytes;
  const int end = std::min<int>(static_cast<int>(bytes / kRecordBytes), kLastSlot);
  const int covered =
      std::min<int>(static_cast<int>((bytes + kRecordBytes - 1) / kRecordBytes), kStoreSlots);
  for (int i = 0; i < covered; ++i) {
    EncodedRecord r = EncodeRecord(p.plan.records[i]);
    const size_t start = static_cast<size_t>(i) * kRecordBytes;
    const size_t n = std::min<size_t>(kRecordBytes, bytes - start);
    std::copy_n(blocks.begin() + static_cast<std::ptrdiff_t>(start), n, r.begin());
    p.plan.records[i] = DecodeRecord(r.data());
  }
  p.plan.records[end].kind = kKindEndMarker;
  MakeLoadedRecordsSafe(p.plan, end);
  p.plan.plan_present = true;
  ApplyLoadedScale(p);
  return HeaderTest::Passed;
}

enum class LoadOutcome { Done, Unreadable };

// One load of one name; Unreadable when the file selection screen has to come back.
LoadOutcome LoadOnce(Program& p, const std::string& name) {
  if (!HasPlanEnding(name)) {
    FinishLoad(p);
    return LoadOutcome::Done;
  }
  Dos& d = p.dos;
  RecordFile f;
  Assign(f, name);
  Reset(d, f, kRecordBytes);
  if (IOResult(d) != kIoOk) return LoadOutcome::Done;

  // One record more than the store holds tells a file that is too long.
  std::vector<EncodedRecord> staged;
  bool read_failed = false, too_long = false, trouble = false;
  for (;;) {
    const bool at_end = Eof(d, f);
    if (IOResult(d) != kIoOk) {
      trouble = true;
      break;
    }
    if (at_end) break;
    if (staged.size() == static_cast<size_t>(kStoreSlots)) {
      too_long = true;
      break;
    }
    EncodedRecord r{};
    ReadRecord(d, f, r.data());
    if (IOResult(d) != kIoOk) {
      read_failed = true;
      break;
    }
    staged.push_back(r);
  }
  Close(d, f);
  if (IOResult(d) != kIoOk) trouble = true;

  if (trouble) {
    ReportFileTrouble(p, " Unable to read ", name);
    return LoadOutcome::Done;
  }
  if (too_long || read_failed || staged.empty()) {
    // No file this program writes is longer than the store; taking part of one would
    // pass off a cut plan as the whole, so it is refused as unreadable.
    HeaderTest t = HeaderTest::Failed;
    if (too_long) {
      RefuseFile(p, name);
    } else {
      t = RunHeaderTest(p, name);
    }
    if (t == HeaderTest::Trouble) return LoadOutcome::Done;
    p.current_plan_name = PlanNameFromFileName(p.chosen_file_name);
    return t == HeaderTest::Passed ? LoadOutcome::Done : LoadOutcome::Unreadable;
  }

  const int count = static_cast<int>(staged.size());
  for (int i = 0; i < count; ++i) p.plan.records[i] = DecodeRecord(staged[i].data());
  const int end = std::min(count, kLastSlot);
  p.plan.records[end].kind = kKindEndMarker;
  MakeLoadedRecordsSafe(p.plan, end);
  ApplyLoadedScale(p);
  FinishLoad(p);
  return LoadOutcome::Done;
}

// Writes records 0 to the end marker into a new file beside `name` and renames it over
// `name`. With 700 elements the end marker follows slot 700 instead of replacing it.
bool WritePlanFile(Program& p, std::string_view name) {
  Dos& d = p.dos;
  PlanStore& store = p.plan;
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
    const EncodedRecord r = EncodeRecord(store.records[i]);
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

// Two beeps and a box naming the file: the plan stays in memory, the old file on disk.
void ReportSaveFailure(Program& p, std::string_view name) {
  Beep(p.con);
  Beep(p.con);
  ReportFileTrouble(p, " Unable to save ", name);
}

}  // namespace

void LoadPlan(Program& p, const std::string& name) {
  std::string current = name;
  while (LoadOnce(p, current) == LoadOutcome::Unreadable) {
    FileScreen(p, FileScreenMode::Load);
    current = p.chosen_file_name;
  }
}

bool CheckPlanHeader(Program& p, const std::string& name) {
  const HeaderTest t = RunHeaderTest(p, name);
  if (t != HeaderTest::Trouble) p.current_plan_name = PlanNameFromFileName(p.chosen_file_name);
  return t == HeaderTest::Passed;
}

bool SavePlanAs(Program& p) {
  CloseGraph(p.gfx);
  FileScreen(p, FileScreenMode::Save);
  bool saved = true;
  if (HasPlanEnding(p.chosen_file_name)) {
    saved = WritePlanFile(p, p.chosen_file_name);
    if (!saved) ReportSaveFailure(p, p.chosen_file_name);
  }
  // The name follows the file the plan now lives in; a failed save changes neither.
  if (saved) p.current_plan_name = PlanNameFromFileName(p.chosen_file_name);
  StartGraphics(p);
  return saved;
}

bool SavePlan(Program& p) {
  const std::string name = p.current_plan_name + std::string(kPlanEnding);
  if (WritePlanFile(p, name)) return true;
  CloseGraph(p.gfx);
  ReportSaveFailure(p, name);
  StartGraphics(p);
  ClearViewPort(p.gfx);
  RedrawPlan(p);
  return false;
}

void DeletePlan(Program& p, const std::string& name) {
  if (!HasPlanEnding(name)) return;
  uint8_t key = 0;
  MessageBox(p.windows, key, FileMessage(" Delete ", name, " ?   Y or N"), Keys({'Y', 'N'}), 15,
             19);
  if (key != 'Y') return;
  Dos& d = p.dos;
  const std::string found = FindPlanFile(d, name);
  if (!found.empty()) {
    Erase(d, found);
    if (IOResult(d) == kIoOk) return;
  }
  ReportFileTrouble(p, " Unable to delete ", name);
}

std::string PlanNameFromFileName(std::string_view file_name) {
  if (file_name.size() >= kPlanEnding.size() && file_name.ends_with(kPlanEnding)) {
    return std::string(file_name.substr(0, file_name.size() - kPlanEnding.size()));
  }
  const size_t dot = file_name.find('.');
  if (dot == file_name.npos) return {};
  return std::string(file_name.substr(0, dot));
}

bool PlanFileExists(Program& p, std::string_view name) {
  return !FindPlanFile(p.dos, name).empty();
}

}  // namespace rw
