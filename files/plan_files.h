// Plan files: the plan store written record by record as a .PLN file in the current
// directory, read back, and deleted after a confirmation; and the current plan name.
// Saving goes through a file of its own beside the old one, renamed over it only when
// complete, so a failed save never costs the plan or the file that was there.
#pragma once

#include <string>
#include <string_view>

#include "app/program.h"

namespace rw {

// Reads the named file into the plan store (text mode; the caller redraws). A file whose
// records cannot all be read gets the header test; one that fails it brings the file
// selection screen back.
void LoadPlan(Program& p, const std::string& name);
// The fallback test for a file that is not whole records; used by LoadPlan.
bool CheckPlanHeader(Program& p, const std::string& name);
// Asks for a name on the file selection screen and writes the plan (graphics mode in
// and out). False when a chosen file could not be written; the plan stays as it was.
bool SavePlanAs(Program& p);
// Writes the plan under the current plan name without any screen. False when it could
// not be written (the user has been told and the drawing shown again).
bool SavePlan(Program& p);
// Asks Y or N and erases the named file (text mode).
void DeletePlan(Program& p, const std::string& name);
// The plan's name for a chosen file name: HOUSE.PLN gives HOUSE; without the ending, the
// text before the first '.'; empty without a '.'.
std::string PlanNameFromFileName(std::string_view file_name);
// True when a regular file of this name, in any case, is in the current directory.
bool PlanFileExists(Program& p, std::string_view name);

}  // namespace rw
