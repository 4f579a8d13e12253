#include "frontends/win32/environment_win.h"

#include "frontends/win32/win_api.h"

#include <vector>

#include "frontends/win32/wide.h"

namespace orlune {

Text WinEnvironment::Get(const Text& name) {
    if (name.empty() || !IsZeroFree(name)) return {};
    const std::wstring wideName = ToWide(name);
    // The first call asks for the size (terminating zero included); the value may change in between.
    DWORD size = GetEnvironmentVariableW(wideName.c_str(), nullptr, 0);
    for (int attempt = 0; attempt < 4 && size != 0; ++attempt) {
        std::vector<wchar_t> buffer(size);
        const DWORD length = GetEnvironmentVariableW(wideName.c_str(), buffer.data(), size);
        if (length < size) return FromWide(buffer.data(), length);
        size = length;
    }
    return {};
}

}  // namespace orlune
