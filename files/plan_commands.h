// The editor's plan commands: delete, save, abandon, load, leave and edit.
#pragma once

#include "app/program.h"

namespace rw {

void DeleteCommand(Program& p);
void SaveCommand(Program& p);
void AbandonCommand(Program& p);
void LoadCommand(Program& p);
void LeaveCommand(Program& p);
void EditCommand(Program& p);

}  // namespace rw
