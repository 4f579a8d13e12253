/*
 * Tests whether the Flash control can be created: COM is joined for the length of the call, one
 * in-process instance of the parsed class id is created and released at once, and failure to parse
 * or create throws.
 */
#include "frontends/win32/flash_probe_win.h"

#include <objbase.h>

#include "frontends/win32/com_apartment.h"
#include "frontends/win32/wide.h"
#include "frontends/win32/win_error.h"

namespace orlune {

void WinFlashControlProbe::CreateAndRelease() {
    ComApartment com;
    CLSID clsid{};
    if (FAILED(CLSIDFromString(ToWide(kShockwaveFlashClsid).c_str(), &clsid))) throw Error("bad class id");
    IUnknown* instance = nullptr;
    const HRESULT result =
        CoCreateInstance(clsid, nullptr, CLSCTX_INPROC_SERVER, IID_IUnknown, reinterpret_cast<void**>(&instance));
    if (FAILED(result) || instance == nullptr)
        ThrowOsError(static_cast<std::uint32_t>(result), "the Flash Player control cannot be created");
    instance->Release();
}

}  // namespace orlune
