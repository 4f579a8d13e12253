/*
 * Supplies milliseconds since system start as the monotonic clock time.
 */
#include "frontends/win32/clock_win.h"

#include "frontends/win32/win_api.h"

namespace orlune {

std::int64_t WinClock::MonotonicMilliseconds() { return static_cast<std::int64_t>(GetTickCount64()); }

}  // namespace orlune
