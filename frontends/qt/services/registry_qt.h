// There is no registry on Linux. The two values the program reads from Windows' CurrentVersion key are
// answered from the system's own sources: the registered owner is the user's full name from the account
// database, the organisation the ORGANIZATION environment variable. Every other value is missing.
#pragma once

#include <functional>

#include "core/platform/registry.h"

namespace orlune::qt {

class QtRegistry final : public IRegistry {
public:
    QtRegistry();
    // For tests: the sources of the owner's full name and of the organisation (empty: none).
    QtRegistry(std::function<Text()> fullName, std::function<Text()> organisation);

    std::optional<Text> ReadString(RegistryRoot root, const Text& keyPath, const Text& valueName) override;

private:
    std::function<Text()> fullName_;
    std::function<Text()> organisation_;
};

}  // namespace orlune::qt
