// Environment variables of the process (getenv), decoded from UTF-8. Not thread-safe against setenv.
#pragma once

#include "core/platform/environment.h"

namespace orlune {

class PosixEnvironment : public IEnvironment {
public:
    // Empty when the variable is not set, and for a name that contains "=" or a null character.
    Text Get(const Text& name) override;
};

}  // namespace orlune
