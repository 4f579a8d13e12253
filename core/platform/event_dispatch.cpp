/*
 * Runs an event handler and shows any escaping failure as an error box, with a fixed text for
 * exceptions that are not standard ones. A failure of the box itself is swallowed.
 */
#include "core/platform/event_dispatch.h"

namespace orlune {

void Dispatch(IApplication& app, const std::function<void()>& handler) noexcept {
    try {
        handler();
    } catch (const std::exception& e) {
        try {
            app.ShowException(FromUtf8(e.what()));
        } catch (...) {
        }
    } catch (...) {
        try {
            app.ShowException(u"Unknown error");
        } catch (...) {
        }
    }
}

}  // namespace orlune
