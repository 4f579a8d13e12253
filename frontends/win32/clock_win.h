// The monotonic clock of Windows (GetTickCount64: milliseconds since the system started).
#pragma once

#include "core/platform/clock.h"

namespace orlune {

class WinClock final : public IClock {
public:
    std::int64_t MonotonicMilliseconds() override;
};

}  // namespace orlune
