// Bringing a window to the front.
#pragma once

#include "core/platform/desktop.h"

namespace orlune {

class WinDesktop final : public IDesktop {
public:
    // window: an HWND value.
    bool SetForegroundWindow(std::int64_t window) override;
};

}  // namespace orlune
