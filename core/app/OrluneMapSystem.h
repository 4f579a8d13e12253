// The program entry: makes sure the Flash control can be created, creates the player window hidden, shows
// the fading splash window and runs the message loop until the player window closes. UI thread only.
#pragma once

#include <functional>

#include "core/app/form_factory.h"
#include "core/platform/services.h"
#include "core/player/settings.h"

namespace orlune {

// ensureFlashControl is the platform's start-up check of the Flash control (the Windows program registers
// the control it carries; the Linux program checks its bundled runtime). Returns the process exit code: 0,
// or 1 when a start-up step failed (the failure is reported through services.app after the loop ended).
int RunOrluneMapSystem(Services& services, IFormFactory& forms, const Settings& settings,
                       const std::function<void()>& ensureFlashControl);

}  // namespace orlune
