// Plans in and out of the page's storage (see browser_plans.h).
#include "app/browser_plans.h"

#include "plan/plan_file.h"

namespace rw {

namespace {

bool PlainNameCharacter(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
         c == '_';
}

char Capital(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

}  // namespace

std::string UploadedPlanName(std::string_view name) {
  constexpr size_t kBaseMax = 8;
  // A bare ".PLN" has the ending but nothing before it, so it is refused too; past this line the
  // base has at least one character.
  if (!HasPlanEnding(name) || name.size() <= kPlanEnding.size()) return {};
  const std::string_view base = name.substr(0, name.size() - kPlanEnding.size());
  if (base.size() > kBaseMax) return {};
  std::string kept;
  for (char c : base) {
    if (!PlainNameCharacter(c)) return {};
    kept.push_back(Capital(c));
  }
  // The ending is written afresh instead of copied, so "den-2.pln" is kept as "DEN-2.PLN".
  return kept + std::string(kPlanEnding);
}

std::optional<std::string> KeepUploadedPlan(Dos& d, std::string_view name, std::string_view bytes) {
  const std::string kept = UploadedPlanName(name);
  if (kept.empty()) return "is not a plan file's name (up to 8 letters or digits, then .PLN)";
  if (bytes.size() > kMaxUploadBytes) return "is larger than any plan";
  const std::string temp = MakeTempFile(d, kept);
  if (temp.empty()) {
    // Read only to clear it, as Pascal's IOResult does, so that this failure is not taken for that
    // of a later disk call.
    IOResult(d);
    return "cannot be kept in this browser";
  }
  RecordFile f;
  Assign(f, temp);
  Reset(d, f, 1);
  int result = IOResult(d);
  if (result == kIoOk) {
    BlockWrite(d, f, bytes.data(), static_cast<int>(bytes.size()));
    result = IOResult(d);
    Close(d, f);
    // Close can fail as well, but its result counts only after a good write; an earlier error is
    // already held.
    if (result == kIoOk) result = IOResult(d);
  }
  if (result == kIoOk) {
    // The rename comes last, so until then an upload that fails leaves the earlier plan of this
    // name untouched.
    RenameOver(d, temp, kept);
    result = IOResult(d);
  }
  if (result != kIoOk) {
    Erase(d, temp);
    IOResult(d);
    return "cannot be kept in this browser";
  }
  return std::nullopt;
}

std::string CurrentPlanFile(Program& p) {
  if (p.current_plan_name.empty()) return {};
  return FindPlanFile(p.dos, p.current_plan_name + std::string(kPlanEnding));
}

}  // namespace rw
