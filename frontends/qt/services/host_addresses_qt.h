// The host's IPv4 addresses from its network interfaces: those of interfaces that are up and not
// loopback, in the system's interface order; the loopback addresses only when there is no other.
#pragma once

#include "core/platform/host_addresses.h"

namespace orlune::qt {

class QtHostAddresses final : public IHostAddresses {
public:
    std::optional<std::vector<std::string>> IPv4Addresses() override;
};

}  // namespace orlune::qt
