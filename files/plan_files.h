// Plan files as the user meets them: the plan loaded, saved and deleted with the boxes
// that tell of trouble, and the current plan name with the file the plan lives in. The
// format is plan/plan_file's.
#pragma once

#include <string>
#include <string_view>

#include "core/program.h"
#include "plan/plan_file.h"

namespace rw {

// Reads the named file into the plan store (text mode; the caller redraws). A file that
// cannot be read is told and changes nothing; one that is not a plan is told, leaves an
// empty plan and brings the file selection screen back.
void LoadPlan(Program& p, const std::string& name);
// Asks for a name on the file selection screen and writes the plan (graphics mode in
// and out). True only when the plan was written: false when the user left the screen
// without a name or the file could not be written (the user has been told); the plan
// stays as it was.
bool SavePlanAs(Program& p);
// Writes the plan under the current plan name without any screen: into the file it was
// loaded from or last saved to (p.plan_file) when it has one, never into a file that
// differs from that only in case. False when it could not be written (the user has been
// told and the drawing shown again).
bool SavePlan(Program& p);
// The plan has no name and no file any more: abandoned, or dropped for another.
void UnnamePlan(Program& p);
// Asks Y or N and erases the named file (text mode).
void DeletePlan(Program& p, const std::string& name);
// True when a regular file of this name, in any case, is in the current directory.
bool PlanFileExists(Program& p, std::string_view name);

// What a screen shows of a file name: control characters (a name may hold any byte but
// '/') as a stand-in glyph, so they neither beep nor move the text.
inline constexpr uint8_t kNameStandIn = 0xFE;
std::string NameAsShown(std::string_view name);
// A message box's text around a file name, the name cut with ".." so that the fixed
// text before and after it always fits.
std::string FileMessage(std::string_view before, std::string_view name, std::string_view after);

}  // namespace rw
