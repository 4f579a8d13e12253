// The start-up check of the Linux program: the Flash runtime is the bundled Ruffle, which needs no
// registration, only its files. When they are missing the user is told so, with the folder, and the
// program goes on (the Flash view then stays empty). UI thread only.
#pragma once

#include <QString>
#include <functional>

#include "core/hosted/flash_control.h"

namespace orlune::qt {

// The text that tells the user the runtime's files are missing from folder; detail is the check's own
// report.
QString MissingRuntimeMessage(const QString& folder, const QString& detail);

// Runs probe; when it fails, passes MissingRuntimeMessage to report. Never throws.
void CheckFlashRuntime(IFlashControlProbe& probe, const QString& folder,
                       const std::function<void(const QString& message)>& report);

// report for CheckFlashRuntime: a modal error box.
void ShowRuntimeError(const QString& message);

}  // namespace orlune::qt
