// The host's IPv4 addresses through Windows Sockets 1.1 (gethostname, gethostbyname).
#pragma once

#include "core/platform/host_addresses.h"

namespace orlune {

class WinHostAddresses final : public IHostAddresses {
public:
    // Each call starts Windows Sockets and ends its use again (WSACleanup) on every path. nullopt also
    // when Windows Sockets does not start or the host name cannot be read.
    std::optional<std::vector<std::string>> IPv4Addresses() override;
};

}  // namespace orlune
