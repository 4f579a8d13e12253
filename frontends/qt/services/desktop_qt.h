// Bringing a window to the front by the handle the program handed out: the player window's own, or the
// handle of a road-view window it started. UI thread only.
#pragma once

#include <functional>
#include <map>

#include "core/platform/desktop.h"

namespace orlune::qt {

class QtDesktop final : public IDesktop {
public:
    bool SetForegroundWindow(std::int64_t window) override;

    // raise brings the window to the front and reports whether it could; it stays registered until
    // Unregister. Handles are unique for the life of the process.
    void Register(std::int64_t window, std::function<bool()> raise);
    void Unregister(std::int64_t window);
    // A fresh handle for a window that has no native one: above every X11 window id.
    std::int64_t NewHandle();

private:
    std::map<std::int64_t, std::function<bool()>> windows_;
    std::int64_t nextHandle_ = std::int64_t{1} << 32;
};

}  // namespace orlune::qt
