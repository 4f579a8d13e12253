/*
 * Builds the message of an OsError from the caller's description and the system's text for the
 * code. When the system has no text, the bare number is used instead, so the code is still in the
 * message.
 */
#include "frontends/win32/win_error.h"

#include <cstdio>

#include "frontends/win32/win_api.h"

#include "core/platform/errors.h"
#include "frontends/win32/wide.h"

namespace orlune {

std::string SystemMessage(std::uint32_t code) {
    wchar_t* buffer = nullptr;
    const DWORD length =
        FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
                       nullptr, code, 0, reinterpret_cast<wchar_t*>(&buffer), 0, nullptr);
    if (length == 0 || buffer == nullptr) return {};
    Text text = FromWide(buffer, length);
    // FormatMessageW allocated the buffer with LocalAlloc, so it is freed with LocalFree once
    // copied.
    LocalFree(buffer);
    while (!text.empty() && (text.back() == u'\n' || text.back() == u'\r' || text.back() == u' ')) text.pop_back();
    return ToUtf8(text);
}

void ThrowOsError(std::uint32_t code, const std::string& what) {
    std::string message = what;
    const std::string detail = SystemMessage(code);
    if (!detail.empty()) {
        message += ": " + detail;
    } else if (code >= 0x80000000u) {  // an HRESULT
        char hex[16];
        std::snprintf(hex, sizeof(hex), "0x%08X", static_cast<unsigned>(code));
        message += std::string(" (error ") + hex + ")";
    } else {
        message += " (error " + std::to_string(code) + ")";
    }
    throw OsError(code, message);
}

void ThrowLastError(const std::string& what) { ThrowOsError(GetLastError(), what); }

}  // namespace orlune
