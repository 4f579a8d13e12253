/*
 * Hosts one ActiveX control inside a parent window. OleControlHost creates the control, loads its
 * stored properties from a byte stream, attaches an OleSite and activates the control in place.
 * Later calls reach the control's automation interface by member name, and its events arrive
 * through an OleEventSink that Advise connects. The site and the sink are reference-counted COM
 * objects the control may keep. The host detaches both before releasing them, so a late callback
 * finds no host or handler. Teardown undoes the setup in reverse order, both on a failed
 * construction and in the destructor.
 */
#include "frontends/win32/program/ole_container_win.h"

#include <ocidl.h>
#include <olectl.h>

#include <new>
#include <string>

#include "frontends/win32/dispatch_call.h"
#include "frontends/win32/wide.h"
#include "frontends/win32/win_error.h"

namespace orlune {
namespace {

// The HRESULT's bits pass unchanged as the error number; for example, E_NOINTERFACE keeps
// 0x80004002.
[[noreturn]] void Fail(HRESULT result, const std::string& what) {
    ThrowOsError(static_cast<std::uint32_t>(result), what);
}

// Releasing and nulling the pointer makes a later Teardown skip it.
template <typename T>
void ReleaseAndClear(T*& pointer) {
    if (pointer != nullptr) pointer->Release();
    pointer = nullptr;
}

}  // namespace

// The frame of the in-place control: the player window itself. Its references are the site's.
class OleFrame final : public IOleInPlaceFrame {
public:
    // The frame has no count of its own. AddRef and Release go to the site that embeds it, so a
    // frame pointer held by the control keeps the whole site alive.
    explicit OleFrame(IUnknown& site) : site_(site) {}
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override {
        if (object == nullptr) return E_POINTER;
        if (IsEqualIID(iid, IID_IUnknown) || IsEqualIID(iid, IID_IOleWindow) ||
            IsEqualIID(iid, IID_IOleInPlaceUIWindow) || IsEqualIID(iid, IID_IOleInPlaceFrame)) {
            *object = static_cast<IOleInPlaceFrame*>(this);
            AddRef();
            return S_OK;
        }
        *object = nullptr;
        return E_NOINTERFACE;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return site_.AddRef(); }
    ULONG STDMETHODCALLTYPE Release() override { return site_.Release(); }
    HRESULT STDMETHODCALLTYPE GetWindow(HWND* window) override {
        if (window == nullptr) return E_POINTER;
        *window = frame_;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE ContextSensitiveHelp(BOOL) override { return E_NOTIMPL; }
    // The frame offers no border space for the control's tools.
    HRESULT STDMETHODCALLTYPE GetBorder(LPRECT) override { return INPLACE_E_NOTOOLSPACE; }
    HRESULT STDMETHODCALLTYPE RequestBorderSpace(LPCBORDERWIDTHS) override { return INPLACE_E_NOTOOLSPACE; }
    HRESULT STDMETHODCALLTYPE SetBorderSpace(LPCBORDERWIDTHS) override { return S_OK; }
    HRESULT STDMETHODCALLTYPE SetActiveObject(IOleInPlaceActiveObject*, LPCOLESTR) override { return S_OK; }
    HRESULT STDMETHODCALLTYPE InsertMenus(HMENU, LPOLEMENUGROUPWIDTHS) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE SetMenu(HMENU, HOLEMENU, HWND) override { return S_OK; }
    HRESULT STDMETHODCALLTYPE RemoveMenus(HMENU) override { return S_OK; }
    HRESULT STDMETHODCALLTYPE SetStatusText(LPCOLESTR) override { return S_OK; }
    HRESULT STDMETHODCALLTYPE EnableModeless(BOOL) override { return S_OK; }
    // S_FALSE: the frame translated no accelerator for this message.
    HRESULT STDMETHODCALLTYPE TranslateAccelerator(LPMSG, WORD) override { return S_FALSE; }

    // The top-level window above the panel. OleSite fills it in and GetWindow and GetWindowContext
    // report it.
    HWND frame_ = nullptr;

private:
    IUnknown& site_;
};

// Client site, in-place site, control site and ambient properties of one hosted control. Reference
// counted; the host detaches itself before it goes.
class OleSite final : public IOleClientSite, public IOleInPlaceSite, public IOleControlSite, public IDispatch {
public:
    // frame_ is built from this, seen as IUnknown through IOleClientSite. It only stores the
    // reference, so nothing is called on the half-built site.
    explicit OleSite(OleControlHost* host) : host_(host), frame_(*static_cast<IOleClientSite*>(this)) {
        // GA_ROOT walks up from the panel to its top-level window.
        frame_.frame_ = GetAncestor(host->Parent(), GA_ROOT);
    }
    // The host calls this before it releases its reference. The control may still hold the site,
    // and its calls from then on see no host.
    void Detach() { host_ = nullptr; }

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override {
        if (object == nullptr) return E_POINTER;
        *object = nullptr;
        // IUnknown always maps through IOleClientSite, so every query for IUnknown yields the same
        // pointer, as COM identity requires.
        if (IsEqualIID(iid, IID_IUnknown) || IsEqualIID(iid, IID_IOleClientSite))
            *object = static_cast<IOleClientSite*>(this);
        else if (IsEqualIID(iid, IID_IOleWindow) || IsEqualIID(iid, IID_IOleInPlaceSite))
            *object = static_cast<IOleInPlaceSite*>(this);
        else if (IsEqualIID(iid, IID_IOleControlSite))
            *object = static_cast<IOleControlSite*>(this);
        else if (IsEqualIID(iid, IID_IDispatch))
            *object = static_cast<IDispatch*>(this);
        else
            return E_NOINTERFACE;
        AddRef();
        return S_OK;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return static_cast<ULONG>(++references_); }
    ULONG STDMETHODCALLTYPE Release() override {
        const LONG left = --references_;
        // The last Release deletes the site. The destructor is private, so this is the only way it
        // goes.
        if (left == 0) delete this;
        return static_cast<ULONG>(left);
    }

    // IOleClientSite
    HRESULT STDMETHODCALLTYPE SaveObject() override { return S_OK; }
    HRESULT STDMETHODCALLTYPE GetMoniker(DWORD, DWORD, IMoniker** moniker) override {
        if (moniker != nullptr) *moniker = nullptr;
        return E_NOTIMPL;
    }
    HRESULT STDMETHODCALLTYPE GetContainer(IOleContainer** container) override {
        if (container != nullptr) *container = nullptr;
        return E_NOINTERFACE;
    }
    HRESULT STDMETHODCALLTYPE ShowObject() override { return S_OK; }
    HRESULT STDMETHODCALLTYPE OnShowWindow(BOOL) override { return S_OK; }
    HRESULT STDMETHODCALLTYPE RequestNewObjectLayout() override { return E_NOTIMPL; }

    // IOleInPlaceSite
    HRESULT STDMETHODCALLTYPE GetWindow(HWND* window) override {
        if (window == nullptr) return E_POINTER;
        *window = host_ != nullptr ? host_->Parent() : nullptr;
        // After Detach there is no window, which is reported as E_FAIL.
        return *window != nullptr ? S_OK : E_FAIL;
    }
    HRESULT STDMETHODCALLTYPE ContextSensitiveHelp(BOOL) override { return E_NOTIMPL; }
    // S_FALSE after Detach refuses activation, since the host is gone.
    HRESULT STDMETHODCALLTYPE CanInPlaceActivate() override { return host_ != nullptr ? S_OK : S_FALSE; }
    HRESULT STDMETHODCALLTYPE OnInPlaceActivate() override { return S_OK; }
    HRESULT STDMETHODCALLTYPE OnUIActivate() override {
        if (host_ != nullptr) host_->OnUIActivate(true);
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE GetWindowContext(IOleInPlaceFrame** frame, IOleInPlaceUIWindow** document,
                                               LPRECT position, LPRECT clip, LPOLEINPLACEFRAMEINFO info) override {
        if (frame == nullptr || document == nullptr || position == nullptr || clip == nullptr || info == nullptr)
            return E_POINTER;
        *frame = &frame_;
        // The returned frame carries a reference, which lands on the site's count.
        frame_.AddRef();
        *document = nullptr;
        // Position and clip are both the host's bounds in the parent's client coordinates; after
        // Detach both are an empty rectangle.
        const RECT bounds = host_ != nullptr ? host_->bounds_ : RECT{};
        *position = bounds;
        *clip = bounds;
        info->cb = sizeof(OLEINPLACEFRAMEINFO);
        info->fMDIApp = FALSE;
        // There is no accelerator table, so haccel is null and the count is zero.
        info->hwndFrame = frame_.frame_;
        info->haccel = nullptr;
        info->cAccelEntries = 0;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE Scroll(SIZE) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE OnUIDeactivate(BOOL) override {
        if (host_ != nullptr) host_->OnUIActivate(false);
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE OnInPlaceDeactivate() override { return S_OK; }
    HRESULT STDMETHODCALLTYPE DiscardUndoState() override { return S_OK; }
    HRESULT STDMETHODCALLTYPE DeactivateAndUndo() override { return S_OK; }
    HRESULT STDMETHODCALLTYPE OnPosRectChange(LPCRECT rect) override {
        // The control's requested rectangle is handed straight back to it as both position and
        // clip.
        if (host_ != nullptr && rect != nullptr && host_->inPlace_ != nullptr)
            host_->inPlace_->SetObjectRects(rect, rect);
        return S_OK;
    }

    // IOleControlSite
    HRESULT STDMETHODCALLTYPE OnControlInfoChanged() override { return S_OK; }
    HRESULT STDMETHODCALLTYPE LockInPlaceActive(BOOL) override { return S_OK; }
    HRESULT STDMETHODCALLTYPE GetExtendedControl(IDispatch** control) override {
        if (control != nullptr) *control = nullptr;
        return E_NOTIMPL;
    }
    HRESULT STDMETHODCALLTYPE TransformCoords(POINTL*, POINTF*, DWORD) override { return E_NOTIMPL; }
    // S_FALSE: the container handles no keys for the control.
    HRESULT STDMETHODCALLTYPE TranslateAccelerator(MSG*, DWORD) override { return S_FALSE; }
    HRESULT STDMETHODCALLTYPE OnFocus(BOOL) override { return S_OK; }
    HRESULT STDMETHODCALLTYPE ShowPropertyFrame() override { return E_NOTIMPL; }

    // IDispatch: the ambient properties. The control runs in user mode; everything else is its default.
    HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) override {
        if (count == nullptr) return E_POINTER;
        *count = 0;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT, LCID, ITypeInfo** info) override {
        if (info != nullptr) *info = nullptr;
        return E_NOTIMPL;
    }
    HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override {
        return DISP_E_UNKNOWNNAME;
    }
    HRESULT STDMETHODCALLTYPE Invoke(DISPID id, REFIID, LCID, WORD, DISPPARAMS*, VARIANT* result, EXCEPINFO*,
                                     UINT*) override {
        // A null result gets no value, so even USERMODE then falls through to
        // DISP_E_MEMBERNOTFOUND.
        if (id == DISPID_AMBIENT_USERMODE && result != nullptr) {
            VariantInit(result);
            result->vt = VT_BOOL;
            result->boolVal = VARIANT_TRUE;
            return S_OK;
        }
        return DISP_E_MEMBERNOTFOUND;
    }

private:
    ~OleSite() = default;
    // Starts at 1, the creator's reference, which the host holds in site_ and drops in Teardown.
    LONG references_ = 1;
    OleControlHost* host_;
    OleFrame frame_;
};

// Receives the control's events (a dispinterface) and hands them to the host's handler.
class OleEventSink final : public IDispatch {
public:
    // events is the dispinterface IID that QueryInterface also answers to, since the connection
    // point queries the sink for it.
    OleEventSink(const IID& events, std::function<void(DISPID, const DISPPARAMS&)> handler)
        : events_(events), handler_(std::move(handler)) {}
    // After this, events that still arrive reach no handler.
    void Detach() { handler_ = nullptr; }

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override {
        if (object == nullptr) return E_POINTER;
        if (IsEqualIID(iid, IID_IUnknown) || IsEqualIID(iid, IID_IDispatch) || IsEqualIID(iid, events_)) {
            *object = static_cast<IDispatch*>(this);
            AddRef();
            return S_OK;
        }
        *object = nullptr;
        return E_NOINTERFACE;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return static_cast<ULONG>(++references_); }
    ULONG STDMETHODCALLTYPE Release() override {
        const LONG left = --references_;
        if (left == 0) delete this;
        return static_cast<ULONG>(left);
    }
    HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) override {
        if (count == nullptr) return E_POINTER;
        *count = 0;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT, LCID, ITypeInfo** info) override {
        if (info != nullptr) *info = nullptr;
        return E_NOTIMPL;
    }
    HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override {
        return DISP_E_UNKNOWNNAME;
    }
    HRESULT STDMETHODCALLTYPE Invoke(DISPID id, REFIID, LCID, WORD, DISPPARAMS* params, VARIANT* result, EXCEPINFO*,
                                     UINT*) override {
        // result is initialised before the null check, so the caller never reads an uninitialised
        // VARIANT.
        if (result != nullptr) VariantInit(result);
        if (params == nullptr) return E_INVALIDARG;
        // A copy, so that the handler may disconnect the sink while it runs.
        const auto handler = handler_;
        // The extra reference keeps the sink alive while the handler runs, even if the handler's
        // work leads to Teardown releasing the host's reference.
        AddRef();
        if (handler) handler(id, *params);
        Release();
        return S_OK;
    }

private:
    ~OleEventSink() = default;
    LONG references_ = 1;
    IID events_;
    std::function<void(DISPID, const DISPPARAMS&)> handler_;
};

OleControlHost::OleControlHost(HWND parent, const CLSID& clsid, std::span<const std::uint8_t> stream,
                               const RECT& bounds)
    : parent_(parent), bounds_(bounds) {
    // Only an in-process server is accepted. A failure throws before the site exists, and Teardown
    // finds nothing set.
    HRESULT result =
        CoCreateInstance(clsid, nullptr, CLSCTX_INPROC_SERVER, IID_IOleObject, reinterpret_cast<void**>(&object_));
    // A success code with a null object also counts as a failure.
    if (FAILED(result) || object_ == nullptr) Fail(result, "cannot create the control");
    // site_ starts with one reference, the host's own.
    site_ = new OleSite(this);
    // From here on, every failure passes through the catch, which runs Teardown on whatever has
    // been set so far.
    try {
        DWORD misc = 0;
        object_->GetMiscStatus(DVASPECT_CONTENT, &misc);
        // A control with OLEMISC_SETCLIENTSITEFIRST gets its site before Load, so it can read
        // ambient properties while loading. Other controls get the site after Load.
        const bool siteFirst = (misc & OLEMISC_SETCLIENTSITEFIRST) != 0;
        if (siteFirst) object_->SetClientSite(site_);

        IPersistStreamInit* persist = nullptr;
        result = object_->QueryInterface(IID_IPersistStreamInit, reinterpret_cast<void**>(&persist));
        if (FAILED(result) || persist == nullptr) Fail(result, "the control cannot load its stored state");
        // CreateStreamOnHGlobal needs movable global memory. With TRUE, the stream frees the
        // memory on its last Release; if the stream cannot be made, the memory is freed here
        // instead.
        HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, stream.size());
        IStream* istream = nullptr;
        if (memory != nullptr) {
            if (void* bytes = GlobalLock(memory)) {
                CopyMemory(bytes, stream.data(), stream.size());
                GlobalUnlock(memory);
            }
            result = CreateStreamOnHGlobal(memory, TRUE, &istream);
            if (FAILED(result)) GlobalFree(memory);
        } else {
            result = E_OUTOFMEMORY;
        }
        // A new stream's seek position is zero, so Load reads from the first byte.
        if (SUCCEEDED(result)) result = persist->Load(istream);
        if (istream != nullptr) istream->Release();
        persist->Release();
        // persist and istream are released before this throw, so this path keeps no reference.
        if (FAILED(result)) Fail(result, "the control refused its stored state");

        if (!siteFirst) object_->SetClientSite(site_);
        // Names the container for the control; the document name is null.
        object_->SetHostNames(L"Orlune", nullptr);
        result = object_->QueryInterface(IID_IDispatch, reinterpret_cast<void**>(&dispatch_));
        if (FAILED(result) || dispatch_ == nullptr) Fail(result, "the control has no automation interface");

        RECT position = bounds_;
        // In-place activation creates the control's window in parent_ at the bounds. position is a
        // copy because DoVerb takes a non-const pointer.
        result = object_->DoVerb(OLEIVERB_INPLACEACTIVATE, nullptr, site_, 0, parent_, &position);
        if (FAILED(result)) Fail(result, "the control cannot be activated in place");
        // A control without IOleInPlaceObject leaves inPlace_ null. Window then returns null,
        // SetBounds only stores the rectangle, and the window queries report false.
        object_->QueryInterface(IID_IOleInPlaceObject, reinterpret_cast<void**>(&inPlace_));
        if (inPlace_ != nullptr) inPlace_->SetObjectRects(&bounds_, &bounds_);
    } catch (...) {
        Teardown();
        // The original error is rethrown after the cleanup.
        throw;
    }
}

OleControlHost::~OleControlHost() { Teardown(); }

// Undoes Advise and the constructor in reverse order. Events are disconnected and the sink
// detached first, so nothing more reaches the handler. The control is then deactivated, closed
// without saving and cut from its site, and only then is the site detached and released. Each step
// is guarded, so Teardown also works after a partial construction, and a second call does nothing.
void OleControlHost::Teardown() noexcept {
    if (connection_ != nullptr) {
        connection_->Unadvise(cookie_);
        ReleaseAndClear(connection_);
    }
    if (sink_ != nullptr) {
        sink_->Detach();
        ReleaseAndClear(sink_);
    }
    if (inPlace_ != nullptr) {
        inPlace_->InPlaceDeactivate();
        ReleaseAndClear(inPlace_);
    }
    ReleaseAndClear(dispatch_);
    if (object_ != nullptr) {
        object_->Close(OLECLOSE_NOSAVE);
        // Clearing the client site makes the control give up its references to the site before the
        // host releases its own.
        object_->SetClientSite(nullptr);
        ReleaseAndClear(object_);
    }
    if (site_ != nullptr) {
        site_->Detach();
        ReleaseAndClear(site_);
    }
}

// The control's own window, or null when it has none or did not go in place. Every window query
// goes through here.
HWND OleControlHost::Window() const {
    HWND window = nullptr;
    if (inPlace_ != nullptr && FAILED(inPlace_->GetWindow(&window))) window = nullptr;
    return window;
}

// The bounds are kept even without inPlace_, so GetWindowContext reports them to the control
// later.
void OleControlHost::SetBounds(const RECT& bounds) {
    bounds_ = bounds;
    if (inPlace_ != nullptr) inPlace_->SetObjectRects(&bounds_, &bounds_);
}

void OleControlHost::BringToFront() {
    // HWND_TOP raises the control's window above its siblings, and SWP_SHOWWINDOW also shows it if
    // it is hidden.
    if (HWND window = Window()) SetWindowPos(window, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_SHOWWINDOW);
}

void OleControlHost::UIActivate() {
    // Does nothing while the control is UI-active, and nothing after Teardown.
    if (uiActive_ || object_ == nullptr) return;
    RECT position = bounds_;
    const HRESULT result = object_->DoVerb(OLEIVERB_UIACTIVATE, nullptr, site_, 0, parent_, &position);
    if (FAILED(result)) Fail(result, "the control cannot be activated");
}

void OleControlHost::Focus() {
    if (HWND window = Window()) ::SetFocus(window);
}

bool OleControlHost::HasFocus() const {
    HWND window = Window();
    HWND focus = GetFocus();
    // Focus on a child of the control's window counts too, such as an inner edit box of the
    // control.
    return window != nullptr && focus != nullptr && (focus == window || IsChild(window, focus));
}

bool OleControlHost::Visible() const {
    HWND window = Window();
    return window != nullptr && IsWindowVisible(window);
}

// The name is resolved on every call. An unknown name throws with the name in the message.
DISPID OleControlHost::MemberId(const wchar_t* name) {
    LPOLESTR names[] = {const_cast<LPOLESTR>(name)};
    DISPID id = DISPID_UNKNOWN;
    const HRESULT result = dispatch_->GetIDsOfNames(IID_NULL, names, 1, LOCALE_USER_DEFAULT, &id);
    if (FAILED(result)) Fail(result, "the control has no member " + ToUtf8(FromWide(name)));
    return id;
}

void OleControlHost::Invoke(const wchar_t* name, WORD flags, const std::vector<DispArg>& args, VARIANT* result) {
    const DISPID id = MemberId(name);
    DispatchArgs variants(args.size());
    for (std::size_t i = 0; i < args.size(); ++i) {
        VARIANT& v = variants.Argument(i);
        const DispArg& arg = args[i];
        switch (arg.kind) {
            case DispArg::Kind::Missing:
                // VT_ERROR with DISP_E_PARAMNOTFOUND is the automation way to leave out an
                // optional argument.
                v.vt = VT_ERROR;
                v.scode = DISP_E_PARAMNOTFOUND;
                break;
            case DispArg::Kind::Int:
                v.vt = VT_I4;
                // Int arguments are passed as VT_I4, a 32-bit signed value.
                v.lVal = arg.number;
                break;
            case DispArg::Kind::Bool:
                v.vt = VT_BOOL;
                // Any nonzero number is true; VARIANT_TRUE is −1, not 1.
                v.boolVal = arg.number != 0 ? VARIANT_TRUE : VARIANT_FALSE;
                break;
            case DispArg::Kind::String:
                // The units are copied with their length, so embedded zeros survive; the
                // reinterpret_cast reads Text's units as OLECHAR.
                v.bstrVal = SysAllocStringLen(reinterpret_cast<const OLECHAR*>(arg.text.data()),
                                              static_cast<UINT>(arg.text.size()));
                // vt is set only after the allocation succeeds, so a thrown bad_alloc leaves an
                // argument that owns nothing.
                if (v.bstrVal == nullptr) throw std::bad_alloc();
                v.vt = VT_BSTR;
                break;
        }
    }
    // The member's name goes into any error message.
    InvokeDispatch(*dispatch_, id, flags, variants, result, "the control's " + ToUtf8(FromWide(name)));
}

void OleControlHost::PutProperty(const wchar_t* name, const DispArg& value) {
    Invoke(name, DISPATCH_PROPERTYPUT, {value}, nullptr);
}

Text OleControlHost::GetTextProperty(const wchar_t* name) {
    OwnedVariant result;
    Invoke(name, DISPATCH_PROPERTYGET, {}, &result.value);
    // An EMPTY or NULL value reads as empty text, not as an error.
    if (result.value.vt == VT_EMPTY || result.value.vt == VT_NULL) return {};
    // Other types are converted in place, so a number 5 becomes "5". A value that cannot be
    // converted throws.
    if (result.value.vt != VT_BSTR && FAILED(VariantChangeType(&result.value, &result.value, 0, VT_BSTR)))
        throw Error("the control's " + ToUtf8(FromWide(name)) + " is not a text");
    return FromWide(result.value.bstrVal, SysStringLen(result.value.bstrVal));
}

Text OleControlHost::CallMethod(const wchar_t* name, const std::vector<DispArg>& args) {
    OwnedVariant result;
    Invoke(name, DISPATCH_METHOD, args, &result.value);
    // Only a string result is returned; a void, number or other result gives empty text.
    if (result.value.vt == VT_BSTR) return FromWide(result.value.bstrVal, SysStringLen(result.value.bstrVal));
    return {};
}

// Connects one sink to the control's connection point for the given dispinterface. The point and
// the cookie are kept for Teardown's Unadvise, and the sink's initial reference moves to sink_.
void OleControlHost::Advise(const IID& events, std::function<void(DISPID, const DISPPARAMS&)> handler) {
    IConnectionPointContainer* container = nullptr;
    HRESULT result = object_->QueryInterface(IID_IConnectionPointContainer, reinterpret_cast<void**>(&container));
    if (FAILED(result) || container == nullptr) Fail(result, "the control raises no events");
    IConnectionPoint* point = nullptr;
    result = container->FindConnectionPoint(events, &point);
    // The container is needed only to find the point and is released at once.
    container->Release();
    if (FAILED(result) || point == nullptr) Fail(result, "the control has no such event interface");
    auto* sink = new OleEventSink(events, std::move(handler));
    DWORD cookie = 0;
    result = point->Advise(static_cast<IDispatch*>(sink), &cookie);
    // On failure, the sink's only reference and the point are released before the throw, so
    // nothing is left connected.
    if (FAILED(result)) {
        sink->Release();
        point->Release();
        Fail(result, "cannot connect to the control's events");
    }
    // The point's reference moves into connection_. Teardown calls Unadvise with cookie_ and then
    // releases it.
    connection_ = point;
    cookie_ = cookie;
    sink_ = sink;
}

// Finds an event's DISPID by name in the type information of the given event interface. It first
// asks the control's class information for its source interfaces and takes the one whose IID
// matches. Failing that, it looks the IID up in the type library of the automation interface. When
// both fail, or the name is unknown, it throws.
DISPID OleControlHost::EventMemberId(const IID& events, const wchar_t* name) {
    ITypeInfo* eventInfo = nullptr;
    // The control's class information names its source interfaces.
    IProvideClassInfo* provide = nullptr;
    if (SUCCEEDED(object_->QueryInterface(IID_IProvideClassInfo, reinterpret_cast<void**>(&provide)))) {
        ITypeInfo* classInfo = nullptr;
        if (SUCCEEDED(provide->GetClassInfo(&classInfo)) && classInfo != nullptr) {
            TYPEATTR* attributes = nullptr;
            if (SUCCEEDED(classInfo->GetTypeAttr(&attributes))) {
                // The loop stops at the first match, because eventInfo is then set.
                for (UINT i = 0; i < attributes->cImplTypes && eventInfo == nullptr; ++i) {
                    INT flags = 0;
                    HREFTYPE ref = 0;
                    ITypeInfo* implemented = nullptr;
                    // Only source interfaces, the ones the control raises events through, are
                    // considered.
                    if (FAILED(classInfo->GetImplTypeFlags(i, &flags)) || (flags & IMPLTYPEFLAG_FSOURCE) == 0) continue;
                    if (FAILED(classInfo->GetRefTypeOfImplType(i, &ref)) ||
                        FAILED(classInfo->GetRefTypeInfo(ref, &implemented)))
                        continue;
                    TYPEATTR* implementedAttributes = nullptr;
                    if (SUCCEEDED(implemented->GetTypeAttr(&implementedAttributes))) {
                        if (IsEqualIID(implementedAttributes->guid, events)) {
                            eventInfo = implemented;
                            // AddRef because implemented is released at the end of each pass.
                            eventInfo->AddRef();
                        }
                        implemented->ReleaseTypeAttr(implementedAttributes);
                    }
                    implemented->Release();
                }
                classInfo->ReleaseTypeAttr(attributes);
            }
            classInfo->Release();
        }
        provide->Release();
    }
    // Else the type library that describes the control's automation interface.
    if (eventInfo == nullptr) {
        ITypeInfo* dispatchInfo = nullptr;
        if (SUCCEEDED(dispatch_->GetTypeInfo(0, LOCALE_USER_DEFAULT, &dispatchInfo)) && dispatchInfo != nullptr) {
            ITypeLib* library = nullptr;
            UINT index = 0;
            if (SUCCEEDED(dispatchInfo->GetContainingTypeLib(&library, &index)) && library != nullptr) {
                library->GetTypeInfoOfGuid(events, &eventInfo);
                library->Release();
            }
            dispatchInfo->Release();
        }
    }
    if (eventInfo == nullptr) throw Error("the control describes no event interface");
    LPOLESTR names[] = {const_cast<LPOLESTR>(name)};
    DISPID id = DISPID_UNKNOWN;
    // ITypeInfo::GetIDsOfNames takes no IID or locale. With one name it gives that member's
    // DISPID, which is how the Flash wrapper gets its FSCommand id.
    const HRESULT result = eventInfo->GetIDsOfNames(names, 1, &id);
    eventInfo->Release();
    if (FAILED(result)) Fail(result, "the control has no event " + ToUtf8(FromWide(name)));
    return id;
}

}  // namespace orlune
