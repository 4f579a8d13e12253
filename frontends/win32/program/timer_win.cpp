#include "frontends/win32/program/timer_win.h"

#include "core/platform/event_dispatch.h"

namespace orlune {

WinTimer::~WinTimer() {
    if (running_ && IsWindow(owner_)) KillTimer(owner_, id_);
}

void WinTimer::SetEnabled(bool enabled) {
    enabled_ = enabled;
    Update();
}

void WinTimer::SetInterval(std::uint32_t milliseconds) {
    interval_ = milliseconds;
    Update();
}

void WinTimer::SetOnTimer(std::function<void()> handler) {
    handler_ = std::move(handler);
    Update();
}

// Like the form framework's timer: it runs only while enabled, with a handler and a non-zero interval.
// SetTimer again restarts the interval.
void WinTimer::Update() {
    const bool run = enabled_ && handler_ && interval_ > 0;
    if (run) {
        running_ = SetTimer(owner_, id_, interval_, nullptr) != 0;
    } else if (running_) {
        KillTimer(owner_, id_);
        running_ = false;
    }
}

void WinTimer::Fire() {
    if (!running_) return;
    // A copy: the handler may replace itself or disable the timer.
    const std::function<void()> handler = handler_;
    if (handler) Dispatch(app_, handler);
}

}  // namespace orlune
