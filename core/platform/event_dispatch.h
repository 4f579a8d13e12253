// The form framework's event dispatch: a failure that escapes an event handler is shown in an error box
// and the program goes on. Front ends call every core event handler through Dispatch.
#pragma once

#include <exception>
#include <functional>

#include "core/platform/forms.h"

namespace orlune {

// Runs handler; a std::exception escaping it is reported through app.ShowException. Never throws.
void Dispatch(IApplication& app, const std::function<void()>& handler) noexcept;

}  // namespace orlune
