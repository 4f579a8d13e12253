// Scripted doubles of the machine facts: system information, registry, host addresses, version information.
// Each records what it was asked. Single-threaded, like the ports they stand in for.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "core/platform/errors.h"
#include "core/platform/host_addresses.h"
#include "core/platform/registry.h"
#include "core/platform/system_info.h"
#include "core/platform/version_info.h"

namespace orlune::test {

class FakeSystemInfo : public ISystemInfo {
public:
    std::optional<Text> windowsDirectory = u"C:\\Windows";
    std::optional<Text> loginUserName = u"tester";
    char16_t decimalSeparator = u'.';
    std::uint32_t platformId = 2;
    int platformIdCalls = 0;

    std::optional<Text> WindowsDirectory() override { return windowsDirectory; }
    std::optional<Text> LoginUserName() override { return loginUserName; }
    char16_t DecimalSeparator() override { return decimalSeparator; }
    std::uint32_t PlatformId() override {
        ++platformIdCalls;
        return platformId;
    }
};

// Values by (root, key path, value name). A value set with SetNotText exists but holds no text: reading it
// throws Error, as the real port does.
class FakeRegistry : public IRegistry {
public:
    using Key = std::tuple<RegistryRoot, Text, Text>;
    struct Read {
        RegistryRoot root;
        Text keyPath;
        Text valueName;
    };

    void Set(RegistryRoot root, const Text& keyPath, const Text& valueName, const Text& value) {
        values_[Key{root, keyPath, valueName}] = value;
    }
    void SetNotText(RegistryRoot root, const Text& keyPath, const Text& valueName) {
        values_[Key{root, keyPath, valueName}] = std::nullopt;
    }

    std::optional<Text> ReadString(RegistryRoot root, const Text& keyPath, const Text& valueName) override {
        reads.push_back(Read{root, keyPath, valueName});
        const auto it = values_.find(Key{root, keyPath, valueName});
        if (it == values_.end()) return std::nullopt;
        if (!it->second) throw Error("registry value is not a string: " + ToUtf8(valueName));
        return it->second;
    }

    std::vector<Read> reads;

private:
    std::map<Key, std::optional<Text>> values_;  // nullopt: a value that is not text
};

class FakeHostAddresses : public IHostAddresses {
public:
    // nullopt: the host-name lookup yields no entry.
    std::optional<std::vector<std::string>> addresses = std::vector<std::string>{"127.0.0.1"};
    int calls = 0;

    std::optional<std::vector<std::string>> IPv4Addresses() override {
        ++calls;
        return addresses;
    }
};

class FakeVersionInfo : public IVersionInfo {
public:
    // nullopt: the file has no version information.
    std::optional<std::array<std::uint16_t, 4>> version = std::array<std::uint16_t, 4>{1, 0, 0, 0};
    std::vector<Text> queriedPaths;

    std::optional<std::array<std::uint16_t, 4>> FileVersion(const Text& path) override {
        queriedPaths.push_back(path);
        return version;
    }
};

}  // namespace orlune::test
