/*
 * Each spawned child's pid is its handle in open_, whose value stays empty until a non-blocking
 * waitpid in GetExitCode reaps the child and caches its code there. CloseHandle and the destructor
 * move pids of children still running into detached_. ReapDetached runs on every start, close and
 * destruction, and drops each detached pid that waitpid no longer reports as running.
 * WaitForExitOrMessage only sleeps or polls; the status is read by a later GetExitCode.
 */
#include "frontends/posix/posix_processes.h"

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>

#include <algorithm>
#include <string>

#include "core/player/Main.h"

extern char** environ;

namespace orlune {

namespace {

// Closes the spawn file actions on every way out.
class FileActions {
public:
    FileActions() { ::posix_spawn_file_actions_init(&actions_); }
    FileActions(const FileActions&) = delete;
    FileActions& operator=(const FileActions&) = delete;
    ~FileActions() { ::posix_spawn_file_actions_destroy(&actions_); }
    posix_spawn_file_actions_t* get() { return &actions_; }

private:
    posix_spawn_file_actions_t actions_{};
};

// A normal exit gives its status and a signal gives 128 plus its number, so SIGKILL (9) gives 137;
// any other status gives 1.
std::uint32_t ExitCodeOf(int status) {
    if (WIFEXITED(status)) return static_cast<std::uint32_t>(WEXITSTATUS(status));
    if (WIFSIGNALED(status)) return 128u + static_cast<std::uint32_t>(WTERMSIG(status));
    return 1;
}

}  // namespace

PosixProcesses::~PosixProcesses() {
    for (const auto& [handle, exitCode] : open_)
        if (!exitCode) detached_.push_back(static_cast<pid_t>(handle));
    ReapDetached();
}

HiddenStart PosixProcesses::ShellExecuteExHidden(WindowHandle, const Text& file, const Text& parameters) {
    ReapDetached();
    // An empty name fails at once, and so does a name with an embedded NUL, which would be cut
    // short as the C string argv[0].
    if (file.empty() || file.find(u'\0') != Text::npos) return {};
    std::vector<std::string> arguments{ToUtf8(file)};
    for (const Text& argument : SplitParameters(parameters)) arguments.push_back(ToUtf8(argument));
    std::vector<char*> argv;
    // argv points into the strings held by arguments, so arguments must stay alive and unchanged
    // until posix_spawnp returns.
    for (auto& argument : arguments) argv.push_back(argument.data());
    argv.push_back(nullptr);

    FileActions actions;
    ::posix_spawn_file_actions_addopen(actions.get(), 0, "/dev/null", O_RDONLY, 0);
    pid_t pid = 0;
    if (::posix_spawnp(&pid, argv[0], actions.get(), nullptr, argv.data(), environ) != 0) return {};
    const auto handle = static_cast<ProcessHandle>(pid);
    open_[handle] = std::nullopt;
    return {true, handle};
}

std::optional<std::uint32_t> PosixProcesses::GetExitCode(ProcessHandle process) {
    const auto it = open_.find(process);
    if (it == open_.end()) return std::nullopt;
    if (it->second) return it->second;
    int status = 0;
    const pid_t reaped = ::waitpid(static_cast<pid_t>(process), &status, WNOHANG);
    // While the child runs, waitpid returns 0 and open_ keeps no code; an error, such as a pid
    // already reaped elsewhere, gives nullopt.
    if (reaped == 0) return kStillActive;
    if (reaped < 0) return std::nullopt;
    it->second = ExitCodeOf(status);
    return it->second;
}

void PosixProcesses::WaitForExitOrMessage(ProcessHandle process, std::uint32_t timeoutMs) {
    const auto it = open_.find(process);
    if (it == open_.end() || it->second) return;
    const int pidfd = static_cast<int>(::syscall(SYS_pidfd_open, static_cast<pid_t>(process), 0));
    if (pidfd < 0) {
        // A kernel without pidfds: a short sleep instead.
        ::usleep(std::min<std::uint32_t>(timeoutMs, 10) * 1000);
        return;
    }
    pollfd entry{pidfd, POLLIN, 0};
    // poll is restarted only when a signal interrupts it, and the timeout is capped because poll
    // takes an int.
    while (::poll(&entry, 1, static_cast<int>(std::min<std::uint32_t>(timeoutMs, INT32_MAX))) < 0 && errno == EINTR) {
    }
    ::close(pidfd);
}

void PosixProcesses::CloseHandle(ProcessHandle process) {
    const auto it = open_.find(process);
    if (it == open_.end()) return;
    if (!it->second) detached_.push_back(static_cast<pid_t>(process));
    open_.erase(it);
    ReapDetached();
}

void PosixProcesses::ReapDetached() {
    std::erase_if(detached_, [](pid_t pid) {
        int status = 0;
        return ::waitpid(pid, &status, WNOHANG) != 0;  // ended (reaped) or no longer our child
    });
}

}  // namespace orlune
