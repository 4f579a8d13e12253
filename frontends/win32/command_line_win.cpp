#include "frontends/win32/command_line_win.h"

#include "frontends/win32/win_api.h"

#include <algorithm>
#include <vector>

#include "frontends/win32/wide.h"
#include "frontends/win32/win_error.h"

namespace orlune {

Text WinCommandLine::CommandLine() { return FromWide(GetCommandLineW()); }

std::size_t WinCommandLine::CharNext(TextView text, std::size_t pos) {
    if (pos >= text.size()) return text.size();
    // CharNextW needs a zero-terminated string and looks only forward, so it is given a window of the
    // text from pos on. The window grows while the step runs up to its end, where the zero that ends the
    // window (not the text) could have stopped it.
    std::vector<wchar_t> window;
    for (std::size_t span = 16;; span *= 2) {
        const std::size_t available = std::min(span, text.size() - pos);
        window.assign(text.begin() + static_cast<std::ptrdiff_t>(pos),
                      text.begin() + static_cast<std::ptrdiff_t>(pos + available));
        window.push_back(L'\0');
        const wchar_t* next = CharNextW(window.data());
        const auto step = static_cast<std::size_t>(next - window.data());
        if (step < available || pos + available == text.size()) return pos + std::min(step, available);
    }
}

Text WinCommandLine::ModuleFileName() { return ModulePath(nullptr); }

Text ModulePath(void* module) {
    std::vector<wchar_t> buffer(MAX_PATH);
    for (;;) {
        const DWORD capacity = static_cast<DWORD>(buffer.size());
        SetLastError(ERROR_SUCCESS);
        const DWORD length = GetModuleFileNameW(static_cast<HMODULE>(module), buffer.data(), capacity);
        if (length == 0) ThrowLastError("GetModuleFileNameW failed");
        // A name that does not fit is cut to capacity - 1 units and reported with length == capacity.
        if (length < capacity && GetLastError() != ERROR_INSUFFICIENT_BUFFER) return FromWide(buffer.data(), length);
        if (buffer.size() >= 32768 * 2) ThrowOsError(ERROR_INSUFFICIENT_BUFFER, "module file name too long");
        buffer.resize(buffer.size() * 2);
    }
}

}  // namespace orlune
