// The version resource of an executable file.
#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include "core/platform/text.h"

namespace orlune {

class IVersionInfo {
public:
    virtual ~IVersionInfo() = default;
    // The four numbers of the file's fixed file version (dwFileVersionMS hi, lo, LS hi, lo); nullopt
    // when the file has no version information or it cannot be read.
    virtual std::optional<std::array<std::uint16_t, 4>> FileVersion(const Text& path) = 0;
};

class NullVersionInfo : public IVersionInfo {
public:
    std::optional<std::array<std::uint16_t, 4>> FileVersion(const Text&) override { return std::nullopt; }
};

}  // namespace orlune
