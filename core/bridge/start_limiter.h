// The bound on what a movie can start (module instances, road-view windows): at most `perSecond` starts
// in any second and at most `alive` starts that may still be running. A started program is never watched
// (the shell hands back no process), so "may still be running" is approximated by time: a start counts
// as alive for `lifetimeMs` after it was made. What goes over is dropped, never queued. UI thread.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>

namespace orlune {

struct StartLimits {
    std::uint32_t perSecond = 4;
    std::uint32_t alive = 16;
    std::int64_t lifetimeMs = 10 * 60 * 1000;  // how long a start counts as alive
};

struct StartDecision {
    bool admitted = false;
    // When non-zero, the number of drops to report now: the first drop is reported at once, later ones
    // together at most once a second, so a flood of commands gives a few lines and not one per command.
    std::uint64_t dropsToReport = 0;
};

class StartLimiter {
public:
    explicit StartLimiter(StartLimits limits) : limits_(limits) {}

    // Admits a start at now (milliseconds of a monotonic clock) and counts it, or drops it. A clock that
    // goes back is taken as standing still.
    StartDecision Admit(std::int64_t now);

    // Starts still counted (at most `alive`, so the memory is bounded whatever a movie sends).
    std::size_t Counted() const noexcept { return starts_.size(); }

private:
    StartLimits limits_;
    std::deque<std::int64_t> starts_;  // times of the counted starts, oldest first
    std::int64_t latest_ = 0;
    std::uint64_t unreported_ = 0;
    bool reportedOnce_ = false;
    std::int64_t lastReport_ = 0;
};

}  // namespace orlune
