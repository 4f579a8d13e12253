/*
 * Reads one text value from the registry. The path is checked and a leading backslash is dropped,
 * then the key is opened into a handle that closes itself. The value's size is queried, and the
 * value is read into a buffer one unit larger, retrying if it grew in between. A missing key or
 * value gives nullopt; other failures throw.
 */
#include "frontends/win32/registry_win.h"

#include "frontends/win32/win_api.h"

#include <vector>

#include "frontends/win32/wide.h"
#include "frontends/win32/win_error.h"

namespace orlune {
namespace {

// Owns an open key and closes it when it goes out of scope, so every return and throw releases it.
// out() lets RegOpenKeyExW write the key into it.
class KeyHandle {
public:
    KeyHandle() = default;
    ~KeyHandle() {
        if (key_ != nullptr) RegCloseKey(key_);
    }
    KeyHandle(const KeyHandle&) = delete;
    KeyHandle& operator=(const KeyHandle&) = delete;
    HKEY* out() { return &key_; }
    HKEY get() const { return key_; }

private:
    HKEY key_ = nullptr;
};

HKEY RootKey(RegistryRoot root) { return root == RegistryRoot::LocalMachine ? HKEY_LOCAL_MACHINE : HKEY_CURRENT_USER; }

}  // namespace

std::optional<Text> WinRegistry::ReadString(RegistryRoot root, const Text& keyPath, const Text& valueName) {
    // A text containing a zero would be cut short by the wide conversion, so it is treated as
    // absent.
    if (!IsZeroFree(keyPath) || !IsZeroFree(valueName)) return std::nullopt;
    // Only the first backslash is dropped: \Software\X opens Software\X.
    const TextView relative = !keyPath.empty() && keyPath.front() == u'\\' ? TextView(keyPath).substr(1) : keyPath;
    KeyHandle key;
    if (RegOpenKeyExW(RootKey(root), ToWide(relative).c_str(), 0, KEY_ALL_ACCESS, key.out()) != ERROR_SUCCESS)
        return std::nullopt;
    const std::wstring name = ToWide(valueName);
    DWORD type = 0;
    DWORD size = 0;
    // This first query passes no buffer; it only learns the type and the size in bytes.
    LSTATUS status = RegQueryValueExW(key.get(), name.c_str(), nullptr, &type, nullptr, &size);
    if (status == ERROR_FILE_NOT_FOUND) return std::nullopt;
    if (status != ERROR_SUCCESS)
        ThrowOsError(static_cast<std::uint32_t>(status), "cannot read registry value " + ToUtf8(valueName));
    if (type != REG_SZ && type != REG_EXPAND_SZ) throw Error("registry value " + ToUtf8(valueName) + " is not text");
    // The value may grow between the size query and the read.
    for (int attempt = 0; attempt < 4; ++attempt) {
        // One extra unit leaves room for a terminator the stored value may lack. For example, 10
        // bytes give 6 units and a read length of 12 bytes.
        std::vector<wchar_t> buffer(size / sizeof(wchar_t) + 1);
        DWORD read = static_cast<DWORD>(buffer.size() * sizeof(wchar_t));
        status =
            RegQueryValueExW(key.get(), name.c_str(), nullptr, &type, reinterpret_cast<BYTE*>(buffer.data()), &read);
        if (status == ERROR_MORE_DATA) {
            // On ERROR_MORE_DATA, read holds the size now needed, and the next attempt allocates
            // that much.
            size = read;
            continue;
        }
        if (status == ERROR_FILE_NOT_FOUND) return std::nullopt;
        if (status != ERROR_SUCCESS)
            ThrowOsError(static_cast<std::uint32_t>(status), "cannot read registry value " + ToUtf8(valueName));
        if (type != REG_SZ && type != REG_EXPAND_SZ)
            throw Error("registry value " + ToUtf8(valueName) + " is not text");
        // The read length is converted to units, and the text ends at the first zero within it.
        return FromWideBounded(buffer.data(), read / sizeof(wchar_t));
    }
    // If the value grew on all four attempts, the read fails with ERROR_MORE_DATA.
    ThrowOsError(ERROR_MORE_DATA, "cannot read registry value " + ToUtf8(valueName));
}

}  // namespace orlune
