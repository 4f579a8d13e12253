// The availability test of the Flash Player ActiveX control: one instance of its COM class, created and
// released at once. UI thread.
#pragma once

#include "core/hosted/flash_control.h"

namespace orlune {

// CLSID of the Shockwave Flash control.
inline constexpr const char16_t* kShockwaveFlashClsid = u"{D27CDB6E-AE6D-11CF-96B8-444553540000}";

class WinFlashControlProbe final : public IFlashControlProbe {
public:
    // The control is created in-process only, as a window can host it. Throws Error when the class is not
    // registered or its server cannot create an instance.
    void CreateAndRelease() override;
};

}  // namespace orlune
