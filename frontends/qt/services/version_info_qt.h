// The program's file version, fixed when it was built. Files other than the running executable carry no
// version information on Linux.
#pragma once

#include "core/platform/version_info.h"

namespace orlune::qt {

class QtVersionInfo final : public IVersionInfo {
public:
    // executable: the running program's full path, the one file that has a version.
    explicit QtVersionInfo(Text executable);
    std::optional<std::array<std::uint16_t, 4>> FileVersion(const Text& path) override;

private:
    Text executable_;
};

}  // namespace orlune::qt
