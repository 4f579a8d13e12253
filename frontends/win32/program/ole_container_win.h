// The ActiveX container of the player window: one OleControlHost per hosted control. It creates the
// control from its class id, hands it its stored state through IPersistStreamInit::Load, in-place
// activates it as a child of a panel window, and is the control's client site, in-place site and frame and
// control site. Members are reached by name through IDispatch; events arrive through the control's
// connection point. UI thread only; failures throw orlune::OsError.
#pragma once

#include "frontends/win32/win_api.h"
#include <ole2.h>
#include <oaidl.h>
#include <ocidl.h>

#include <cstdint>
#include <functional>
#include <span>
#include <vector>

#include "core/platform/text.h"

namespace orlune {

class OleSite;
class OleEventSink;

// A VARIANT cleared on every path.
struct OwnedVariant {
    VARIANT value;
    OwnedVariant() { VariantInit(&value); }
    ~OwnedVariant() { VariantClear(&value); }
    OwnedVariant(const OwnedVariant&) = delete;
    OwnedVariant& operator=(const OwnedVariant&) = delete;
};

// One argument of a late-bound call.
struct DispArg {
    enum class Kind { Missing, Int, Bool, String } kind = Kind::Missing;
    std::int32_t number = 0;
    Text text;
    static DispArg Missing() { return {}; }
    static DispArg Int(std::int32_t v) { return {Kind::Int, v, {}}; }
    static DispArg Bool(bool v) { return {Kind::Bool, v ? 1 : 0, {}}; }
    static DispArg String(Text v) { return {Kind::String, 0, std::move(v)}; }
};

class OleControlHost {
public:
    // Creates the control as a child of parent, covering bounds (parent's client coordinates).
    OleControlHost(HWND parent, const CLSID& clsid, std::span<const std::uint8_t> stream, const RECT& bounds);
    ~OleControlHost();
    OleControlHost(const OleControlHost&) = delete;
    OleControlHost& operator=(const OleControlHost&) = delete;

    // The control's in-place window (null for a windowless control).
    HWND Window() const;
    HWND Parent() const { return parent_; }
    void SetBounds(const RECT& bounds);
    void BringToFront();
    // OLEIVERB_UIACTIVATE unless the control is UI-active already.
    void UIActivate();
    bool UIActive() const { return uiActive_; }
    void Focus();
    bool HasFocus() const;
    bool Visible() const;

    // Late-bound members: the member's id is looked up by name on every call.
    void PutProperty(const wchar_t* name, const DispArg& value);
    Text GetTextProperty(const wchar_t* name);
    Text CallMethod(const wchar_t* name, const std::vector<DispArg>& args);

    // Connects handler to the control's event interface events. The handler receives the dispatch id and
    // the arguments (last to first, as IDispatch::Invoke gives them) on the UI thread.
    void Advise(const IID& events, std::function<void(DISPID, const DISPPARAMS&)> handler);
    // The dispatch id of an event member, looked up in the control's own type information.
    DISPID EventMemberId(const IID& events, const wchar_t* name);

private:
    friend class OleSite;
    void OnUIActivate(bool active) { uiActive_ = active; }
    void Teardown() noexcept;
    DISPID MemberId(const wchar_t* name);
    void Invoke(const wchar_t* name, WORD flags, const std::vector<DispArg>& args, VARIANT* result);

    HWND parent_;
    RECT bounds_;
    OleSite* site_ = nullptr;
    OleEventSink* sink_ = nullptr;
    IOleObject* object_ = nullptr;
    IOleInPlaceObject* inPlace_ = nullptr;
    IDispatch* dispatch_ = nullptr;
    IConnectionPoint* connection_ = nullptr;
    DWORD cookie_ = 0;
    bool uiActive_ = false;
};

}  // namespace orlune
