// Starting a program hidden and watching it end (ShellExecuteExW, GetExitCodeProcess, CloseHandle).
#pragma once

#include "core/platform/processes.h"

namespace orlune {

class WinProcesses final : public IProcesses {
public:
    // The shell shows no error box of its own when the start fails.
    HiddenStart ShellExecuteExHidden(WindowHandle owner, const Text& file, const Text& parameters) override;
    std::optional<std::uint32_t> GetExitCode(ProcessHandle process) override;
    void CloseHandle(ProcessHandle process) override;
};

}  // namespace orlune
