// A desktop that records which windows were brought to the foreground.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/platform/desktop.h"
#include "tests/fakes/call_log.h"

namespace orlune::test {

class FakeDesktop : public IDesktop {
public:
    explicit FakeDesktop(CallLog* log = nullptr) : log_(log) {}

    bool SetForegroundWindow(std::int64_t window) override {
        if (log_) log_->Add("Desktop.SetForegroundWindow(" + std::to_string(window) + ")");
        foreground.push_back(window);
        return result;
    }

    std::vector<std::int64_t> foreground;
    bool result = true;

private:
    CallLog* log_;
};

}  // namespace orlune::test
