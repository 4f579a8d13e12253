// The player window as a front end builds it: the real widgets behind the ports, created from the layout
// data of player/layout.h, and the events they raise, forwarded to the core through IPlayerWindowEvents.
#pragma once

#include <cstdint>
#include <memory>

#include "core/hosted/flash_control.h"
#include "core/hosted/web_browser.h"
#include "core/platform/forms.h"

namespace orlune {

// Modifier keys held with a key press.
struct ShiftState {
    bool shift = false;
    bool ctrl = false;
    bool alt = false;
};

// The window's event and message handlers. A front end calls each through Dispatch (app/event_dispatch.h),
// on the UI thread.
class IPlayerWindowEvents {
public:
    virtual ~IPlayerWindowEvents() = default;
    virtual void FormShow() = 0;
    virtual void FormActivate() = 0;
    virtual void bsBusinessSkinForm1Activate() = 0;
    virtual void FormClose() = 0;
    virtual void Btn_RunClick() = 0;
    virtual void Btn_OpenClick() = 0;
    virtual void bt_FlashOCXClick() = 0;
    // key: the virtual-key code; passed on unchanged.
    virtual void editURLKeyDown(std::uint16_t& key, ShiftState shift) = 0;
    virtual void WMDropFiles(IDropHandle& drop) = 0;
    virtual void ShockwaveFlash1FSCommand(const Text& command, const Text& args) = 0;
};

// The widgets of one player window; every reference lives as long as the view.
struct PlayerWindowParts {
    IPlayerWindow& window;
    ISkinTexts& skinTexts;
    ITimer& timerAppInitialize;
    ITimer& timerInitialize;
    IFocusable& panelMap;
    IEditBox& editURL;
    IFlashControl& flash;
    IWebBrowser& browser;
    IFileOpenDialog& openDialog;
    IMessageBox& messages;
};

class IPlayerWindowView {
public:
    virtual ~IPlayerWindowView() = default;
    virtual PlayerWindowParts Parts() = 0;
    // Events raised after this call go to events, which must outlive the view or unbind first (nullptr).
    virtual void Bind(IPlayerWindowEvents* events) = 0;
};

}  // namespace orlune
