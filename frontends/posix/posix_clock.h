// The monotonic clock of a POSIX system (clock_gettime with CLOCK_MONOTONIC).
#pragma once

#include "core/platform/clock.h"

namespace orlune {

class PosixClock final : public IClock {
public:
    std::int64_t MonotonicMilliseconds() override;
};

}  // namespace orlune
