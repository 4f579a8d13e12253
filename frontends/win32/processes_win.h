// Starting a program hidden and watching it end (ShellExecuteExW, GetExitCodeProcess,
// MsgWaitForMultipleObjectsEx, CloseHandle).
#pragma once

#include "core/platform/processes.h"

namespace orlune {

class WinProcesses final : public IProcesses {
public:
    // The shell shows no error box of its own when the start fails.
    HiddenStart ShellExecuteExHidden(WindowHandle owner, const Text& file, const Text& parameters) override;
    std::optional<std::uint32_t> GetExitCode(ProcessHandle process) override;
    // Wakes for any input of the thread's queue, also input that was already there before the call.
    void WaitForExitOrMessage(ProcessHandle process, std::uint32_t timeoutMs) override;
    void CloseHandle(ProcessHandle process) override;
};

}  // namespace orlune
