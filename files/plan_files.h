// Plan files: the plan store written record by record as a .PLN file in the current
// directory, read back, and deleted after a confirmation; and the current plan name.
#pragma once

#include <string>
#include <string_view>

#include "app/program.h"

namespace rw {

// Reads the named file into the plan store (text mode; the caller redraws).
void LoadPlan(Program& p, const std::string& name);
// The fallback test for a file that is not whole records; used by LoadPlan.
bool CheckPlanHeader(Program& p, const std::string& name);
// Asks for a name on the file selection screen and writes the plan (graphics mode in
// and out).
void SavePlanAs(Program& p);
// Writes the plan under the current plan name without any screen.
void SavePlan(Program& p);
// Asks Y or N and erases the named file (text mode).
void DeletePlan(Program& p, const std::string& name);
// The text before the first '.', cut to 12 characters; empty without a '.'.
std::string PlanNameFromFileName(std::string_view file_name);
// True when a file of exactly this name is in the current directory.
bool PlanFileExists(Program& p, std::string_view name);

}  // namespace rw
