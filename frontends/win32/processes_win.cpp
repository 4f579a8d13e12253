/*
 * Thin wrappers over process handles: starting a file hidden through the shell, reading its exit
 * code, waiting for it or for thread input, and closing the handle. A zero ProcessHandle means no
 * process: GetExitCode gives nullopt, and waiting and closing do nothing.
 */
#include "frontends/win32/processes_win.h"

#include "frontends/win32/win_api.h"

#include "frontends/win32/wide.h"

namespace orlune {

HiddenStart WinProcesses::ShellExecuteExHidden(WindowHandle owner, const Text& file, const Text& parameters) {
    // Embedded zeros would cut the wide C strings short, so such text, and an empty file, gives a
    // default HiddenStart without calling the shell.
    if (file.empty() || !IsZeroFree(file) || !IsZeroFree(parameters)) return {};
    const std::wstring wideFile = ToWide(file), wideParameters = ToWide(parameters);
    SHELLEXECUTEINFOW info{};
    info.cbSize = sizeof(info);
    // NOCLOSEPROCESS makes the shell return the process handle in hProcess, which the holder must
    // later pass to CloseHandle. hProcess can still be null when the shell hands the file to a
    // process that is already running.
    info.fMask = SEE_MASK_NOCLOSEPROCESS | SEE_MASK_FLAG_NO_UI;
    info.hwnd = reinterpret_cast<HWND>(owner);
    info.lpFile = wideFile.c_str();
    info.lpParameters = wideParameters.c_str();
    info.nShow = SW_HIDE;
    if (!ShellExecuteExW(&info)) return {};
    return HiddenStart{true, reinterpret_cast<ProcessHandle>(info.hProcess)};
}

std::optional<std::uint32_t> WinProcesses::GetExitCode(ProcessHandle process) {
    if (process == 0) return std::nullopt;
    DWORD code = 0;
    // While the process still runs, the code read is STILL_ACTIVE (259), not an exit code.
    if (!GetExitCodeProcess(reinterpret_cast<HANDLE>(process), &code)) return std::nullopt;
    return code;
}

void WinProcesses::WaitForExitOrMessage(ProcessHandle process, std::uint32_t timeoutMs) {
    if (process == 0) return;
    HANDLE handle = reinterpret_cast<HANDLE>(process);
    // Returns at the timeout, when the process ends, or when input is queued. The result is
    // ignored, so the caller has to check the exit code itself.
    static_cast<void>(MsgWaitForMultipleObjectsEx(1, &handle, timeoutMs, QS_ALLINPUT, MWMO_INPUTAVAILABLE));
}

void WinProcesses::CloseHandle(ProcessHandle process) {
    if (process != 0) ::CloseHandle(reinterpret_cast<HANDLE>(process));
}

}  // namespace orlune
