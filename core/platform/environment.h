#pragma once

#include "core/platform/text.h"

namespace orlune {

class IEnvironment {
public:
    virtual ~IEnvironment() = default;
    // The variable's value; empty when it is not set.
    virtual Text Get(const Text& name) = 0;
};

class NullEnvironment : public IEnvironment {
public:
    Text Get(const Text&) override { return {}; }
};

}  // namespace orlune
