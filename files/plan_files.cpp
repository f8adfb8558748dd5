// Plan files arrive with their own change; until then nothing is read or written.
#include "files/plan_files.h"

namespace rw {

void LoadPlan(Program&, const std::string&) {}
bool CheckPlanHeader(Program&, const std::string&) { return false; }
void SavePlanAs(Program&) {}
void SavePlan(Program&) {}
void DeletePlan(Program&, const std::string&) {}
std::string PlanNameFromFileName(std::string_view) { return {}; }
bool PlanFileExists(Program&, std::string_view) { return false; }

}  // namespace rw
