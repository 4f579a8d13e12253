// Files and folders on Windows. Paths are Windows paths; a path holding a zero character names nothing
// (queries answer false or nullopt, writes throw). Stateless; safe on any thread.
#pragma once

#include "core/platform/files.h"

namespace orlune {

class WinFileSystem final : public IFileSystem {
public:
    bool FileExists(const Text& path) override;
    bool DirectoryExists(const Text& path) override;
    // SHCreateDirectoryExW on the full path; true when the folder exists afterwards.
    bool ForceDirectories(const Text& path) override;
    // Writes a temporary file beside path, flushes it and moves it over path (MoveFileExW, replacing and
    // writing through). On failure the temporary file is removed and OsError is thrown.
    void WriteFile(const Text& path, std::span<const std::byte> bytes) override;
    std::optional<std::vector<DirEntry>> ListDirectory(const Text& folder) override;
    std::optional<FolderId> GetFolderId(const Text& folder) override;
};

}  // namespace orlune
