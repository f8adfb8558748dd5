// Loading, saving and deleting plan files as the user meets them: the message boxes,
// the file selection screen brought back for a file that is not a plan, and the current
// plan name. The file format itself is plan/plan_file's. Nothing here ends the program.
#include "files/plan_files.h"

#include <memory>

#include "files/file_screen.h"
#include "plan/plan_file.h"
#include "session/graphics_screen.h"
#include "session/plan_view.h"
#include "textui/dialogs.h"

namespace rw {

namespace {

constexpr int kMessageMax = 55;

// The file's name cut to what a message box leaves beside fixed text of this length.
std::string NameForMessage(std::string_view name, size_t fixed_length) {
  const std::string shown = NameAsShown(name);
  const size_t room = kMessageMax - fixed_length;
  if (shown.size() <= room) return shown;
  return shown.substr(0, room - 2) + "..";
}

}  // namespace

std::string NameAsShown(std::string_view name) {
  std::string shown(name);
  for (char& c : shown) {
    const auto code = static_cast<uint8_t>(c);
    if (code < 32 || code == 127) c = static_cast<char>(kNameStandIn);
  }
  return shown;
}

std::string FileMessage(std::string_view before, std::string_view name, std::string_view after) {
  return std::string(before) + NameForMessage(name, before.size() + after.size()) +
         std::string(after);
}

namespace {

// Tells the user that a file could not be handled; waits for any key.
void ReportFileTrouble(Program& p, std::string_view what, std::string_view name) {
  uint8_t key = 0;
  MessageBox(p.windows, key, FileMessage(what, name, " ...Hit any Key "), AnyKey(), 15, 15);
}

// The plan now lives in the file `name` means: its name follows the chosen file name,
// and the file is kept as it is on disk, so that its twin in another case never gets it.
void KeepPlanFile(Program& p, std::string_view name) {
  p.current_plan_name = PlanNameFromFileName(p.chosen_file_name);
  p.plan_file = HasPlanEnding(name) ? FindPlanFile(p.dos, name) : std::string();
}

// Steps that end every load that took a file (or a name without a file).
void FinishLoad(Program& p, std::string_view name) {
  p.plan.plan_present = true;
  KeepPlanFile(p, name);
}

// The " Unable to read " box over the backdrop.
void ShowUnreadable(Program& p, std::string_view name) {
  TextConsole& con = p.con;
  Window(con, 1, 1, kTextColumns, kTextRows);
  ClrScr(con);
  PaintBackdrop(con);
  uint8_t key = 0;
  MessageBox(p.windows, key, FileMessage(" Unable to read ", name, " ...Hit any Key "), AnyKey(),
             15, 15);
  CloseAllWindows(p.windows);
  ClrScr(con);
}

enum class LoadOutcome { Done, Unreadable };

// One load of one name; Unreadable when the file selection screen has to come back.
LoadOutcome LoadOnce(Program& p, const std::string& name) {
  if (!HasPlanEnding(name)) {
    FinishLoad(p, name);
    return LoadOutcome::Done;
  }
  // The store is large: its copy lives on the heap.
  auto copy = std::make_unique<PlanStore>(p.plan);
  switch (ReadPlanFile(p.dos, name, *copy)) {
    case PlanReadStatus::Ok:
      p.plan = *copy;
      FinishLoad(p, name);
      return LoadOutcome::Done;
    case PlanReadStatus::CannotOpen:
    case PlanReadStatus::ReadTrouble:
      // Nothing was read: the user is told, and the plan stays as it was.
      ShowUnreadable(p, name);
      return LoadOutcome::Done;
    case PlanReadStatus::NotAPlan:
      break;
  }
  // A file that is not a plan leaves an empty one, and the choice is offered again.
  ShowUnreadable(p, name);
  ClearPlan(p.plan, HeaderScaleCode(p.plan));
  KeepPlanFile(p, name);
  return LoadOutcome::Unreadable;
}

// Two beeps and a box naming the file: the plan stays in memory, the old file on disk.
// A full disk says so, and that the old file is as it was, since the user may now clear
// room and save again.
void ReportSaveFailure(Program& p, std::string_view name, int code) {
  Beep(p.con);
  Beep(p.con);
  if (code == kIoDiskWriteError) {
    uint8_t key = 0;
    MessageBox(p.windows, key, FileMessage(" Disk full: ", name, " is intact ...Hit any Key "),
               AnyKey(), 15, 15);
    return;
  }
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

bool SavePlanAs(Program& p) {
  bool saved = false;
  OnTextScreen(p, [&] {
    FileScreen(p, FileScreenMode::Save);
    const bool chosen = HasPlanEnding(p.chosen_file_name);
    const int code = chosen ? WritePlanFileCode(p.dos, p.chosen_file_name, p.plan) : kIoOk;
    saved = chosen && code == kIoOk;
    if (chosen && !saved) ReportSaveFailure(p, p.chosen_file_name, code);
    // The name and the file follow the file the plan now lives in, and leaving the
    // screen without a name leaves the plan without either; a failed save changes neither.
    if (saved || !chosen) KeepPlanFile(p, p.chosen_file_name);
  });
  return saved;
}

bool SavePlan(Program& p) {
  // The plan's own file when it has one, exactly: the name alone could mean its twin.
  const bool own_file = !p.plan_file.empty();
  const std::string name = own_file ? p.plan_file : p.current_plan_name + std::string(kPlanEnding);
  const int code = WritePlanFileCode(p.dos, name, p.plan,
                                     own_file ? PlanFileMatch::Exact : PlanFileMatch::Found);
  if (code == kIoOk) {
    if (!own_file) p.plan_file = FindPlanFile(p.dos, name);
    return true;
  }
  OnTextScreen(p, [&] { ReportSaveFailure(p, name, code); });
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

void UnnamePlan(Program& p) {
  p.current_plan_name.clear();
  p.plan_file.clear();
}

bool PlanFileExists(Program& p, std::string_view name) {
  return !FindPlanFile(p.dos, name).empty();
}

}  // namespace rw
