#include "core/provisioning/flash_check.h"

#include <exception>

namespace orlune {

namespace {

// The longest sleep between two looks at the registration tool and the message queue.
constexpr std::uint32_t kWaitSliceMs = 250;

// Closes a started process's handle when the wait is left, whichever way.
class ProcessHandleCloser {
public:
    ProcessHandleCloser(IProcesses& processes, ProcessHandle process) : processes_(processes), process_(process) {}
    ProcessHandleCloser(const ProcessHandleCloser&) = delete;
    ProcessHandleCloser& operator=(const ProcessHandleCloser&) = delete;
    ~ProcessHandleCloser() {
        if (process_ != 0) processes_.CloseHandle(process_);
    }

private:
    IProcesses& processes_;
    ProcessHandle process_;
};

}  // namespace

Text RegistrationParameters(const Text& controlPath) { return u"/s \"" + controlPath + u"\""; }

bool RunHiddenAndWait(Services& services, const Text& program, const Text& params) {
    const HiddenStart start = services.processes.ShellExecuteExHidden(services.app.Handle(), program, params);
    if (!start.started) return false;
    ProcessHandleCloser closer(services.processes, start.process);
    for (;;) {
        services.app.ProcessMessages();
        if (start.process == 0) break;
        const auto exitCode = services.processes.GetExitCode(start.process);
        if (!exitCode || *exitCode != kStillActive || services.app.Terminated()) break;
        // Sleeps until the program ends or a message comes; the timeout is only a safety net.
        services.processes.WaitForExitOrMessage(start.process, kWaitSliceMs);
    }
    return true;
}

void EnsureFlashControl(Services& services) {
    try {
        services.flashProbe.CreateAndRelease();
        return;
    } catch (const std::exception&) {
        // Not registered (or not creatable): a copy is registered below.
    }

    Text control;
    try {
        if (const auto windows = services.system.WindowsDirectory()) {
            const Text systemCopy = *windows + Text(kSystemControlFile);
            if (services.files.FileExists(systemCopy)) control = systemCopy;
        }
    } catch (const std::exception&) {
        // No usable system copy: the private one serves.
    }
    if (control.empty()) {
        control = ExtractFilePath(services.commandLine.ModuleFileName()) + Text(kPrivateControlName);
        if (!services.files.FileExists(control))
            services.files.WriteFile(control, services.resources.Find(Text(kFlashControlResource)));
    }

    try {
        RunHiddenAndWait(services, Text(kRegistrationTool), RegistrationParameters(control));
    } catch (const std::exception&) {
        // Not reported: a control that is still unusable shows when the player window creates its own.
    }
}

}  // namespace orlune
