// Raising the operating system's failures as orlune::OsError.
#pragma once

#include <cstdint>
#include <string>

namespace orlune {

// The system's own message for an error code (GetLastError or HRESULT), as UTF-8; empty when it has none.
std::string SystemMessage(std::uint32_t code);

// Throws OsError(code, what + ": " + the system's message).
[[noreturn]] void ThrowOsError(std::uint32_t code, const std::string& what);

// ThrowOsError with GetLastError().
[[noreturn]] void ThrowLastError(const std::string& what);

}  // namespace orlune
