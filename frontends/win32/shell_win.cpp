/*
 * Starts a program through ShellExecuteW and returns whether the shell accepted the request,
 * rather than throwing.
 */
#include "frontends/win32/shell_win.h"

#include "frontends/win32/win_api.h"

#include "frontends/win32/wide.h"

namespace orlune {
namespace {

// Empty texts become null pointers, which ShellExecuteW takes as the default verb and as no
// parameters or directory.
const wchar_t* OrNull(const std::wstring& text) { return text.empty() ? nullptr : text.c_str(); }

}  // namespace

bool WinShell::ShellExecute(WindowHandle owner, const Text& verb, const Text& file, const Text& parameters,
                            const Text& directory, int showCommand) {
    // A text with a zero cannot pass through the wide strings intact, so the call fails at once.
    if (!IsZeroFree(verb) || !IsZeroFree(file) || !IsZeroFree(parameters) || !IsZeroFree(directory)) return false;
    const std::wstring wideVerb = ToWide(verb), wideFile = ToWide(file), wideParameters = ToWide(parameters),
                       wideDirectory = ToWide(directory);
    HINSTANCE result = ShellExecuteW(reinterpret_cast<HWND>(owner), OrNull(wideVerb), wideFile.c_str(),
                                     OrNull(wideParameters), OrNull(wideDirectory), showCommand);
    // Values above 32 mean success.
    return reinterpret_cast<INT_PTR>(result) > 32;
}

}  // namespace orlune
