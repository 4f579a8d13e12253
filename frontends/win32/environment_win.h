// The process environment (GetEnvironmentVariableW).
#pragma once

#include "core/platform/environment.h"

namespace orlune {

class WinEnvironment final : public IEnvironment {
public:
    Text Get(const Text& name) override;
};

}  // namespace orlune
