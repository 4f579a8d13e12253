/*
 * Wraps two ActiveX controls, each in its own OleControlHost: the Flash control, whose FSCommand
 * event is forwarded to a handler as two texts, and the web browser. Each operation names an
 * automation member and calls it through the host. After Destroy drops the host, operations that
 * go through Live throw. SetBounds, Focused and Visible instead do nothing or report false.
 */
#include "frontends/win32/program/hosted_controls_win.h"

#include "core/hosted/flash_properties.h"
#include "frontends/win32/wide.h"

namespace orlune {
namespace {

// An event argument as text (by value or by reference).
Text ArgumentText(const VARIANT& argument) {
    // The conversion goes into a separate OwnedVariant, so the event's own argument stays
    // untouched. An argument that cannot become a string gives empty text.
    OwnedVariant text;
    if (FAILED(VariantChangeType(&text.value, const_cast<VARIANT*>(&argument), 0, VT_BSTR)) || text.value.vt != VT_BSTR)
        return {};
    // SysStringLen gives the full length, so embedded zeros are kept, where a wide C string would
    // stop at the first one.
    return FromWide(text.value.bstrVal, SysStringLen(text.value.bstrVal));
}

}  // namespace

OleControlHost& HostedControlBase::Live() const {
    if (!host_) throw Error("the control is gone");
    return *host_;
}

void HostedControlBase::SetBounds(const RECT& bounds) {
    if (host_) host_->SetBounds(bounds);
}

WinFlashControl::WinFlashControl(HWND panel, const RECT& bounds, FSCommandHandler onFSCommand)
    : onFSCommand_(std::move(onFSCommand)) {
    // The stream holds the control's stored properties, which the host loads before it activates
    // the control.
    const std::vector<std::uint8_t> stream = FlashPersistStream();
    host_ = std::make_unique<OleControlHost>(panel, kFlashClsid, stream, bounds);
    // The event id is looked up before Advise, so the handler can compare ids from the very first
    // event.
    fsCommandId_ = host_->EventMemberId(kFlashEventsIid, L"FSCommand");
    host_->Advise(kFlashEventsIid, [this](DISPID id, const DISPPARAMS& params) {
        // FSCommand(command, args): the arguments come last to first.
        if (id != fsCommandId_ || params.cArgs != 2 || !onFSCommand_) return;
        // For example, FSCommand("quit", "") arrives as rgvarg[0] = "" and rgvarg[1] = "quit", and
        // the handler receives ("quit", "").
        onFSCommand_(ArgumentText(params.rgvarg[1]), ArgumentText(params.rgvarg[0]));
    });
}

void WinFlashControl::LoadMovie(int layer, const Text& url) {
    // The control's return value, if any, is dropped.
    Live().CallMethod(L"LoadMovie", {DispArg::Int(layer), DispArg::String(url)});
}

void WinFlashControl::PutBase(const Text& base) { Live().PutProperty(L"Base", DispArg::String(base)); }

Text WinFlashControl::GetBase() { return Live().GetTextProperty(L"Base"); }

// Only a string result comes back; any other result type gives empty text.
Text WinFlashControl::CallFunction(const Text& request) {
    return Live().CallMethod(L"CallFunction", {DispArg::String(request)});
}

void WinFlashControl::AlignClient() {
    OleControlHost& host = Live();
    RECT client{};
    // The panel's client rectangle, so the control fills it entirely: a 640×480 panel gives the
    // bounds {0, 0, 640, 480}.
    GetClientRect(host.Parent(), &client);
    host.SetBounds(client);
}

void WinFlashControl::BringToFront() { Live().BringToFront(); }

void WinFlashControl::SendUIActivate() { Live().UIActivate(); }

void WinFlashControl::SetFocus() { Live().Focus(); }

// Unlike the operations, these two queries answer false after Destroy instead of throwing.
bool WinFlashControl::Focused() const { return host_ && host_->HasFocus(); }

bool WinFlashControl::Visible() const { return host_ && host_->Visible(); }

WinWebBrowser::WinWebBrowser(HWND panel, const RECT& bounds) {
    const std::vector<std::uint8_t> stream = BrowserPersistStream();
    host_ = std::make_unique<OleControlHost>(panel, kWebBrowserClsid, stream, bounds);
}

void WinWebBrowser::PutSilent(bool silent) { Live().PutProperty(L"Silent", DispArg::Bool(silent)); }

void WinWebBrowser::Navigate(const Text& address) {
    // Navigate takes the address and then four optional arguments. Passing them as Missing leaves
    // them out.
    Live().CallMethod(L"Navigate", {DispArg::String(address), DispArg::Missing(), DispArg::Missing(),
                                    DispArg::Missing(), DispArg::Missing()});
}

void WinWebBrowser::BringToFront() { Live().BringToFront(); }

}  // namespace orlune
