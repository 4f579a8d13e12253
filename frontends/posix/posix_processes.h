// Starting programs on a POSIX system (posix_spawnp, never through a shell) and watching them end. The
// parameter text is split into arguments by the program's own tokenizer (SplitParameters: blanks separate,
// double quotes group); the program is found on PATH. There is no window to hide: the program gets
// /dev/null as its standard input and shares the caller's standard output and error.
//
// A handle is the child's process id. A handle closed while its program runs leaves the program running;
// it is reaped (no zombie is kept) by a later call once it has ended. Not thread-safe.
#pragma once

#include <sys/types.h>

#include <map>
#include <optional>
#include <vector>

#include "core/platform/processes.h"

namespace orlune {

class PosixProcesses : public IProcesses {
public:
    PosixProcesses() = default;
    PosixProcesses(const PosixProcesses&) = delete;
    PosixProcesses& operator=(const PosixProcesses&) = delete;
    ~PosixProcesses() override;

    // owner is not used.
    HiddenStart ShellExecuteExHidden(WindowHandle owner, const Text& file, const Text& parameters) override;
    // The exit status, or 128 + the signal number for a program ended by a signal.
    std::optional<std::uint32_t> GetExitCode(ProcessHandle process) override;
    // There is no message queue here: waits for the process's end (a pidfd) or the timeout.
    void WaitForExitOrMessage(ProcessHandle process, std::uint32_t timeoutMs) override;
    void CloseHandle(ProcessHandle process) override;

private:
    void ReapDetached();

    std::map<ProcessHandle, std::optional<std::uint32_t>> open_;  // handle -> exit code once ended
    std::vector<pid_t> detached_;
};

}  // namespace orlune
