/*
 * Reads a file's fixed version numbers from its version resource in three steps: the size query,
 * the fetch into a buffer of that size, and the root block. An empty path, a path holding a zero
 * code unit and every failed or too short step give nullopt.
 */
#include "frontends/win32/version_info_win.h"

#include "frontends/win32/win_api.h"

#include <vector>

#include "frontends/win32/wide.h"

namespace orlune {

std::optional<std::array<std::uint16_t, 4>> WinVersionInfo::FileVersion(const Text& path) {
    if (path.empty() || !IsZeroFree(path)) return std::nullopt;
    const std::wstring widePath = ToWide(path);
    DWORD handle = 0;
    const DWORD size = GetFileVersionInfoSizeW(widePath.c_str(), &handle);
    if (size == 0) return std::nullopt;
    std::vector<unsigned char> buffer(size);
    if (!GetFileVersionInfoW(widePath.c_str(), handle, size, buffer.data())) return std::nullopt;
    void* block = nullptr;
    UINT length = 0;
    if (!VerQueryValueW(buffer.data(), L"\\", &block, &length) || block == nullptr || length < sizeof(VS_FIXEDFILEINFO))
        return std::nullopt;
    const auto* fixed = static_cast<const VS_FIXEDFILEINFO*>(block);
    // Each 32-bit half holds two 16-bit parts, high word first: dwFileVersionMS 0x00020001 with LS
    // 0x00030004 gives 2, 1, 3, 4.
    return std::array<std::uint16_t, 4>{HIWORD(fixed->dwFileVersionMS), LOWORD(fixed->dwFileVersionMS),
                                        HIWORD(fixed->dwFileVersionLS), LOWORD(fixed->dwFileVersionLS)};
}

}  // namespace orlune
