// Texts the program showed while it waited for keys, from a WaitRecorder: for tests
// that care that a box or a question was up at some point, not at which key.
#pragma once

#include <algorithm>
#include <string>

#include "tests/support/screen_text.h"
#include "tests/support/wait_recorder.h"

namespace rw::test {

// The text cells of one recorded wait.
inline Cells CellsAt(const WaitRecord& w) {
  Cells cells{};
  std::copy_n(w.cells.begin(), std::min(w.cells.size(), cells.size()), cells.begin());
  return cells;
}

// True when the text stood on the screen at some key the program waited for.
inline bool EverShown(const WaitRecorder& waits, const std::string& text) {
  return std::any_of(waits.waits.begin(), waits.waits.end(),
                     [&](const WaitRecord& w) { return ScreenHas(CellsAt(w), text); });
}

}  // namespace rw::test
