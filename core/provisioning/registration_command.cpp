#include "core/provisioning/registration_command.h"

#include <exception>
#include <optional>

#include "core/player/Main.h"
#include "core/provisioning/flash_check.h"
#include "core/provisioning/pepper_flash.h"

namespace orlune {

namespace {

constexpr TextView kConfirmText = u"FlashOCX를등록하시겠습니까?";
constexpr TextView kDoneText = u"등록하였습니다.\r\n(웹브라우저가 실행중이면 다시하세요)";

struct RunningBrowser {
    TextView executable;
    TextView message;
};
// Looked for in this order; the first one running is the one reported.
constexpr RunningBrowser kBrowsers[] = {
    {u"iexplore.exe", u"Internet Explorer가 실행중입니다.\r\n닫고 다시하세요)"},
    {u"msedge.exe", u"Microsoft Edge가 실행중입니다.\r\n닫고 다시하세요)"},
    {u"chrome.exe", u"Google Chrome이 실행중입니다.\r\n닫고 다시하세요)"},
};

// Writes the control to path (when replace, or when no file is there) and registers it.
void InstallControl(Services& services, const Text& path, bool replace) {
    if (replace || !services.files.FileExists(path))
        services.files.WriteFile(path, services.resources.Find(Text(kFlashControlResource)));
    RunHiddenAndWait(services, Text(kRegistrationTool), RegistrationParameters(path));
}

}  // namespace

bool IsProcessRunning(IProcessList& processes, const Text& name) {
    const Text wanted = AsciiLower(name);
    for (const Text& executable : processes.ExecutableNames()) {
        const TextView exeName = TextView(executable).substr(0, executable.find(u'\0'));
        if (Contains(AsciiLower(exeName), wanted)) return true;
    }
    return false;
}

void TFormMain::bt_FlashOCXClick() {
    IMessageBox& messages = parts_.messages;
    if (messages.Show(MessageKind::Confirmation, MessageButtons::YesNo, Text(kConfirmText)) != MessageResult::Yes)
        return;

    try {
        const std::optional<Text> windows = services_.system.WindowsDirectory();

        try {
            InstallControl(services_,
                           ExtractFilePath(services_.commandLine.ModuleFileName()) + Text(kPrivateControlName), false);
        } catch (const std::exception&) {
            // Each installation ends silently at its first failure; the next one runs.
        }
        // Without the Windows directory there is no Flash folder to install into.
        if (windows) {
            const Text flashFolder = *windows + Text(kFlashFolder);
            try {
                services_.files.ForceDirectories(flashFolder);
                InstallControl(services_, flashFolder + u'\\' + Text(kPrivateControlName), false);
            } catch (const std::exception&) {
            }
            try {
                InstallControl(services_, *windows + Text(kSystemControlFile), true);
            } catch (const std::exception&) {
            }
        }
        for (const TextView suffix : {kChromePepperFlash, kEdgePepperFlash}) {
            try {
                DeployPepperFlash(services_, Text(suffix));
            } catch (const std::exception&) {
            }
        }

        for (const RunningBrowser& browser : kBrowsers) {
            if (IsProcessRunning(services_.processList, Text(browser.executable))) {
                messages.Show(MessageKind::Error, MessageButtons::Ok, Text(browser.message));
                return;
            }
        }
    } catch (const std::exception&) {
        // A process list that cannot be read, or a failing message box: the done message follows.
    }
    messages.Show(MessageKind::Confirmation, MessageButtons::Ok, Text(kDoneText));
}

}  // namespace orlune
