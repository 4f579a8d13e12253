/*
 * Admits or drops starts with a sliding record of start times. Each Admit holds the clock from
 * going back, expires starts older than the lifetime, and then admits only when both the alive cap
 * and the per-second cap leave room.
 */
#include "core/bridge/start_limiter.h"

#include <algorithm>

namespace orlune {

namespace {
constexpr std::int64_t kSecondMs = 1000;
constexpr std::int64_t kReportIntervalMs = 1000;
}  // namespace

StartDecision StartLimiter::Admit(std::int64_t now) {
    latest_ = std::max(latest_, now);
    now = latest_;
    while (!starts_.empty() && now - starts_.front() >= limits_.lifetimeMs) starts_.pop_front();
    const auto inLastSecond = static_cast<std::uint32_t>(
        std::count_if(starts_.begin(), starts_.end(), [&](std::int64_t t) { return now - t < kSecondMs; }));

    StartDecision decision;
    decision.admitted = starts_.size() < limits_.alive && inLastSecond < limits_.perSecond;
    if (decision.admitted) {
        starts_.push_back(now);
    } else {
        ++unreported_;
    }
    // Drops at 0, 300, 900 and 1000 ms give two reports: 1 at once, then 3 once a second has
    // passed since the first report.
    if (unreported_ > 0 && (!reportedOnce_ || now - lastReport_ >= kReportIntervalMs)) {
        decision.dropsToReport = unreported_;
        unreported_ = 0;
        reportedOnce_ = true;
        lastReport_ = now;
    }
    return decision;
}

}  // namespace orlune
