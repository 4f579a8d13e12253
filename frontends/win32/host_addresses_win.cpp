#include "frontends/win32/host_addresses_win.h"

#include <winsock2.h>
#include "frontends/win32/win_api.h"

#include <cstring>

namespace orlune {
namespace {

// One balanced use of Windows Sockets: cleaned up only when the start succeeded, so a failed start
// never ends a use that another part of the process holds.
class WinsockUse {
public:
    WinsockUse() { started_ = WSAStartup(MAKEWORD(1, 1), &data_) == 0; }
    ~WinsockUse() {
        if (started_) WSACleanup();
    }
    WinsockUse(const WinsockUse&) = delete;
    WinsockUse& operator=(const WinsockUse&) = delete;
    bool started() const { return started_; }

private:
    WSADATA data_{};
    bool started_ = false;
};

}  // namespace

std::optional<std::vector<std::string>> WinHostAddresses::IPv4Addresses() {
    WinsockUse winsock;
    if (!winsock.started()) return std::nullopt;
    char name[64] = {};
    if (gethostname(name, sizeof(name)) != 0) return std::nullopt;
    name[sizeof(name) - 1] = '\0';
    const hostent* host = gethostbyname(name);
    if (host == nullptr || host->h_addrtype != AF_INET || host->h_length != 4 || host->h_addr_list == nullptr)
        return std::nullopt;
    std::vector<std::string> addresses;
    for (char** entry = host->h_addr_list; *entry != nullptr; ++entry) {
        in_addr address{};
        std::memcpy(&address, *entry, sizeof(address));
        const char* dotted = inet_ntoa(address);
        if (dotted != nullptr) addresses.emplace_back(dotted);
    }
    return addresses;
}

}  // namespace orlune
