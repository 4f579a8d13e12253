/*
 * Emulates two Windows registry string values. ReadString answers only for the LocalMachine root,
 * only for the two CurrentVersion key paths (compared without ASCII case), and only for
 * RegisteredOwner and RegisteredOrganization. Their values come from injected sources, by default
 * the effective user's GECOS full name and the ORGANIZATION variable. An empty source result
 * counts as a missing value.
 */
#include "frontends/qt/services/registry_qt.h"

#include <pwd.h>
#include <unistd.h>

#include <QString>

#include "frontends/qt/text_qt.h"

namespace orlune::qt {
namespace {

// The full name is the first comma-separated field of the account's comment (GECOS) field.
Text AccountFullName() {
    const passwd* entry = ::getpwuid(::geteuid());
    if (entry == nullptr || entry->pw_gecos == nullptr) return {};
    // A comment field of " Full Name ,Room 4,," yields "Full Name": the first comma-separated
    // section, trimmed.
    return ToText(QString::fromLocal8Bit(entry->pw_gecos).section(QLatin1Char(','), 0, 0).trimmed());
}

Text EnvironmentOrganisation() { return ToText(qEnvironmentVariable("ORGANIZATION").trimmed()); }

bool IsCurrentVersionKey(const Text& keyPath) {
    const Text key = AsciiLower(keyPath);
    return key == u"\\software\\microsoft\\windows nt\\currentversion" ||
           key == u"\\software\\microsoft\\windows\\currentversion";
}

}  // namespace

QtRegistry::QtRegistry() : QtRegistry(AccountFullName, EnvironmentOrganisation) {}

QtRegistry::QtRegistry(std::function<Text()> fullName, std::function<Text()> organisation)
    : fullName_(std::move(fullName)), organisation_(std::move(organisation)) {}

std::optional<Text> QtRegistry::ReadString(RegistryRoot root, const Text& keyPath, const Text& valueName) {
    if (root != RegistryRoot::LocalMachine || !IsCurrentVersionKey(keyPath)) return std::nullopt;
    const Text name = AsciiLower(valueName);
    Text value;
    if (name == u"registeredowner")
        value = fullName_();
    else if (name == u"registeredorganization")
        value = organisation_();
    else
        return std::nullopt;
    if (value.empty()) return std::nullopt;
    return value;
}

}  // namespace orlune::qt
