// A message-loop timer (SetTimer) on a window of the front end; the window's procedure calls Fire on
// WM_TIMER with the timer's id. The handler runs through the event dispatch. UI thread only.
#pragma once

#include "frontends/win32/win_api.h"

#include <functional>

#include "core/platform/forms.h"

namespace orlune {

class WinTimer final : public ITimer {
public:
    WinTimer(IApplication& app, HWND owner, UINT_PTR id, std::uint32_t interval = 1000)
        : app_(app), owner_(owner), id_(id), interval_(interval) {}
    ~WinTimer() override;
    WinTimer(const WinTimer&) = delete;
    WinTimer& operator=(const WinTimer&) = delete;

    void SetEnabled(bool enabled) override;
    bool Enabled() const override { return enabled_; }
    void SetInterval(std::uint32_t milliseconds) override;
    std::uint32_t Interval() const override { return interval_; }
    void SetOnTimer(std::function<void()> handler) override;

    UINT_PTR Id() const { return id_; }
    void Fire();

private:
    void Update();

    IApplication& app_;
    HWND owner_;
    UINT_PTR id_;
    std::uint32_t interval_;
    bool enabled_ = false;
    bool running_ = false;
    std::function<void()> handler_;
};

}  // namespace orlune
