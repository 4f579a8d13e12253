/*
 * Tests the Windows system services: environment variables, facts about the installation, registry
 * reads and the host's IPv4 addresses. The registry tests use a key below HKEY_CURRENT_USER named
 * after the process id. The fixture fills it in SetUp and deletes its whole tree in TearDown. The
 * address test also checks that WinHostAddresses leaves the Windows Sockets start-up count as it
 * found it.
 */
#include <winsock2.h>
#include "frontends/win32/win_api.h"

#include <gtest/gtest.h>

#include <cctype>

#include "frontends/win32/environment_win.h"
#include "frontends/win32/host_addresses_win.h"
#include "core/platform/errors.h"
#include "frontends/win32/registry_win.h"
#include "frontends/win32/system_info_win.h"
#include "frontends/win32/wide.h"
#include "frontends/win32/tests/win_test_support.h"

namespace orlune {
namespace {

// Values range up to 32000 characters and include Hangul. An unset variable, an empty name and a
// name with an embedded zero must all read as "". The zero must not cut the name to APPDATA.
TEST(WinEnvironment, ReadsVariablesOfAnyLength) {
    WinEnvironment environment;
    const Text name = u"ORLUNE_TEST_VARIABLE";
    struct Case {
        Text value;
    } cases[] = {{u"C:\\users\\root\\AppData\\Roaming"}, {Text(32000, u'v')}, {u"지도"}};
    for (const auto& c : cases) {
        ASSERT_TRUE(SetEnvironmentVariableW(ToWide(name).c_str(), ToWide(c.value).c_str()));
        const Text value = environment.Get(name);
        EXPECT_EQ(value.size(), c.value.size());
        EXPECT_TRUE(value == c.value);
    }
    SetEnvironmentVariableW(ToWide(name).c_str(), nullptr);
    EXPECT_EQ(environment.Get(name), u"");
    EXPECT_EQ(environment.Get(u""), u"");
    EXPECT_EQ(environment.Get(u"APPDATA" + Text(1, u'\0') + u"X"), u"");
}

TEST(WinSystemInfo, ReportsTheInstallation) {
    WinSystemInfo system;
    const auto windows = system.WindowsDirectory();
    ASSERT_TRUE(windows);
    // The name is compared in lower case, so the test expects Windows in its usual place.
    EXPECT_EQ(AsciiLower(*windows), u"c:\\windows");
    const auto user = system.LoginUserName();
    ASSERT_TRUE(user);
    EXPECT_FALSE(user->empty());
    EXPECT_EQ(user->find(u'\0'), Text::npos);
    // Platform id 2 is VER_PLATFORM_WIN32_NT.
    EXPECT_EQ(system.PlatformId(), 2u);
    const char16_t separator = system.DecimalSeparator();
    EXPECT_TRUE(separator == u'.' || separator == u',') << static_cast<int>(separator);
}

class WinRegistryTest : public testing::Test {
protected:
    // The process id in the key name keeps test runs from sharing, or deleting, each other's key.
    const Text key = u"Software\\Orlune Test " + ToText(GetCurrentProcessId());
    void SetUp() override {
        HKEY handle = nullptr;
        ASSERT_EQ(RegCreateKeyExW(HKEY_CURRENT_USER, ToWide(key).c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr,
                                  &handle, nullptr),
                  ERROR_SUCCESS);
        // The size is (characters + 1) × 2 bytes, so the terminating zero is stored too; extra
        // adds bytes beyond it. For "first\0second" that is (12 + 1) × 2 = 26 bytes, the inner
        // zero included.
        const auto text = [&](const wchar_t* name, DWORD type, const std::wstring& value, DWORD extra = 0) {
            RegSetValueExW(handle, name, 0, type, reinterpret_cast<const BYTE*>(value.c_str()),
                           static_cast<DWORD>((value.size() + 1) * sizeof(wchar_t)) + extra);
        };
        text(L"RegisteredOwner", REG_SZ, L"김 지도");
        text(L"Expandable", REG_EXPAND_SZ, L"%APPDATA%\\x");
        text(L"Empty", REG_SZ, L"");
        text(L"Long", REG_SZ, std::wstring(5000, L'L'));
        text(L"TwoParts", REG_SZ, std::wstring(L"first\0second", 12));
        const DWORD number = 7;
        RegSetValueExW(handle, L"Number", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&number), sizeof(number));
        RegSetValueExW(handle, L"Binary", 0, REG_BINARY, reinterpret_cast<const BYTE*>("ab"), 2);
        RegCloseKey(handle);
    }
    void TearDown() override { RegDeleteTreeW(HKEY_CURRENT_USER, ToWide(key).c_str()); }
};

// The cases check five rules: a leading backslash on the path is accepted, REG_EXPAND_SZ comes
// back unexpanded, an empty value reads as "", TwoParts reads only up to its first zero, and a
// missing value or key gives nullopt.
TEST_F(WinRegistryTest, ReadsTextValues) {
    WinRegistry registry;
    struct Case {
        Text path;
        Text name;
        std::optional<Text> expected;
    } cases[] = {
        {u"\\" + key, u"RegisteredOwner", u"김 지도"},
        {key, u"RegisteredOwner", u"김 지도"},
        {key, u"Expandable", u"%APPDATA%\\x"},
        {key, u"Empty", u""},
        {key, u"Long", Text(5000, u'L')},
        {key, u"TwoParts", u"first"},
        {key, u"Missing", std::nullopt},
        {key + u"\\Missing", u"RegisteredOwner", std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(registry.ReadString(RegistryRoot::CurrentUser, c.path, c.name), c.expected) << wintest::U8(c.name);
}

TEST_F(WinRegistryTest, ValuesThatAreNotTextThrow) {
    WinRegistry registry;
    // DWORD and binary values must throw rather than be read as text.
    EXPECT_THROW(registry.ReadString(RegistryRoot::CurrentUser, key, u"Number"), Error);
    EXPECT_THROW(registry.ReadString(RegistryRoot::CurrentUser, key, u"Binary"), Error);
}

TEST(WinRegistry, ReadsTheRegisteredOwnerOfWindows) {
    WinRegistry registry;
    // The value exists in every installation (possibly empty).
    EXPECT_TRUE(registry.ReadString(RegistryRoot::LocalMachine, u"\\SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion",
                                    u"RegisteredOwner"));
}

bool IsDottedQuad(const std::string& text) {
    int parts = 0;
    std::size_t i = 0;
    while (i <= text.size()) {
        std::size_t digits = 0;
        int value = 0;
        while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i]))) {
            value = value * 10 + (text[i++] - '0');
            ++digits;
        }
        if (digits == 0 || digits > 3 || value > 255) return false;
        ++parts;
        // Reaching the end right after a group ends the loop; any other character must be a dot.
        if (i == text.size()) break;
        if (text[i++] != '.') return false;
    }
    return parts == 4;
}

TEST(WinHostAddresses, ListsDottedAddressesAndLeavesWindowsSocketsAsItWas) {
    WinHostAddresses host;
    // Not in use before: not in use after, so there is nothing left to clean up.
    const auto addresses = host.IPv4Addresses();
    if (addresses) {
        for (const auto& address : *addresses) EXPECT_TRUE(IsDottedQuad(address)) << address;
    }
    // Cleanup failing with WSANOTINITIALISED shows that IPv4Addresses left no start-up of its own
    // open.
    EXPECT_EQ(WSACleanup(), SOCKET_ERROR);
    EXPECT_EQ(WSAGetLastError(), WSANOTINITIALISED);

    // In use by someone else: still in use after, exactly once.
    WSADATA data{};
    ASSERT_EQ(WSAStartup(MAKEWORD(2, 2), &data), 0);
    // With one start-up held by the caller, the call still gives the same addresses. Afterwards
    // exactly one cleanup succeeds, so the count is back where it was.
    EXPECT_EQ(host.IPv4Addresses(), addresses);
    EXPECT_EQ(WSACleanup(), 0);
    EXPECT_EQ(WSACleanup(), SOCKET_ERROR);
}

}  // namespace
}  // namespace orlune
