// The fixed file version of a file's version resource (GetFileVersionInfoW, VerQueryValueW).
#pragma once

#include "core/platform/version_info.h"

namespace orlune {

class WinVersionInfo final : public IVersionInfo {
public:
    std::optional<std::array<std::uint16_t, 4>> FileVersion(const Text& path) override;
};

}  // namespace orlune
