// Reading string values of the system registry.
#pragma once

#include <optional>

#include "core/platform/text.h"

namespace orlune {

enum class RegistryRoot { LocalMachine, CurrentUser };

class IRegistry {
public:
    virtual ~IRegistry() = default;
    // The string value; nullopt when the key cannot be opened or the value does not exist. Throws Error
    // when the value exists but is not text.
    virtual std::optional<Text> ReadString(RegistryRoot root, const Text& keyPath, const Text& valueName) = 0;
};

class NullRegistry : public IRegistry {
public:
    std::optional<Text> ReadString(RegistryRoot, const Text&, const Text&) override { return std::nullopt; }
};

}  // namespace orlune
