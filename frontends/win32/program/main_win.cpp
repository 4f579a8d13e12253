// The Windows program, OrluneMapSystem.exe: the Windows services and windows handed to the core's entry.
#include "frontends/win32/win_api.h"
#include <ole2.h>

#include "core/app/OrluneMapSystem.h"
#include "core/provisioning/flash_check.h"
#include "frontends/win32/program/form_factory_win.h"
#include "frontends/win32/program/message_box_win.h"
#include "frontends/win32/win_services.h"

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
    using namespace orlune;
    // OLE for the hosted controls (in-place activation, drag and drop), on this, the UI thread.
    const bool ole = SUCCEEDED(OleInitialize(nullptr));
    int code = 0;
    {
        WinServices win;
        Services services = win.Build();
        WinFormFactory forms(win.app);
        // Failures before the player window exists (the start-up check) show the same skinned error box.
        WinMessageBox errors(nullptr, DefaultSkinTexts());
        win.app.SetExceptionBox(
            [&errors](const Text& message) { errors.Show(MessageKind::Error, MessageButtons::Ok, message); });
        code = RunOrluneMapSystem(services, forms, LoadSettings(win.environment),
                                  [&services] { EnsureFlashControl(services); });
    }
    if (ole) OleUninitialize();
    return code;
}
