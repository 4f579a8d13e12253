/*
 * Brings a window, passed as an integer handle value, to the foreground; true when Windows
 * accepts.
 */
#include "frontends/win32/desktop_win.h"

#include "frontends/win32/win_api.h"

namespace orlune {

bool WinDesktop::SetForegroundWindow(std::int64_t window) {
    return ::SetForegroundWindow(reinterpret_cast<HWND>(static_cast<INT_PTR>(window))) != FALSE;
}

}  // namespace orlune
