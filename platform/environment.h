#pragma once

#include "platform/text.h"

namespace orlune {

class IEnvironment {
public:
    virtual ~IEnvironment() = default;
    // The variable's value; empty when it is not set.
    virtual Text Get(const Text& name) = 0;
};

}  // namespace orlune
