// A message-loop timer over QTimer: repeating while enabled, as the form framework's timers are.
// UI thread only.
#pragma once

#include <QTimer>

#include "core/platform/forms.h"

namespace orlune::qt {

class QtTimer final : public ITimer {
public:
    // app reports a failure that escapes the handler; it must outlive the timer.
    explicit QtTimer(IApplication& app, std::uint32_t interval = 1000);

    void SetEnabled(bool enabled) override;
    bool Enabled() const override;
    void SetInterval(std::uint32_t milliseconds) override;
    std::uint32_t Interval() const override;
    void SetOnTimer(std::function<void()> handler) override;

private:
    void Update();

    IApplication& app_;
    QTimer timer_;
    std::uint32_t interval_;
    bool enabled_ = false;
    std::function<void()> handler_;
};

}  // namespace orlune::qt
