// Starting a program hidden and watching it end (ShellExecuteExW, GetExitCodeProcess,
// MsgWaitForMultipleObjects, CloseHandle).
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "core/platform/forms.h"
#include "core/platform/text.h"

namespace orlune {

using ProcessHandle = std::uintptr_t;  // 0: none
inline constexpr std::uint32_t kStillActive = 259;

struct HiddenStart {
    bool started = false;       // false: the program could not be started
    ProcessHandle process = 0;  // may be 0 even when started (no handle returned)
};

class IProcesses {
public:
    virtual ~IProcesses() = default;
    // Default verb, no working folder, SW_HIDE, the process handle requested (SEE_MASK_NOCLOSEPROCESS).
    virtual HiddenStart ShellExecuteExHidden(WindowHandle owner, const Text& file, const Text& parameters) = 0;
    // The exit code, kStillActive while it runs; nullopt when it cannot be read.
    virtual std::optional<std::uint32_t> GetExitCode(ProcessHandle process) = 0;
    // Sleeps until the process ends, a message arrives in the calling thread's queue, or timeoutMs pass,
    // whichever comes first; the caller then reads the exit code and serves its messages. Returns at once
    // for a handle that is not open or a process that has ended.
    virtual void WaitForExitOrMessage(ProcessHandle process, std::uint32_t timeoutMs) = 0;
    virtual void CloseHandle(ProcessHandle process) = 0;
};

class NullProcesses : public IProcesses {
public:
    HiddenStart ShellExecuteExHidden(WindowHandle, const Text&, const Text&) override { return {}; }
    std::optional<std::uint32_t> GetExitCode(ProcessHandle) override { return std::nullopt; }
    void WaitForExitOrMessage(ProcessHandle, std::uint32_t) override {}
    void CloseHandle(ProcessHandle) override {}
};

}  // namespace orlune
