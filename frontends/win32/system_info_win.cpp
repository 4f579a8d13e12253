/*
 * Reads facts of the Windows installation and the logged-on user through Win32 calls into fixed
 * buffers. A failed call gives nullopt or a default value rather than throwing.
 */
#include "frontends/win32/system_info_win.h"

#include "frontends/win32/win_api.h"

#include "frontends/win32/wide.h"

namespace orlune {

std::optional<Text> WinSystemInfo::WindowsDirectory() {
    constexpr UINT kCapacity = 255;
    wchar_t buffer[kCapacity] = {};
    const UINT length = GetWindowsDirectoryW(buffer, kCapacity);
    // A result of capacity or more is the size needed, with nothing copied.
    if (length == 0 || length >= kCapacity) return std::nullopt;
    return FromWide(buffer, length);
}

std::optional<Text> WinSystemInfo::LoginUserName() {
    wchar_t buffer[254] = {};
    // The size passed is one unit less than the buffer, so a zero always follows any name written.
    DWORD size = 253;
    if (!GetUserNameW(buffer, &size)) return std::nullopt;
    // size counts the terminating zero.
    return FromWideBounded(buffer, size > 0 ? size - 1 : 0);
}

char16_t WinSystemInfo::DecimalSeparator() {
    wchar_t buffer[4] = {};
    // The separator is the first unit of the locale string. A failed call or an empty string gives
    // '.'.
    if (GetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_SDECIMAL, buffer, 4) == 0 || buffer[0] == L'\0') return u'.';
    return static_cast<char16_t>(buffer[0]);
}

std::uint32_t WinSystemInfo::PlatformId() {
    OSVERSIONINFOW info{};
    info.dwOSVersionInfoSize = sizeof(info);
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
    // The deprecation warning for GetVersionExW is silenced only around this call.
    if (!GetVersionExW(&info)) return 0;
#pragma GCC diagnostic pop
    return info.dwPlatformId;
}

}  // namespace orlune
