// Embedded RCDATA resources of the program image.
#pragma once

#include <cstddef>
#include <span>

#include "core/platform/errors.h"
#include "core/platform/text.h"

namespace orlune {

class IResources {
public:
    virtual ~IResources() = default;
    // The resource's bytes, matched by name without regard to ASCII case. The memory belongs to the
    // program image and lives as long as the process. Throws Error when there is no such resource.
    virtual std::span<const std::byte> Find(const Text& name) = 0;
};

class NullResources : public IResources {
public:
    std::span<const std::byte> Find(const Text&) override { throw Error("no such resource"); }
};

}  // namespace orlune
