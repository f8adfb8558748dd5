// The main menu arrives with its own change; until then start-up opens the drawing
// screen straight away.
#include "app/main_menu.h"

#include "app/startup.h"

namespace rw {

void MainMenu(Program& p) { StartGraphics(p); }

}  // namespace rw
