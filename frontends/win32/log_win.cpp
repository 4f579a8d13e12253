/*
 * Writes each diagnostic line to two places: as UTF-16 to the debugger, and as UTF-8 to standard
 * error when that handle exists. Write failures are ignored.
 */
#include "frontends/win32/log_win.h"

#include <string>

#include "frontends/win32/wide.h"
#include "frontends/win32/win_api.h"

namespace orlune {

void WinLog::Write(const Text& line) {
    std::wstring wide = ToWide(line);
    // Embedded zeros become spaces, because the debugger string ends at its first zero.
    for (auto& c : wide)
        if (c == L'\0') c = L' ';
    OutputDebugStringW((wide + L"\n").c_str());
    HANDLE error = GetStdHandle(STD_ERROR_HANDLE);
    if (error == nullptr || error == INVALID_HANDLE_VALUE) return;
    const std::string bytes = ToUtf8(line) + "\n";
    DWORD written = 0;
    static_cast<void>(::WriteFile(error, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr));
}

}  // namespace orlune
