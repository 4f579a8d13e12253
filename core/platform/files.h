// Files and folders. Paths are the platform's own (backslashes on Windows, slashes elsewhere); the core
// joins them with the separators the behaviour prescribes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "core/platform/errors.h"
#include "core/platform/text.h"

namespace orlune {

inline constexpr std::uint32_t kAttrHidden = 0x02;
inline constexpr std::uint32_t kAttrSystem = 0x04;
inline constexpr std::uint32_t kAttrDirectory = 0x10;
inline constexpr std::uint32_t kAttrReparsePoint = 0x400;

struct DirEntry {
    Text name;
    std::uint32_t attributes = 0;  // kAttr* bits
};

// Identity of a folder on its volume (device and inode, or volume serial and file index).
struct FolderId {
    std::uint64_t volume = 0;
    std::uint64_t index = 0;
    friend bool operator==(const FolderId&, const FolderId&) = default;
};

class IFileSystem {
public:
    virtual ~IFileSystem() = default;
    // True for a file or a link to a file; false for a folder or a missing path.
    virtual bool FileExists(const Text& path) = 0;
    // True for a folder or a link to a folder.
    virtual bool DirectoryExists(const Text& path) = 0;
    // Creates the folder and every missing parent; false when it could not.
    virtual bool ForceDirectories(const Text& path) = 0;
    // Writes bytes to path, created or replaced whole. Atomic: the bytes go to a file beside it first
    // and replace the old file in one step, so a failure leaves the old file intact. Throws on failure.
    virtual void WriteFile(const Text& path, std::span<const std::byte> bytes) = 0;
    // Every entry of the folder, hidden and system ones included, "." and ".." included where the
    // platform lists them; nullopt when the folder cannot be listed. The listing is closed on return.
    virtual std::optional<std::vector<DirEntry>> ListDirectory(const Text& folder) = 0;
    // The folder's identity after following links; nullopt when it cannot be read.
    virtual std::optional<FolderId> GetFolderId(const Text& folder) = 0;
};

class NullFileSystem : public IFileSystem {
public:
    bool FileExists(const Text&) override { return false; }
    bool DirectoryExists(const Text&) override { return false; }
    bool ForceDirectories(const Text&) override { return false; }
    void WriteFile(const Text&, std::span<const std::byte>) override { throw Error("no file system"); }
    std::optional<std::vector<DirEntry>> ListDirectory(const Text&) override { return std::nullopt; }
    std::optional<FolderId> GetFolderId(const Text&) override { return std::nullopt; }
};

}  // namespace orlune
