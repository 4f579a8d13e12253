/*
 * Wraps a repeating, precise QTimer behind ITimer. enabled_, interval_ and handler_ are stored
 * separately, and Update restarts or stops timer_ after each change. Every tick runs the current
 * handler through Dispatch with app_.
 */
#include "frontends/qt/windows/timer_qt.h"

#include <algorithm>
#include <climits>

#include "core/platform/event_dispatch.h"

namespace orlune::qt {

QtTimer::QtTimer(IApplication& app, std::uint32_t interval) : app_(app), interval_(interval) {
    timer_.setSingleShot(false);
    timer_.setTimerType(Qt::PreciseTimer);
    // The connection belongs to timer_, a member, so it ends when the QtTimer is destroyed.
    QObject::connect(&timer_, &QTimer::timeout, [this] {
        // A copy: the handler may replace itself.
        const std::function<void()> handler = handler_;
        if (handler) Dispatch(app_, handler);
    });
}

void QtTimer::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    Update();
}

bool QtTimer::Enabled() const { return enabled_; }

void QtTimer::SetInterval(std::uint32_t milliseconds) {
    if (interval_ == milliseconds) return;
    interval_ = milliseconds;
    Update();
}

std::uint32_t QtTimer::Interval() const { return interval_; }

void QtTimer::SetOnTimer(std::function<void()> handler) {
    handler_ = std::move(handler);
    Update();
}

void QtTimer::Update() {
    // Like the framework's timer, an interval of 0 or no handler keeps it from running.
    timer_.stop();
    // Any change stops the timer first, so a running timer starts over with a full interval.
    if (enabled_ && interval_ > 0 && handler_)
        timer_.start(static_cast<int>(std::min<std::uint32_t>(interval_, INT_MAX)));
}

}  // namespace orlune::qt
