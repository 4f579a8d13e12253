// RCDATA resources of a loaded module (by default the executable's image).
#pragma once

#include "core/platform/resources.h"

namespace orlune {

class WinResources final : public IResources {
public:
    // module: an HMODULE that stays loaded as long as this object and the spans it returns; null is the
    // executable.
    explicit WinResources(void* module = nullptr) : module_(module) {}
    std::span<const std::byte> Find(const Text& name) override;

private:
    void* module_;
};

}  // namespace orlune
