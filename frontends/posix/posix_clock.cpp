/*
 * Reads CLOCK_MONOTONIC and returns it in whole milliseconds, truncating the nanoseconds.
 */
#include "frontends/posix/posix_clock.h"

#include <time.h>

namespace orlune {

std::int64_t PosixClock::MonotonicMilliseconds() {
    timespec now{};
    ::clock_gettime(CLOCK_MONOTONIC, &now);
    // For example, 2 s and 999999999 ns give 2999.
    return static_cast<std::int64_t>(now.tv_sec) * 1000 + now.tv_nsec / 1000000;
}

}  // namespace orlune
