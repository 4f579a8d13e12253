/*
 * Maps handles to raise callbacks; SetForegroundWindow runs the one registered for a handle and
 * answers false for an unknown handle.
 */
#include "frontends/qt/services/desktop_qt.h"

namespace orlune::qt {

bool QtDesktop::SetForegroundWindow(std::int64_t window) {
    const auto found = windows_.find(window);
    if (found == windows_.end()) return false;
    // The callback is copied first, so it survives even if raise unregisters its own handle while
    // running.
    const std::function<bool()> raise = found->second;
    return raise();
}

void QtDesktop::Register(std::int64_t window, std::function<bool()> raise) { windows_[window] = std::move(raise); }

void QtDesktop::Unregister(std::int64_t window) { windows_.erase(window); }

std::int64_t QtDesktop::NewHandle() { return nextHandle_++; }

}  // namespace orlune::qt
