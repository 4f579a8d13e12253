// Helpers of the Windows tests: real temporary folders, whole-file reads, child processes of the test
// program. Every helper throws std::runtime_error (via orlune::Error) on failure.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "core/platform/text.h"

namespace orlune::wintest {

// A new folder under the user's temporary folder, removed with everything in it on destruction.
// prefix may hold blanks.
class TempFolder {
public:
    explicit TempFolder(const Text& prefix = u"orlune test ");
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    // No trailing backslash.
    const Text& path() const { return path_; }
    Text operator/(const Text& name) const { return path_ + u"\\" + name; }

private:
    Text path_;
};

// Removes a file or a folder tree; attributes (read-only, hidden, system) do not stop it.
void RemoveTree(const Text& path);

std::vector<std::byte> ReadBytes(const Text& path);
void WriteBytes(const Text& path, const std::string& bytes);
std::string ReadText(const Text& path);
bool Exists(const Text& path);
std::uint32_t Attributes(const Text& path);
void SetAttributes(const Text& path, std::uint32_t attributes);
void Copy(const Text& from, const Text& to);

// The running test program and its folder (with a trailing backslash).
Text SelfPath();
Text SelfFolder();

// Runs program with the whole command line (program name included, as the child reads it), in folder
// (empty: the current one); waits up to timeoutMs and returns the exit code. Throws when it cannot start
// or does not end in time (it is then terminated).
std::uint32_t RunAndWait(const Text& program, const Text& commandLine, const Text& folder = {},
                         std::uint32_t timeoutMs = 60000);

// A started process that is terminated (if still running) on destruction.
class RunningProcess {
public:
    RunningProcess(const Text& program, const Text& commandLine);
    ~RunningProcess();
    RunningProcess(const RunningProcess&) = delete;
    RunningProcess& operator=(const RunningProcess&) = delete;

private:
    void* process_;
};

// A UTF-16 text as a std::string of UTF-8, for assertions that print readably.
inline std::string U8(TextView text) { return ToUtf8(text); }

}  // namespace orlune::wintest
