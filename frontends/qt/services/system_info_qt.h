// Facts of the machine and the user on Linux. There is no Windows directory; the user is the effective
// user of the process; the decimal separator is the system locale's.
#pragma once

#include "core/platform/system_info.h"

namespace orlune::qt {

class QtSystemInfo final : public ISystemInfo {
public:
    std::optional<Text> WindowsDirectory() override;
    std::optional<Text> LoginUserName() override;
    char16_t DecimalSeparator() override;
    std::uint32_t PlatformId() override;
};

}  // namespace orlune::qt
