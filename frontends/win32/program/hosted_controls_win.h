// The two hosted controls of the player window over the ActiveX container: the Flash Player control
// (ShockwaveFlash1) and the web-browser control (WebBrowser1). UI thread only; failures throw.
#pragma once

#include <functional>
#include <memory>

#include "core/hosted/flash_control.h"
#include "core/hosted/web_browser.h"
#include "frontends/win32/program/ole_container_win.h"

namespace orlune {

inline constexpr CLSID kFlashClsid = {0xD27CDB6E, 0xAE6D, 0x11CF, {0x96, 0xB8, 0x44, 0x45, 0x53, 0x54, 0x00, 0x00}};
inline constexpr IID kFlashEventsIid = {0xD27CDB6D, 0xAE6D, 0x11CF, {0x96, 0xB8, 0x44, 0x45, 0x53, 0x54, 0x00, 0x00}};
inline constexpr CLSID kWebBrowserClsid = {
    0x8856F961, 0x340A, 0x11D0, {0xA9, 0x6B, 0x00, 0xC0, 0x4F, 0xD7, 0x05, 0xA2}};

using FSCommandHandler = std::function<void(const Text& command, const Text& args)>;

// A hosted control whose window can be destroyed before the wrapper (with its parent window).
class HostedControlBase {
public:
    void Destroy() { host_.reset(); }
    // Fills the panel: the bounds in the panel's client coordinates.
    void SetBounds(const RECT& bounds);
    OleControlHost* Host() const { return host_.get(); }

protected:
    OleControlHost& Live() const;
    std::unique_ptr<OleControlHost> host_;
};

class WinFlashControl final : public IFlashControl, public HostedControlBase {
public:
    // Creates the control in panel over bounds with the stored properties and connects its FSCommand event.
    WinFlashControl(HWND panel, const RECT& bounds, FSCommandHandler onFSCommand);

    void LoadMovie(int layer, const Text& url) override;
    void PutBase(const Text& base) override;
    Text GetBase() override;
    Text CallFunction(const Text& request) override;
    void AlignClient() override;
    void BringToFront() override;
    void SendUIActivate() override;
    void SetFocus() override;
    bool Focused() const override;
    bool Visible() const override;

private:
    FSCommandHandler onFSCommand_;
    DISPID fsCommandId_ = DISPID_UNKNOWN;
};

class WinWebBrowser final : public IWebBrowser, public HostedControlBase {
public:
    WinWebBrowser(HWND panel, const RECT& bounds);
    void PutSilent(bool silent) override;
    void Navigate(const Text& address) override;
    void BringToFront() override;
};

}  // namespace orlune
