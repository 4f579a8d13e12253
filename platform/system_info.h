// Facts of the machine and the user: Windows directory, registry strings, user name, host addresses,
// the executable's file version, the regional decimal separator, and bringing a window to the front.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/forms.h"
#include "platform/text.h"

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

enum class RegistryRoot { LocalMachine, CurrentUser };

class IRegistry {
public:
    virtual ~IRegistry() = default;
    // The string value; nullopt when the key cannot be opened or the value does not exist. Throws Error
    // when the value exists but is not text.
    virtual std::optional<Text> ReadString(RegistryRoot root, const Text& keyPath, const Text& valueName) = 0;
};

class IHostAddresses {
public:
    virtual ~IHostAddresses() = default;
    // The host name's IPv4 addresses in dotted-decimal form, in the lookup's order; nullopt when the
    // lookup yields no entry.
    virtual std::optional<std::vector<std::string>> IPv4Addresses() = 0;
};

class IVersionInfo {
public:
    virtual ~IVersionInfo() = default;
    // The four numbers of the file's fixed file version (dwFileVersionMS hi, lo, LS hi, lo); nullopt
    // when the file has no version information or it cannot be read.
    virtual std::optional<std::array<std::uint16_t, 4>> FileVersion(const Text& path) = 0;
};

class IDesktop {
public:
    virtual ~IDesktop() = default;
    // SetForegroundWindow; the result is the platform's.
    virtual bool SetForegroundWindow(std::int64_t window) = 0;
};

}  // namespace orlune
