// Decorators of real services that append what the program asked of them to a log: files written,
// folders created, programs started. The child modes hand the log to the test that started them.
#pragma once

#include <string>
#include <vector>

#include "core/platform/files.h"
#include "core/platform/processes.h"

namespace orlune::wintest {

// Passes every call on to the real file system, but logs only ForceDirectories as "mkdir <path>"
// and WriteFile as "write <path>", in UTF-8. The entry is logged before the real call, so a
// failing or throwing call still shows in the log.
class RecordingFileSystem final : public IFileSystem {
public:
    RecordingFileSystem(IFileSystem& real, std::vector<std::string>& log) : real_(real), log_(log) {}
    bool FileExists(const Text& path) override { return real_.FileExists(path); }
    bool DirectoryExists(const Text& path) override { return real_.DirectoryExists(path); }
    bool ForceDirectories(const Text& path) override {
        log_.push_back("mkdir " + ToUtf8(path));
        return real_.ForceDirectories(path);
    }
    void WriteFile(const Text& path, std::span<const std::byte> bytes) override {
        log_.push_back("write " + ToUtf8(path));
        real_.WriteFile(path, bytes);
    }
    std::optional<std::vector<DirEntry>> ListDirectory(const Text& folder) override {
        return real_.ListDirectory(folder);
    }
    std::optional<FolderId> GetFolderId(const Text& folder) override { return real_.GetFolderId(folder); }

private:
    // Both the real service and the log are held by reference, so both must outlive this
    // decorator.
    IFileSystem& real_;
    std::vector<std::string>& log_;
};

class RecordingProcesses final : public IProcesses {
public:
    RecordingProcesses(IProcesses& real, std::vector<std::string>& log) : real_(real), log_(log) {}
    HiddenStart ShellExecuteExHidden(WindowHandle owner, const Text& file, const Text& parameters) override {
        log_.push_back("start " + ToUtf8(file) + " " + ToUtf8(parameters));
        return real_.ShellExecuteExHidden(owner, file, parameters);
    }
    std::optional<std::uint32_t> GetExitCode(ProcessHandle process) override { return real_.GetExitCode(process); }
    void WaitForExitOrMessage(ProcessHandle process, std::uint32_t timeoutMs) override {
        real_.WaitForExitOrMessage(process, timeoutMs);
    }
    void CloseHandle(ProcessHandle process) override { real_.CloseHandle(process); }

private:
    IProcesses& real_;
    std::vector<std::string>& log_;
};

}  // namespace orlune::wintest
