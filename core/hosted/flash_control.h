// What the core requires of the hosted Flash Player control (ShockwaveFlash1). Every call comes from the
// UI thread. Failures are reported by throwing orlune::Error.
#pragma once

#include "core/platform/forms.h"
#include "core/platform/text.h"

namespace orlune {

class IFlashControl : public IFocusable {
public:
    // Replaces the movie on the layer with the one at url (an address or a file path).
    virtual void LoadMovie(int layer, const Text& url) = 0;
    // The movie's relative addresses resolve against Base.
    virtual void PutBase(const Text& base) = 0;
    virtual Text GetBase() = 0;
    // Hands one ExternalInterface invoke request to the movie. The Flash Player control runs the callback
    // before this returns and returns its result as invoke-format XML; a control that can only reach the
    // movie asynchronously (Ruffle) runs requests made during an FSCommand handler right after the handler
    // returns, in order and before the movie's next frame, and returns an empty text. Throws when the
    // request cannot be delivered (no movie, no callback, a malformed request).
    virtual Text CallFunction(const Text& request) = 0;
    virtual void AlignClient() = 0;
    virtual void BringToFront() = 0;
    // CM_UIACTIVATE (0xB029, 0, 0): UI-activates the control unless it is already the active control.
    virtual void SendUIActivate() = 0;
};

// Creates one instance of the Flash control with no owner and no parent and releases it at once; throws
// when the control cannot be created (on Windows: the COM class is not registered).
class IFlashControlProbe {
public:
    virtual ~IFlashControlProbe() = default;
    virtual void CreateAndRelease() = 0;
};

// The control is always available.
class NullFlashControlProbe : public IFlashControlProbe {
public:
    void CreateAndRelease() override {}
};

}  // namespace orlune
