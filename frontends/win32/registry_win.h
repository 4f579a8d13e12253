// Reading string values of the Windows registry.
#pragma once

#include "core/platform/registry.h"

namespace orlune {

class WinRegistry final : public IRegistry {
public:
    // keyPath is taken from the root; one leading backslash is allowed. The key is opened with full
    // access (the program runs with administrator rights) and closed on every path. REG_SZ and
    // REG_EXPAND_SZ are text (read up to the first zero, not expanded); any other type throws Error.
    std::optional<Text> ReadString(RegistryRoot root, const Text& keyPath, const Text& valueName) override;
};

}  // namespace orlune
