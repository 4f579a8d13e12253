// The registration command of the player window (TFormMain::bt_FlashOCXClick, defined beside this
// header) and the test for a running program.
#pragma once

#include "core/platform/process_list.h"

namespace orlune {

// True when the executable name of some running process contains name, ASCII letter case aside. Takes
// a fresh snapshot each call; throws OsError when none can be taken.
bool IsProcessRunning(IProcessList& processes, const Text& name);

}  // namespace orlune
