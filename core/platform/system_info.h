// Facts of the machine and the user: the Windows directory, the login name, the regional decimal
// separator and the platform id.
#pragma once

#include <cstdint>
#include <optional>

#include "core/platform/text.h"

namespace orlune {

class ISystemInfo {
public:
    virtual ~ISystemInfo() = default;
    // GetWindowsDirectoryW with a capacity of 255 (no trailing backslash); nullopt when the call fails.
    virtual std::optional<Text> WindowsDirectory() = 0;
    // GetUserNameW into 254 units with a capacity of 253; nullopt when the call fails.
    virtual std::optional<Text> LoginUserName() = 0;
    // The user's regional decimal separator (the process-wide number format).
    virtual char16_t DecimalSeparator() = 0;
    // GetVersionExW's platform id: 1 = Windows 9x, 2 = NT.
    virtual std::uint32_t PlatformId() = 0;
};

class NullSystemInfo : public ISystemInfo {
public:
    std::optional<Text> WindowsDirectory() override { return std::nullopt; }
    std::optional<Text> LoginUserName() override { return std::nullopt; }
    char16_t DecimalSeparator() override { return u'.'; }
    std::uint32_t PlatformId() override { return 2; }
};

}  // namespace orlune
