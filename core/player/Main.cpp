// TFormMain: construction, the window's own event handlers and the drop target.
#include "core/player/Main.h"

#include "core/platform/event_dispatch.h"
#include "core/player/layout.h"
#include "core/splash/USplash.h"

namespace orlune {

// Only the destructor clears this, and only while it still points at that window.
TFormMain* FormMain = nullptr;

namespace {
constexpr std::uint16_t kVkReturn = 13;
constexpr std::uint32_t kTimerAppInitializeInterval = 500;
constexpr std::uint32_t kTimerInitializeInterval = 1000;
}  // namespace

// Each timer's handler is installed while the timer is disabled, and both run through Dispatch.
// FormCreate runs last because it enables the start-up timer, whose handler must already be set.
TFormMain::TFormMain(std::unique_ptr<IPlayerWindowView> view, Services& services, Settings settings)
    : view_(std::move(view)), parts_(view_->Parts()), services_(services), settings_(std::move(settings)) {
    parts_.timerAppInitialize.SetEnabled(false);
    parts_.timerAppInitialize.SetInterval(kTimerAppInitializeInterval);
    parts_.timerAppInitialize.SetOnTimer([this] { Dispatch(services_.app, [this] { TimerAppInitializeTimer(); }); });
    parts_.timerInitialize.SetEnabled(false);
    parts_.timerInitialize.SetInterval(kTimerInitializeInterval);
    parts_.timerInitialize.SetOnTimer([this] { Dispatch(services_.app, [this] { TimerInitializeTimer(); }); });
    view_->Bind(this);
    FormCreate();
}

// Timers are stopped, their handlers cleared and the view unbound first, so no tick or event
// reaches a window being destroyed.
TFormMain::~TFormMain() {
    parts_.timerAppInitialize.SetEnabled(false);
    parts_.timerInitialize.SetEnabled(false);
    parts_.timerAppInitialize.SetOnTimer(nullptr);
    parts_.timerInitialize.SetOnTimer(nullptr);
    view_->Bind(nullptr);
    if (FormMain == this) FormMain = nullptr;
}

void TFormMain::FormCreate() {
    try {
        for (const auto& [role, text] : PlayerSkinTexts()) parts_.skinTexts.Set(role, text);
        parts_.timerAppInitialize.SetEnabled(true);
        parts_.window.DragAcceptFiles(true);
        parts_.browser.PutSilent(true);
    } catch (...) {
        // Creation goes on without the rest of these steps.
    }
}

void TFormMain::FormShow() { parts_.browser.Navigate(u"about:blank"); }

// When the Flash control already has focus, nothing changes. Otherwise the window takes focus
// first, and then the Flash control.
void TFormMain::FormActivate() {
    if (parts_.flash.Focused()) return;
    parts_.window.SetFocus();
    FocusFlashControl();
}

void TFormMain::bsBusinessSkinForm1Activate() { FormActivate(); }

void TFormMain::FormClose() {
    if (FrmSplash != nullptr) FrmSplash->Close();
}

void TFormMain::Btn_RunClick() { OpenSWF(parts_.editURL.GetText()); }

// 13 is the Return key; key is read but not changed.
void TFormMain::editURLKeyDown(std::uint16_t& key, ShiftState) {
    if (key == kVkReturn) OpenSWF(parts_.editURL.GetText());
}

void TFormMain::Btn_OpenClick() {
    auto& dialog = parts_.openDialog;
    // The file name and filters are reset on every use, so an earlier choice does not carry over.
    dialog.SetFileName(u"");
    dialog.ClearFilters();
    dialog.AddFilter(u"SWF file", u"*.swf");
    if (!dialog.Execute()) return;
    const Text path = dialog.FileName();
    parts_.editURL.SetText(path);
    OpenSWF(path);
}

void TFormMain::WMDropFiles(IDropHandle& drop) {
    try {
        parts_.window.InheritedDropFiles(drop);
        const std::uint32_t count = drop.FileCount();
        for (std::uint32_t i = 0; i < count; ++i) {
            const std::uint32_t length = drop.PathLength(i);
            // The buffer is one unit longer than the path to leave room for the terminating zero.
            const Text path = drop.QueryPath(i, length + 1);
            // Dropped files are opened in order until the first one that is not ".swf" (in any
            // case). For a.swf, b.txt, c.swf only a.swf opens. When several are opened, the last
            // one stays loaded.
            if (AsciiLower(ExtractFileExt(path)) != u".swf") break;
            parts_.editURL.SetText(path);
            OpenSWF(path);
        }
    } catch (...) {
        // The drop is finished on both paths; on failure the exception is thrown again after
        // finishing.
        drop.Finish();
        throw;
    }
    drop.Finish();
}

}  // namespace orlune
