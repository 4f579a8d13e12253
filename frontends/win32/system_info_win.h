// Facts of the Windows installation and the logged-on user.
#pragma once

#include "core/platform/system_info.h"

namespace orlune {

class WinSystemInfo final : public ISystemInfo {
public:
    // nullopt also when the directory does not fit in 255 units.
    std::optional<Text> WindowsDirectory() override;
    std::optional<Text> LoginUserName() override;
    // The user's LOCALE_SDECIMAL; "." when it cannot be read.
    char16_t DecimalSeparator() override;
    // 0 when the version cannot be read.
    std::uint32_t PlatformId() override;
};

}  // namespace orlune
