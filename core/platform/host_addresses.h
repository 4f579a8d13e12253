// The host's own IPv4 addresses.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/platform/text.h"

namespace orlune {

class IHostAddresses {
public:
    virtual ~IHostAddresses() = default;
    // The host name's IPv4 addresses in dotted-decimal form, in the lookup's order; nullopt when the
    // lookup yields no entry.
    virtual std::optional<std::vector<std::string>> IPv4Addresses() = 0;
};

class NullHostAddresses : public IHostAddresses {
public:
    std::optional<std::vector<std::string>> IPv4Addresses() override { return std::nullopt; }
};

}  // namespace orlune
