// A monotonic clock for limits over time (how many starts a movie made in the last second). Never goes
// back and does not follow changes of the wall-clock time.
#pragma once

#include <cstdint>

namespace orlune {

class IClock {
public:
    virtual ~IClock() = default;
    // Milliseconds since an arbitrary fixed point of this process.
    virtual std::int64_t MonotonicMilliseconds() = 0;
};

// Time stands still: limits over time never refill.
class NullClock : public IClock {
public:
    std::int64_t MonotonicMilliseconds() override { return 0; }
};

}  // namespace orlune
