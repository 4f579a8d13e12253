// Policy files (ParseCrossDomainPolicy) and the decisions over them. Asserts that a policy never grants a
// local-with-networking movie without a grant of "*", that a policy that grants nothing lets no movie in,
// and that a "none" meta-policy is never used.
#include <QByteArray>
#include <QUrl>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "frontends/qt/flash/movie_sandbox.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace orlune::qt;
    const QByteArray xml(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const std::optional<CrossDomainPolicy> policy = ParseCrossDomainPolicy(xml);
    if (!policy) return 0;
    static const MovieContext web = MovieContextFor(QUrl(QStringLiteral("http://www.maps.example:8080/m.swf")), {});
    static const MovieContext local{MovieSandbox::LocalWithNetwork, QUrl(QStringLiteral("file:///m.swf"))};
    bool grantsAll = false;
    for (const CrossDomainPolicy::Grant& grant : policy->access)
        grantsAll = grantsAll || grant.domain.trimmed() == u"*";
    for (const bool secure : {false, true}) {
        if (PolicyAllows(*policy, local, secure, {}) && !grantsAll) std::abort();
        const bool allowed = PolicyAllows(*policy, web, secure, {"X-Map-Layer", "SOAPAction"});
        if (allowed && policy->access.isEmpty()) std::abort();
    }
    if (policy->meta == CrossDomainPolicy::Meta::None && PolicyFileUsable(*policy, "text/x-cross-domain-policy", ""))
        std::abort();
    return 0;
}
