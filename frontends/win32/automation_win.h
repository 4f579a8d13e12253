// Late-bound COM automation (CLSIDFromProgID, CoCreateInstance, IDispatch). UI thread: each object keeps
// COM in use on the thread that created it until it is destroyed there.
#pragma once

#include "core/hosted/web_browser.h"

namespace orlune {

class WinAutomationServer final : public IAutomationServer {
public:
    // Throws OsError when the identifier is unknown or no object can be created.
    std::unique_ptr<IAutomationObject> CreateObject(const Text& progId) override;
};

}  // namespace orlune
