/*
 * Finds an RCDATA resource by name in the given module, or in the executable when none is given,
 * and returns a span over its bytes in place, without copying them.
 */
#include "frontends/win32/resources_win.h"

#include "frontends/win32/win_api.h"

#include "frontends/win32/wide.h"
#include "frontends/win32/win_error.h"

namespace orlune {

std::span<const std::byte> WinResources::Find(const Text& name) {
    // "#123" would select a numbered resource, and a zero would cut the name short.
    if (name.empty() || name.front() == u'#' || !IsZeroFree(name)) throw Error("no such resource: " + ToUtf8(name));
    // A null module_ means the executable's own image.
    HMODULE module = module_ ? static_cast<HMODULE>(module_) : GetModuleHandleW(nullptr);
    HRSRC info = FindResourceW(module, ToWide(name).c_str(), MAKEINTRESOURCEW(10));  // RT_RCDATA
    if (info == nullptr) ThrowLastError("no such resource: " + ToUtf8(name));
    const DWORD size = SizeofResource(module, info);
    HGLOBAL loaded = LoadResource(module, info);
    // If LoadResource fails, data stays null, so both failures throw the same error.
    const void* data = loaded ? LockResource(loaded) : nullptr;
    if (data == nullptr) ThrowLastError("cannot load resource " + ToUtf8(name));
    return {static_cast<const std::byte*>(data), size};
}

}  // namespace orlune
