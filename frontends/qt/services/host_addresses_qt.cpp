/*
 * Collects the IPv4 addresses of interfaces that are both up and running, sorted into loopback and
 * other lists. The other list wins, loopback is the fallback, and no address at all gives nullopt.
 */
#include "frontends/qt/services/host_addresses_qt.h"

#include <QNetworkInterface>

namespace orlune::qt {

std::optional<std::vector<std::string>> QtHostAddresses::IPv4Addresses() {
    std::vector<std::string> external;
    std::vector<std::string> loopback;
    for (const QNetworkInterface& interface : QNetworkInterface::allInterfaces()) {
        const auto flags = interface.flags();
        // An interface that is up but not running, such as one without a link, is skipped.
        if (!flags.testFlag(QNetworkInterface::IsUp) || !flags.testFlag(QNetworkInterface::IsRunning)) continue;
        for (const QNetworkAddressEntry& entry : interface.addressEntries()) {
            const QHostAddress address = entry.ip();
            if (address.protocol() != QAbstractSocket::IPv4Protocol) continue;
            std::string text = address.toString().toStdString();
            (address.isLoopback() ? loopback : external).push_back(std::move(text));
        }
    }
    if (!external.empty()) return external;
    if (!loopback.empty()) return loopback;
    return std::nullopt;
}

}  // namespace orlune::qt
