// The editor's plan commands: delete, save, abandon, load, leave and edit.
#include "files/plan_commands.h"

namespace rw {

// The plan commands arrive with plan files and their prompts; until then their keys do
// nothing.
void DeleteCommand(Program&) {}
void SaveCommand(Program&) {}
void AbandonCommand(Program&) {}
void LoadCommand(Program&) {}
void LeaveCommand(Program&) {}
void EditCommand(Program&) {}

}  // namespace rw
