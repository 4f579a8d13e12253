// The Flash control's initial properties as Ruffle's load options: the page hands these to Ruffle with
// every movie, so that Ruffle starts each movie as the Flash control with the window's stored properties
// would. Pure functions, any thread.
#pragma once

#include <QJsonObject>
#include <QStringList>
#include <span>

#include "core/hosted/flash_properties.h"

namespace orlune::qt {

// The load options for the given properties (the control's stored ones by default). A property whose
// value Ruffle does not know is left out, so Ruffle's own default applies to it.
QJsonObject RuffleLoadOptions(std::span<const FlashProperty> properties);
QJsonObject RuffleLoadOptions();

// The names of the properties that Ruffle has no option for.
QStringList PropertiesWithoutLoadOption();

}  // namespace orlune::qt
