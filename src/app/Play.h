#pragma once
// `krl play`: the game in a window. Part of the program alone (with the display library), not of
// the app library the tests link.
#include <iosfwd>

#include "app/Runner.h"

namespace krl::app {

// The run of `opts` in a window; the exit status as Run gives it, and 2 when no window can be
// opened (a build without a display, no display server).
int Play(const RunOptions& opts, std::ostream& out, std::ostream& err);

}  // namespace krl::app
