// How the player window gets its Flash control. UI thread only.
#pragma once

#include <QWidget>
#include <functional>

#include "core/hosted/flash_control.h"

namespace orlune::qt {

// A movie's command; called on the UI thread, once per command, while the movie waits for it.
using FSCommandHandler = std::function<void(const Text& command, const Text& args)>;

struct FlashParts {
    QWidget* widget = nullptr;         // owned by the parent it was created in
    IFlashControl* control = nullptr;  // the same object as widget; lives as long as it
};

// Creates the Flash control inside parent; the movie's commands go to onFSCommand.
using FlashControlFactory = std::function<FlashParts(QWidget* parent, FSCommandHandler onFSCommand)>;

// A control that plays nothing: it keeps the movie's address and base and shows the address. For builds
// and tests without a Flash runtime.
FlashParts CreatePlaceholderFlashControl(QWidget* parent, FSCommandHandler onFSCommand);

}  // namespace orlune::qt
