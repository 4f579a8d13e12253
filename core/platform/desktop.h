// Bringing a window to the front.
#pragma once

#include <cstdint>

#include "core/platform/text.h"

namespace orlune {

class IDesktop {
public:
    virtual ~IDesktop() = default;
    // SetForegroundWindow; the result is the platform's.
    virtual bool SetForegroundWindow(std::int64_t window) = 0;
};

class NullDesktop : public IDesktop {
public:
    bool SetForegroundWindow(std::int64_t) override { return false; }
};

}  // namespace orlune
