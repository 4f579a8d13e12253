// In-process COM servers of our own that stand in for the two controls the player hosts, for builds that
// carry no Adobe runtime and for tests under Wine (which has no working web-browser control here). One
// source, two DLLs: flash_stand_in.dll under the Shockwave Flash class id (also the Resource_flash payload
// of such builds) and, built with ORLUNE_BROWSER_STAND_IN, browser_stand_in.dll under the WebBrowser class
// id. Each registers itself (DllRegisterServer) and serves a windowed ActiveX control:
//   - in-place activation in the container's window, UI activation, a window painting what it shows;
//   - IPersistStreamInit: the stored state it is given is recorded;
//   - Flash: Base (text property), Movie (read-only), LoadMovie(layer, url), CallFunction(request) recorded
//     and answered with <undefined/>, Join(a, b) -> "a|b"; a movie whose address holds "stand-in-fails"
//     raises an error from LoadMovie; the event interface of its type library
//     (flash_stand_in.idl) through IConnectionPointContainer, IProvideClassInfo. A movie is a text file
//     or http address whose first line is "#fscommands"; every further line "command<TAB>args" is raised as
//     an FSCommand event, one every 50 ms after the movie was loaded;
//   - Browser: Silent (boolean property), Navigate(url, 4 optional arguments), LocationURL.
// With the environment variable ORLUNE_STAND_IN_LOG naming a file, every call is appended to it as a
// UTF-8 line "<process id> <what> <details>". Apartment-threaded; all calls come from the creating thread.
#include <windows.h>
#include <ocidl.h>
#include <oleauto.h>
#include <olectl.h>
#include <wininet.h>

#include <new>
#include <string>
#include <vector>

namespace {

#ifdef ORLUNE_BROWSER_STAND_IN
// Chosen at compile time; every browser-only or Flash-only branch below tests it, so one source
// serves either control.
constexpr bool kBrowser = true;
// {8856F961-340A-11D0-A96B-00C04FD705A2}
constexpr CLSID kClsid = {0x8856F961, 0x340A, 0x11D0, {0xA9, 0x6B, 0x00, 0xC0, 0x4F, 0xD7, 0x05, 0xA2}};
// The text form of kClsid, written into the registry; it must name the same class as kClsid.
constexpr const wchar_t* kClsidText = L"{8856F961-340A-11D0-A96B-00C04FD705A2}";
// The browser build has no ProgID; registration and unregistration skip the ProgID keys when this
// is null.
constexpr const wchar_t* kProgId = nullptr;
constexpr const wchar_t* kDescription = L"Orlune stand-in for the web-browser control";
#else
constexpr bool kBrowser = false;
// {D27CDB6E-AE6D-11CF-96B8-444553540000}
constexpr CLSID kClsid = {0xD27CDB6E, 0xAE6D, 0x11CF, {0x96, 0xB8, 0x44, 0x45, 0x53, 0x54, 0x00, 0x00}};
constexpr const wchar_t* kClsidText = L"{D27CDB6E-AE6D-11CF-96B8-444553540000}";
// The Flash build also registers this ProgID and maps it back to kClsid.
constexpr const wchar_t* kProgId = L"ShockwaveFlash.ShockwaveFlash";
constexpr const wchar_t* kDescription = L"Orlune stand-in for the Shockwave Flash control";
#endif
// {D27CDB6D-AE6D-11CF-96B8-444553540000}
constexpr IID kEventsIid = {0xD27CDB6D, 0xAE6D, 0x11CF, {0x96, 0xB8, 0x44, 0x45, 0x53, 0x54, 0x00, 0x00}};
// {D27CDB6C-AE6D-11CF-96B8-444553540000}
constexpr IID kInterfaceIid = {0xD27CDB6C, 0xAE6D, 0x11CF, {0x96, 0xB8, 0x44, 0x45, 0x53, 0x54, 0x00, 0x00}};

// The class of the control window, registered when DoVerb first creates one.
constexpr const wchar_t* kWindowClass = kBrowser ? L"OrluneBrowserStandIn" : L"OrluneFlashStandIn";
// Timer id of the movie player; WM_TIMER handling compares against it.
constexpr UINT_PTR kPlayTimer = 1;
// Gap between two FSCommand events while a movie plays.
constexpr UINT kPlayIntervalMs = 50;

// Set by DllMain; locates the DLL for its type library, its window class and the registry path.
HMODULE g_module = nullptr;
// Controls alive in this process; with g_serverLocks it decides DllCanUnloadNow.
LONG g_liveObjects = 0;
// Counts LockServer calls and references to the static factory.
LONG g_serverLocks = 0;

// Dispatch ids of the automation members: Flash members lie below 20, browser members from 20 on.
enum MemberId : DISPID {
    kBase = 1,
    kMovie = 2,
    kLoadMovie = 3,
    kJoin = 4,
    kCallFunction = 5,
    kSilent = 20,
    kNavigate = 21,
    kLocationUrl = 22,
};

// One name GetIDsOfNames knows; browser marks which build the member belongs to.
struct Member {
    const wchar_t* name;
    DISPID id;
    bool browser;
};
// A member of the other build is never matched, e.g. "Navigate" has no id in the Flash build.
constexpr Member kMembers[] = {{L"Base", kBase, false},
                               {L"Movie", kMovie, false},
                               {L"LoadMovie", kLoadMovie, false},
                               {L"Join", kJoin, false},
                               {L"CallFunction", kCallFunction, false},
                               {L"Silent", kSilent, true},
                               {L"Navigate", kNavigate, true},
                               {L"LocationURL", kLocationUrl, true}};

// Converts length UTF-16 units to UTF-8: the first call measures, the second writes. A length of
// zero or less gives an empty string.
std::string Utf8(const wchar_t* text, int length) {
    if (length <= 0) return {};
    const int bytes = WideCharToMultiByte(CP_UTF8, 0, text, length, nullptr, 0, nullptr, nullptr);
    std::string out(static_cast<std::size_t>(bytes), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text, length, out.data(), bytes, nullptr, nullptr);
    return out;
}

// A null BSTR has length zero, so it converts to an empty string.
std::string Utf8(BSTR text) { return Utf8(text, static_cast<int>(SysStringLen(text))); }

// UTF-8 to UTF-16 in the same two steps, used for the lines of a movie script.
std::wstring Wide(const std::string& text) {
    if (text.empty()) return {};
    const int length = MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
    std::wstring out(static_cast<std::size_t>(length), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), out.data(), length);
    return out;
}

// Appends one line to the log named by ORLUNE_STAND_IN_LOG, in one write, so that processes sharing the
// log never mix their lines.
void Log(const std::string& what) {
    wchar_t path[MAX_PATH * 2];
    const DWORD length = GetEnvironmentVariableW(L"ORLUNE_STAND_IN_LOG", path, MAX_PATH * 2);
    // Zero means the variable is unset; a result at or above the buffer size is the size a longer
    // value would need, and such a path is not logged to.
    if (length == 0 || length >= MAX_PATH * 2) return;
    // FILE_APPEND_DATA alone makes every write land at the current end of file, and the sharing
    // lets other processes hold the log open at the same time; no handle is kept between lines.
    HANDLE file = CreateFileW(path, FILE_APPEND_DATA, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_ALWAYS,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return;
    // The line is built whole before the one write, e.g. "4711 Advise\n" from process 4711.
    const std::string line = std::to_string(GetCurrentProcessId()) + " " + what + "\n";
    DWORD written = 0;
    // Log returns nothing to its callers, so a failed write only loses the line.
    WriteFile(file, line.data(), static_cast<DWORD>(line.size()), &written, nullptr);
    CloseHandle(file);
}

// Two lowercase digits per byte, high half first, e.g. bytes 0x0A and 0xFF give "0aff".
std::string Hex(const std::vector<unsigned char>& bytes) {
    static const char digits[] = "0123456789abcdef";
    std::string out;
    for (unsigned char b : bytes) {
        out += digits[b >> 4];
        out += digits[b & 15];
    }
    return out;
}

// Converts one argument to text; the caller frees the result.
HRESULT ArgumentText(VARIANT* argument, BSTR* text) {
    // On success converted holds a new BSTR, which goes to the caller rather than being cleared
    // here.
    VARIANT converted;
    VariantInit(&converted);
    const HRESULT result = VariantChangeType(&converted, argument, 0, VT_BSTR);
    // Any conversion failure is reported as a type mismatch, which Invoke then returns.
    if (FAILED(result)) return DISP_E_TYPEMISMATCH;
    *text = converted.bstrVal;
    return S_OK;
}

// Hands text over to result as a VT_BSTR; with no result wanted the text is freed. A null text
// means the allocation failed.
HRESULT ReturnText(VARIANT* result, BSTR text) {
    if (text == nullptr) return E_OUTOFMEMORY;
    if (result == nullptr) {
        SysFreeString(text);
        return S_OK;
    }
    VariantInit(result);
    result->vt = VT_BSTR;
    result->bstrVal = text;
    return S_OK;
}

// Copies by length, so embedded zero characters survive; a null source gives an empty string.
BSTR Copy(BSTR text) { return SysAllocStringLen(text, SysStringLen(text)); }

// The movie's text: an http(s) address through WinINet, anything else as a file path (file:/// stripped).
bool FetchMovie(const std::wstring& url, std::string& content) {
    if (url.rfind(L"http://", 0) == 0 || url.rfind(L"https://", 0) == 0) {
        HINTERNET internet = InternetOpenW(L"OrluneStandIn", INTERNET_OPEN_TYPE_DIRECT, nullptr, nullptr, 0);
        if (internet == nullptr) return false;
        HINTERNET request =
            InternetOpenUrlW(internet, url.c_str(), nullptr, 0, INTERNET_FLAG_RELOAD | INTERNET_FLAG_NO_CACHE_WRITE, 0);
        bool ok = false;
        if (request != nullptr) {
            DWORD status = 0, size = sizeof(status);
            // If the query fails status stays 0, and the fetch counts as failed.
            HttpQueryInfoW(request, HTTP_QUERY_STATUS_CODE | HTTP_QUERY_FLAG_NUMBER, &status, &size, nullptr);
            char buffer[4096];
            DWORD read = 0;
            while (InternetReadFile(request, buffer, sizeof(buffer), &read) && read > 0) content.append(buffer, read);
            ok = status == 200;
            InternetCloseHandle(request);
        }
        InternetCloseHandle(internet);
        return ok;
    }
    std::wstring path = url;
    if (path.rfind(L"file:///", 0) == 0) path = path.substr(8);
    const std::size_t query = path.find(L'?');
    HANDLE file = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    // A name with a query part is tried as given first, then cut before the '?', e.g. "m.txt?x=1"
    // falls back to "m.txt".
    if (file == INVALID_HANDLE_VALUE && query != std::wstring::npos)
        file = CreateFileW(path.substr(0, query).c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0,
                           nullptr);
    if (file == INVALID_HANDLE_VALUE) return false;
    char buffer[4096];
    DWORD read = 0;
    while (ReadFile(file, buffer, sizeof(buffer), &read, nullptr) && read > 0) content.append(buffer, read);
    CloseHandle(file);
    // A file that opens counts as fetched, even when empty or when a read stops early.
    return true;
}

// The FSCommands of a movie script: (command, args) pairs.
std::vector<std::pair<std::wstring, std::wstring>> ParseScript(const std::string& content) {
    // Lines end at '\n' with one trailing '\r' dropped, so both line endings read alike.
    std::vector<std::pair<std::wstring, std::wstring>> commands;
    std::size_t start = 0;
    bool first = true;
    // After a final '\n' start equals content.size() once more; that last empty line is skipped
    // and start then passes the end.
    while (start <= content.size()) {
        std::size_t end = content.find('\n', start);
        if (end == std::string::npos) end = content.size();
        std::string line = content.substr(start, end - start);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        start = end + 1;
        if (first) {
            // Content whose first line is not exactly "#fscommands" yields no commands, so such a
            // movie plays nothing.
            if (line != "#fscommands") return {};
            first = false;
            continue;
        }
        if (line.empty()) continue;
        const std::size_t tab = line.find('\t');
        // A line without a tab is a command with empty arguments, e.g. "quit" gives ("quit", "")
        // and "show\tmenu" gives ("show", "menu").
        commands.emplace_back(Wide(line.substr(0, tab)), tab == std::string::npos ? L"" : Wide(line.substr(tab + 1)));
        if (end == content.size()) break;
    }
    return commands;
}

// The Flash build loads the type library from its own DLL without registering it; the browser
// build has none, so its type-info calls fail and no event is raised.
ITypeLib* LoadOwnTypeLib() {
    if (kBrowser) return nullptr;
    wchar_t path[MAX_PATH * 2] = {};
    const DWORD length = GetModuleFileNameW(g_module, path, MAX_PATH * 2);
    if (length == 0 || length >= MAX_PATH * 2) return nullptr;
    ITypeLib* library = nullptr;
    if (FAILED(LoadTypeLibEx(path, REGKIND_NONE, &library))) return nullptr;
    return library;
}

class StandInControl;

// The one connection point: the Flash stand-in's event interface.
class EventConnection final : public IConnectionPoint {
public:
    // The point is held inside its owner and refers back to it; it never outlives the control.
    explicit EventConnection(StandInControl& owner) : owner_(owner) {}
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override;
    ULONG STDMETHODCALLTYPE AddRef() override;
    ULONG STDMETHODCALLTYPE Release() override;
    HRESULT STDMETHODCALLTYPE GetConnectionInterface(IID* iid) override {
        if (iid == nullptr) return E_POINTER;
        *iid = kEventsIid;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE GetConnectionPointContainer(IConnectionPointContainer** container) override;
    // Only one sink is held; a second Advise fails with CONNECT_E_ADVISELIMIT until Unadvise.
    HRESULT STDMETHODCALLTYPE Advise(IUnknown* sink, DWORD* cookie) override {
        if (sink == nullptr || cookie == nullptr) return E_POINTER;
        if (sink_ != nullptr) return CONNECT_E_ADVISELIMIT;
        IDispatch* dispatch = nullptr;
        // The sink is asked for the event interface, then for plain IDispatch; either answer is
        // kept as IDispatch and events are sent through Invoke.
        if (FAILED(sink->QueryInterface(kEventsIid, reinterpret_cast<void**>(&dispatch))) &&
            FAILED(sink->QueryInterface(IID_IDispatch, reinterpret_cast<void**>(&dispatch))))
            return CONNECT_E_CANNOTCONNECT;
        sink_ = dispatch;
        *cookie = 1;
        Log("Advise");
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE Unadvise(DWORD cookie) override {
        if (cookie != 1 || sink_ == nullptr) return CONNECT_E_NOCONNECTION;
        // The field is cleared before Release, so a call made from within Release already sees no
        // sink.
        IDispatch* sink = sink_;
        sink_ = nullptr;
        sink->Release();
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE EnumConnections(IEnumConnections** connections) override {
        if (connections != nullptr) *connections = nullptr;
        return E_NOTIMPL;
    }
    // A borrowed pointer with no reference added; a caller keeping it across a call must AddRef
    // it.
    IDispatch* Sink() const { return sink_; }
    // Used by the control's destructor; a later Unadvise finds no connection.
    void Drop() {
        if (sink_ != nullptr) sink_->Release();
        sink_ = nullptr;
    }

private:
    StandInControl& owner_;
    // The advised sink, with one reference held.
    IDispatch* sink_ = nullptr;
};

class StandInControl final : public IDispatch,
                             public IOleObject,
                             public IOleInPlaceObject,
                             public IPersistStreamInit,
                             public IConnectionPointContainer,
                             public IProvideClassInfo {
public:
    // The control starts with one reference, which CreateInstance drops after its QueryInterface;
    // each control loads its own type library.
    StandInControl() : connection_(*this) {
        InterlockedIncrement(&g_liveObjects);
        typeLib_ = LoadOwnTypeLib();
    }
    // The window goes first so no timer or paint reaches a half-destroyed object; then the sink,
    // sites, type library and strings are released.
    ~StandInControl() {
        DestroyControlWindow();
        connection_.Drop();
        if (inPlaceSite_ != nullptr) inPlaceSite_->Release();
        if (clientSite_ != nullptr) clientSite_->Release();
        if (typeLib_ != nullptr) typeLib_->Release();
        SysFreeString(base_);
        SysFreeString(movie_);
        InterlockedDecrement(&g_liveObjects);
    }

    // IUnknown
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override {
        if (object == nullptr) return E_POINTER;
        *object = nullptr;
        // The Flash build also answers its own interface id with the IDispatch part.
        if (IsEqualIID(iid, IID_IUnknown) || IsEqualIID(iid, IID_IDispatch) ||
            (!kBrowser && IsEqualIID(iid, kInterfaceIid)))
            *object = static_cast<IDispatch*>(this);
        else if (IsEqualIID(iid, IID_IOleObject))
            *object = static_cast<IOleObject*>(this);
        else if (IsEqualIID(iid, IID_IOleWindow) || IsEqualIID(iid, IID_IOleInPlaceObject))
            *object = static_cast<IOleInPlaceObject*>(this);
        else if (IsEqualIID(iid, IID_IPersistStreamInit) || IsEqualIID(iid, IID_IPersist))
            *object = static_cast<IPersistStreamInit*>(this);
        else if (!kBrowser && IsEqualIID(iid, IID_IConnectionPointContainer))
            *object = static_cast<IConnectionPointContainer*>(this);
        else if (!kBrowser && IsEqualIID(iid, IID_IProvideClassInfo))
            *object = static_cast<IProvideClassInfo*>(this);
        else
            return E_NOINTERFACE;
        // One reference is added for each pointer handed out, whichever interface it came through.
        AddRef();
        return S_OK;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return static_cast<ULONG>(InterlockedIncrement(&references_)); }
    ULONG STDMETHODCALLTYPE Release() override {
        const LONG left = InterlockedDecrement(&references_);
        // At zero the control deletes itself; references taken through the connection point count
        // here too.
        if (left == 0) delete this;
        return static_cast<ULONG>(left);
    }

    // IDispatch
    HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) override {
        if (count == nullptr) return E_POINTER;
        *count = typeLib_ != nullptr ? 1 : 0;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT index, LCID, ITypeInfo** info) override {
        if (info == nullptr) return E_POINTER;
        *info = nullptr;
        if (typeLib_ == nullptr || index != 0) return DISP_E_BADINDEX;
        // Describes the control's own interface, whatever the locale.
        return typeLib_->GetTypeInfoOfGuid(kInterfaceIid, info);
    }
    HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID, LPOLESTR* names, UINT count, LCID, DISPID* ids) override {
        if (names == nullptr || ids == nullptr || count == 0) return E_INVALIDARG;
        // Every id starts unknown and only the first name is looked up, so a call that also names
        // parameters gets DISP_E_UNKNOWNNAME even when the member is found; e.g. count 2 with
        // "LoadMovie" sets ids[0] to 3 and still fails.
        for (UINT i = 0; i < count; ++i) ids[i] = DISPID_UNKNOWN;
        for (const Member& member : kMembers) {
            if (member.browser == kBrowser && names[0] != nullptr && lstrcmpiW(names[0], member.name) == 0)
                ids[0] = member.id;
        }
        return ids[0] == DISPID_UNKNOWN || count > 1 ? DISP_E_UNKNOWNNAME : S_OK;
    }
    HRESULT STDMETHODCALLTYPE Invoke(DISPID id, REFIID, LCID, WORD flags, DISPPARAMS* params, VARIANT* result,
                                     EXCEPINFO*, UINT* argumentError) override;

    // IOleObject
    HRESULT STDMETHODCALLTYPE SetClientSite(IOleClientSite* site) override {
        // The new site is AddRef'd before the old one is released, so passing the same site again
        // keeps it alive.
        if (site != nullptr) site->AddRef();
        if (clientSite_ != nullptr) clientSite_->Release();
        clientSite_ = site;
        Log(site != nullptr ? "SetClientSite" : "SetClientSite null");
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE GetClientSite(IOleClientSite** site) override {
        if (site == nullptr) return E_POINTER;
        *site = clientSite_;
        if (clientSite_ != nullptr) clientSite_->AddRef();
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE SetHostNames(LPCOLESTR, LPCOLESTR) override { return S_OK; }
    HRESULT STDMETHODCALLTYPE Close(DWORD) override {
        // Close tears down in-place activation and the window; the client site is kept until
        // SetClientSite(null) or destruction.
        InPlaceDeactivate();
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE SetMoniker(DWORD, IMoniker*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetMoniker(DWORD, DWORD, IMoniker** moniker) override {
        if (moniker != nullptr) *moniker = nullptr;
        return E_NOTIMPL;
    }
    HRESULT STDMETHODCALLTYPE InitFromData(IDataObject*, BOOL, DWORD) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetClipboardData(DWORD, IDataObject** data) override {
        if (data != nullptr) *data = nullptr;
        return E_NOTIMPL;
    }
    HRESULT STDMETHODCALLTYPE DoVerb(LONG verb, LPMSG, IOleClientSite* site, LONG, HWND parent,
                                     LPCRECT position) override;
    HRESULT STDMETHODCALLTYPE EnumVerbs(IEnumOLEVERB** verbs) override {
        if (verbs != nullptr) *verbs = nullptr;
        return E_NOTIMPL;
    }
    HRESULT STDMETHODCALLTYPE Update() override { return S_OK; }
    HRESULT STDMETHODCALLTYPE IsUpToDate() override { return S_OK; }
    HRESULT STDMETHODCALLTYPE GetUserClassID(CLSID* clsid) override {
        if (clsid == nullptr) return E_POINTER;
        *clsid = kClsid;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE GetUserType(DWORD, LPOLESTR* type) override {
        if (type != nullptr) *type = nullptr;
        // OLE_S_USEREG tells the caller to read the user type from the registry, where
        // DllRegisterServer wrote the description.
        return OLE_S_USEREG;
    }
    HRESULT STDMETHODCALLTYPE SetExtent(DWORD, SIZEL* size) override {
        if (size == nullptr) return E_POINTER;
        // The extent is only stored and given back; it does not size the window.
        extent_ = *size;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE GetExtent(DWORD, SIZEL* size) override {
        if (size == nullptr) return E_POINTER;
        *size = extent_;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE Advise(IAdviseSink*, DWORD* connection) override {
        if (connection != nullptr) *connection = 0;
        return OLE_E_ADVISENOTSUPPORTED;
    }
    HRESULT STDMETHODCALLTYPE Unadvise(DWORD) override { return OLE_E_NOCONNECTION; }
    HRESULT STDMETHODCALLTYPE EnumAdvise(IEnumSTATDATA** advise) override {
        if (advise != nullptr) *advise = nullptr;
        return OLE_E_ADVISENOTSUPPORTED;
    }
    HRESULT STDMETHODCALLTYPE GetMiscStatus(DWORD, DWORD* status) override {
        // SETCLIENTSITEFIRST asks the container for SetClientSite before state is loaded;
        // ACTIVATEWHENVISIBLE and INSIDEOUT ask for in-place activation as soon as the control is
        // shown.
        if (status == nullptr) return E_POINTER;
        *status = OLEMISC_SETCLIENTSITEFIRST | OLEMISC_ACTIVATEWHENVISIBLE | OLEMISC_INSIDEOUT |
                  OLEMISC_RECOMPOSEONRESIZE | OLEMISC_CANTLINKINSIDE;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE SetColorScheme(LOGPALETTE*) override { return E_NOTIMPL; }

    // IOleInPlaceObject
    HRESULT STDMETHODCALLTYPE GetWindow(HWND* window) override {
        if (window == nullptr) return E_POINTER;
        *window = window_;
        // Before in-place activation there is no window and E_FAIL is returned.
        return window_ != nullptr ? S_OK : E_FAIL;
    }
    HRESULT STDMETHODCALLTYPE ContextSensitiveHelp(BOOL) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE InPlaceDeactivate() override {
        // Steps run in reverse of activation: UI deactivation, the window, then the site is told
        // and released.
        if (uiActive_) UIDeactivate();
        DestroyControlWindow();
        if (inPlaceSite_ != nullptr) {
            // The site is detached before it is called, so a nested InPlaceDeactivate from
            // OnInPlaceDeactivate finds nothing to do.
            IOleInPlaceSite* site = inPlaceSite_;
            inPlaceSite_ = nullptr;
            site->OnInPlaceDeactivate();
            site->Release();
        }
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE UIDeactivate() override {
        // A second UIDeactivate does nothing.
        if (!uiActive_) return S_OK;
        uiActive_ = false;
        // FALSE: no undo is offered for the deactivation.
        if (inPlaceSite_ != nullptr) inPlaceSite_->OnUIDeactivate(FALSE);
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE SetObjectRects(LPCRECT position, LPCRECT) override {
        if (position == nullptr) return E_POINTER;
        // Stored even while no window exists; DoVerb sets it again from its own arguments.
        position_ = *position;
        if (window_ != nullptr)
            MoveWindow(window_, position_.left, position_.top, position_.right - position_.left,
                       position_.bottom - position_.top, TRUE);
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE ReactivateAndUndo() override { return E_NOTIMPL; }

    // IPersistStreamInit
    HRESULT STDMETHODCALLTYPE GetClassID(CLSID* clsid) override { return GetUserClassID(clsid); }
    // The control never changes the recorded state, so it is never dirty.
    HRESULT STDMETHODCALLTYPE IsDirty() override { return S_FALSE; }
    HRESULT STDMETHODCALLTYPE Load(LPSTREAM stream) override {
        if (stream == nullptr) return E_POINTER;
        // Each Load replaces the recorded state; the stream is read in 512-byte pieces until a
        // read fails or returns nothing.
        stored_.clear();
        unsigned char buffer[512];
        ULONG read = 0;
        while (SUCCEEDED(stream->Read(buffer, sizeof(buffer), &read)) && read > 0)
            stored_.insert(stored_.end(), buffer, buffer + read);
        // The log gives size and hex, e.g. "Load 3 0aff10" for three bytes.
        Log("Load " + std::to_string(stored_.size()) + " " + Hex(stored_));
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE Save(LPSTREAM stream, BOOL) override {
        if (stream == nullptr) return E_POINTER;
        ULONG written = 0;
        // Save writes back exactly the bytes last loaded, nothing when there are none, and passes
        // on the stream's result.
        return stored_.empty() ? S_OK : stream->Write(stored_.data(), static_cast<ULONG>(stored_.size()), &written);
    }
    HRESULT STDMETHODCALLTYPE GetSizeMax(ULARGE_INTEGER* size) override {
        if (size == nullptr) return E_POINTER;
        // The exact number of bytes Save would write.
        size->QuadPart = stored_.size();
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE InitNew() override {
        // A fresh control records nothing; only the call is logged.
        Log("InitNew");
        return S_OK;
    }

    // IConnectionPointContainer
    HRESULT STDMETHODCALLTYPE EnumConnectionPoints(IEnumConnectionPoints** points) override {
        if (points != nullptr) *points = nullptr;
        return E_NOTIMPL;
    }
    HRESULT STDMETHODCALLTYPE FindConnectionPoint(REFIID iid, IConnectionPoint** point) override {
        if (point == nullptr) return E_POINTER;
        *point = nullptr;
        // Only the event interface has a connection point.
        if (!IsEqualIID(iid, kEventsIid)) return CONNECT_E_NOCONNECTION;
        *point = &connection_;
        // The point is the embedded connection_, whose AddRef counts on the control.
        connection_.AddRef();
        return S_OK;
    }

    // IProvideClassInfo
    HRESULT STDMETHODCALLTYPE GetClassInfo(ITypeInfo** info) override {
        if (info == nullptr) return E_POINTER;
        *info = nullptr;
        if (typeLib_ == nullptr) return E_FAIL;
        // The coclass type info is looked up by the class id.
        return typeLib_->GetTypeInfoOfGuid(kClsid, info);
    }

    void Paint(HDC dc);
    void PlayNext();

private:
    // The timer is killed and the window unlinked from this object before it is destroyed, so no
    // later message reaches the control.
    void DestroyControlWindow() {
        if (window_ != nullptr) {
            KillTimer(window_, kPlayTimer);
            SetWindowLongPtrW(window_, GWLP_USERDATA, 0);
            DestroyWindow(window_);
        }
        window_ = nullptr;
    }
    HRESULT LoadMovie(BSTR url);
    HRESULT RaiseFSCommand(const std::wstring& command, const std::wstring& args);

    // One for the creator's reference.
    LONG references_ = 1;
    ITypeLib* typeLib_ = nullptr;
    EventConnection connection_;
    IOleClientSite* clientSite_ = nullptr;
    IOleInPlaceSite* inPlaceSite_ = nullptr;
    HWND window_ = nullptr;
    RECT position_{};
    // HIMETRIC units as IOleObject uses them; GetExtent returns this until SetExtent changes it.
    SIZEL extent_{26670, 14605};
    bool uiActive_ = false;
    // Bytes given to Load, returned by Save.
    std::vector<unsigned char> stored_;
    // Owned BSTRs, null until set, freed on replacement and in the destructor.
    BSTR base_ = nullptr;
    BSTR movie_ = nullptr;
    bool silent_ = false;
    std::wstring shown_;  // the browser's address, the Flash stand-in's last command
    // Commands of the loaded movie, raised from played_ on.
    std::vector<std::pair<std::wstring, std::wstring>> script_;
    // Index of the next command to raise.
    std::size_t played_ = 0;
};

HRESULT STDMETHODCALLTYPE EventConnection::QueryInterface(REFIID iid, void** object) {
    if (object == nullptr) return E_POINTER;
    if (IsEqualIID(iid, IID_IUnknown) || IsEqualIID(iid, IID_IConnectionPoint)) {
        *object = static_cast<IConnectionPoint*>(this);
        AddRef();
        return S_OK;
    }
    *object = nullptr;
    return E_NOINTERFACE;
}
// Reference counting goes to the owning control through its IDispatch base, so a held connection
// point keeps the control alive.
ULONG STDMETHODCALLTYPE EventConnection::AddRef() { return static_cast<IDispatch&>(owner_).AddRef(); }
ULONG STDMETHODCALLTYPE EventConnection::Release() { return static_cast<IDispatch&>(owner_).Release(); }
HRESULT STDMETHODCALLTYPE EventConnection::GetConnectionPointContainer(IConnectionPointContainer** container) {
    // The container is the owning control; its QueryInterface adds the caller's reference.
    return owner_.QueryInterface(IID_IConnectionPointContainer, reinterpret_cast<void**>(container));
}

LRESULT CALLBACK ControlWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    // The control is found through GWLP_USERDATA, set after creation and cleared before
    // destruction; messages outside that span see null and get only default handling.
    auto* control = reinterpret_cast<StandInControl*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    switch (message) {
        case WM_ERASEBKGND:
            // Erasing is skipped because WM_PAINT fills the whole client area.
            return 1;
        case WM_PAINT: {
            PAINTSTRUCT paint;
            HDC dc = BeginPaint(window, &paint);
            if (control != nullptr) control->Paint(dc);
            EndPaint(window, &paint);
            return 0;
        }
        case WM_TIMER:
            if (wParam == kPlayTimer && control != nullptr) {
                // The extra reference keeps the control alive while a sink's handler runs, as the
                // handler could release the last outside reference.
                control->AddRef();
                control->PlayNext();
                control->Release();
            }
            return 0;
        case WM_MOUSEACTIVATE:
            return MA_ACTIVATE;
        case WM_LBUTTONDOWN:
            // A click gives the control window the keyboard focus.
            SetFocus(window);
            return 0;
        default:
            break;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

HRESULT STDMETHODCALLTYPE StandInControl::DoVerb(LONG verb, LPMSG, IOleClientSite* site, LONG, HWND parent,
                                                 LPCRECT position) {
    // Only the show and activation verbs are served; others get OLEOBJ_S_INVALIDVERB, a success
    // code.
    if (verb != OLEIVERB_INPLACEACTIVATE && verb != OLEIVERB_UIACTIVATE && verb != OLEIVERB_SHOW &&
        verb != OLEIVERB_PRIMARY)
        return OLEOBJ_S_INVALIDVERB;
    Log("DoVerb " + std::to_string(verb));
    // The window is made once; later verbs reuse it, and only UI activation may still happen.
    if (window_ == nullptr) {
        // A site passed with the verb takes precedence over the one from SetClientSite.
        IOleClientSite* client = site != nullptr ? site : clientSite_;
        if (client == nullptr) return E_UNEXPECTED;
        IOleInPlaceSite* inPlace = nullptr;
        if (FAILED(client->QueryInterface(IID_IOleInPlaceSite, reinterpret_cast<void**>(&inPlace))))
            return E_NOINTERFACE;
        // Only S_OK allows activation; S_FALSE from the site refuses too.
        if (inPlace->CanInPlaceActivate() != S_OK) {
            inPlace->Release();
            return E_FAIL;
        }
        // The site is told before the window exists, then asked for its window context.
        inPlace->OnInPlaceActivate();
        IOleInPlaceFrame* frame = nullptr;
        IOleInPlaceUIWindow* document = nullptr;
        RECT clip{};
        OLEINPLACEFRAMEINFO info{};
        info.cb = sizeof(info);
        RECT where = position != nullptr ? *position : RECT{};
        // Only the position is wanted from the context; frame and document are released at once.
        if (SUCCEEDED(inPlace->GetWindowContext(&frame, &document, &where, &clip, &info))) {
            if (frame != nullptr) frame->Release();
            if (document != nullptr) document->Release();
        }
        HWND container = parent;
        // Without a parent from the caller, the site's own window becomes the parent.
        if (container == nullptr) inPlace->GetWindow(&container);
        // A position from the caller wins over the one from the window context.
        position_ = position != nullptr ? *position : where;
        WNDCLASSEXW windowClass{};
        windowClass.cbSize = sizeof(windowClass);
        windowClass.style = CS_HREDRAW | CS_VREDRAW;  // what it paints depends on its size
        windowClass.lpfnWndProc = &ControlWindowProc;
        windowClass.hInstance = g_module;
        windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
        windowClass.lpszClassName = kWindowClass;
        // Registration repeats on every activation; after the first it fails because the class
        // exists, and that result is not used.
        RegisterClassExW(&windowClass);
        window_ = CreateWindowExW(0, kWindowClass, L"", WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS, position_.left,
                                  position_.top, position_.right - position_.left, position_.bottom - position_.top,
                                  container, nullptr, g_module, nullptr);
        if (window_ == nullptr) {
            inPlace->Release();
            return E_FAIL;
        }
        // Links the window to this control for ControlWindowProc; the window holds no reference.
        SetWindowLongPtrW(window_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
        // The reference from QueryInterface is kept until InPlaceDeactivate or destruction.
        inPlaceSite_ = inPlace;
    }
    // UI activation happens once; the other verbs stop at in-place activation.
    if (verb == OLEIVERB_UIACTIVATE && !uiActive_) {
        uiActive_ = true;
        if (inPlaceSite_ != nullptr) inPlaceSite_->OnUIActivate();
        SetFocus(window_);
        Log("UIActivate");
    }
    return S_OK;
}

HRESULT StandInControl::LoadMovie(BSTR url) {
    // The address is kept for Movie and painting even when the fetch fails; resetting script_ and
    // played_ drops anything still playing.
    SysFreeString(movie_);
    movie_ = Copy(url);
    Log("LoadMovie " + Utf8(url));
    script_.clear();
    played_ = 0;
    shown_.clear();
    std::string content;
    // A failed fetch leaves the script empty, so nothing plays.
    if (FetchMovie(std::wstring(url, SysStringLen(url)), content)) script_ = ParseScript(content);
    if (window_ != nullptr) {
        // Playing starts only with a window; SetTimer with the same id restarts an earlier timer.
        if (!script_.empty()) SetTimer(window_, kPlayTimer, kPlayIntervalMs, nullptr);
        InvalidateRect(window_, nullptr, FALSE);
    }
    return S_OK;
}

void StandInControl::PlayNext() {
    // Stops the timer once everything has played.
    if (played_ >= script_.size()) {
        if (window_ != nullptr) KillTimer(window_, kPlayTimer);
        return;
    }
    // The pair is copied, as a sink handler may load another movie and replace script_ during
    // RaiseFSCommand.
    const auto [command, args] = script_[played_++];
    // The timer stops as soon as the last command is taken, not a tick later.
    if (played_ >= script_.size() && window_ != nullptr) KillTimer(window_, kPlayTimer);
    RaiseFSCommand(command, args);
}

HRESULT StandInControl::RaiseFSCommand(const std::wstring& command, const std::wstring& args) {
    // The command is shown on the control before the sink hears it.
    shown_ = command;
    if (window_ != nullptr) InvalidateRect(window_, nullptr, FALSE);
    IDispatch* sink = connection_.Sink();
    const std::string text = Utf8(command.c_str(), static_cast<int>(command.size())) + "\t" +
                             Utf8(args.c_str(), static_cast<int>(args.size()));
    // Without a sink or type library the event is only logged as unheard and S_FALSE returned;
    // PlayNext does not use the result.
    if (sink == nullptr || typeLib_ == nullptr) {
        Log("FSCommand-unheard " + text);
        return S_FALSE;
    }
    // The dispatch id of FSCommand, from the type library like any client would.
    DISPID id = DISPID_UNKNOWN;
    ITypeInfo* events = nullptr;
    // If the lookup fails id stays DISPID_UNKNOWN and the sink is invoked with it.
    if (SUCCEEDED(typeLib_->GetTypeInfoOfGuid(kEventsIid, &events))) {
        LPOLESTR names[] = {const_cast<LPOLESTR>(L"FSCommand")};
        events->GetIDsOfNames(names, 1, &id);
        events->Release();
    }
    // DISPPARAMS lists arguments last to first: arguments[1] is the command and arguments[0] its
    // args; both BSTRs are cleared after the call.
    VARIANT arguments[2];
    arguments[1].vt = VT_BSTR;
    arguments[1].bstrVal = SysAllocStringLen(command.data(), static_cast<UINT>(command.size()));
    arguments[0].vt = VT_BSTR;
    arguments[0].bstrVal = SysAllocStringLen(args.data(), static_cast<UINT>(args.size()));
    // Two positional arguments, none named.
    DISPPARAMS params{arguments, nullptr, 2, 0};
    // The sink is held across the call, as its handler may Unadvise and drop the connection's
    // reference.
    sink->AddRef();
    Log("FSCommand-begin " + text);
    const HRESULT result =
        sink->Invoke(id, IID_NULL, LOCALE_USER_DEFAULT, DISPATCH_METHOD, &params, nullptr, nullptr, nullptr);
    // The begin and end lines bracket the handler, so calls it makes show between them in the log.
    Log("FSCommand-end " + text);
    sink->Release();
    VariantClear(&arguments[0]);
    VariantClear(&arguments[1]);
    return result;
}

// GDI objects are made per paint and deleted before returning; the first font is reselected so
// neither new font is deleted while selected.
void StandInControl::Paint(HDC dc) {
    RECT r{};
    GetClientRect(window_, &r);
    HBRUSH background = CreateSolidBrush(kBrowser ? RGB(255, 255, 255) : RGB(20, 40, 90));
    FillRect(dc, &r, background);
    DeleteObject(background);
    SetBkMode(dc, TRANSPARENT);
    // Negative heights ask for character heights in pixels: 36 for the title, 16 for the text
    // lines.
    HFONT big = CreateFontW(-36, 0, 0, 0, FW_BOLD, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, L"Arial");
    HFONT small = CreateFontW(-16, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, L"Arial");
    HGDIOBJ old = SelectObject(dc, big);
    RECT title = r;
    // The title sits 40 pixels below the top.
    title.top += 40;
    if (kBrowser) {
        // A 28-pixel bar across the top shows the address, cut with an ellipsis when too long.
        RECT bar{r.left, r.top, r.right, r.top + 28};
        HBRUSH barBrush = CreateSolidBrush(RGB(225, 232, 242));
        FillRect(dc, &bar, barBrush);
        DeleteObject(barBrush);
        SelectObject(dc, small);
        SetTextColor(dc, RGB(40, 40, 40));
        bar.left += 8;
        DrawTextW(dc, shown_.c_str(), static_cast<int>(shown_.size()), &bar,
                  DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_END_ELLIPSIS);
        SelectObject(dc, big);
        SetTextColor(dc, RGB(30, 90, 160));
        DrawTextW(dc, L"Web browser stand-in", -1, &title, DT_CENTER | DT_SINGLELINE | DT_NOPREFIX);
    } else {
        // A white play triangle on the dark blue, the movie's address and the last FSCommand below it.
        const int cx = (r.left + r.right) / 2, cy = (r.top + r.bottom) / 2;
        // Centred on the client area, e.g. a 400 by 300 area gives the points (160,100), (160,200)
        // and (250,150).
        POINT triangle[] = {{cx - 40, cy - 50}, {cx - 40, cy + 50}, {cx + 50, cy}};
        HBRUSH white = CreateSolidBrush(RGB(255, 255, 255));
        HGDIOBJ oldBrush = SelectObject(dc, white);
        Polygon(dc, triangle, 3);
        // The old brush is reselected before the white one is deleted.
        SelectObject(dc, oldBrush);
        DeleteObject(white);
        SetTextColor(dc, RGB(255, 255, 255));
        DrawTextW(dc, L"Flash stand-in", -1, &title, DT_CENTER | DT_SINGLELINE | DT_NOPREFIX);
        SelectObject(dc, small);
        RECT line{r.left + 10, cy + 70, r.right - 10, cy + 92};
        const std::wstring movie = movie_ != nullptr ? std::wstring(movie_, SysStringLen(movie_)) : L"(no movie)";
        // DT_PATH_ELLIPSIS shortens a long address in its middle, keeping its end visible.
        DrawTextW(dc, movie.c_str(), static_cast<int>(movie.size()), &line,
                  DT_CENTER | DT_SINGLELINE | DT_NOPREFIX | DT_PATH_ELLIPSIS);
        OffsetRect(&line, 0, 24);
        const std::wstring last = L"FSCommand: " + shown_;
        DrawTextW(dc, last.c_str(), static_cast<int>(last.size()), &line, DT_CENTER | DT_SINGLELINE | DT_NOPREFIX);
    }
    SelectObject(dc, old);
    DeleteObject(big);
    DeleteObject(small);
}

HRESULT STDMETHODCALLTYPE StandInControl::Invoke(DISPID id, REFIID, LCID, WORD flags, DISPPARAMS* params,
                                                 VARIANT* result, EXCEPINFO* exception, UINT* argumentError) {
    if (params == nullptr) return E_INVALIDARG;
    if (argumentError != nullptr) *argumentError = 0;
    // PUTREF is handled like PUT.
    const bool isPut = (flags & (DISPATCH_PROPERTYPUT | DISPATCH_PROPERTYPUTREF)) != 0;
    if (isPut) {
        // A put must carry exactly one argument, named DISPID_PROPERTYPUT, as InvokeDispatch sends
        // it.
        if (params->cArgs != 1 || params->cNamedArgs != 1 || params->rgdispidNamedArgs == nullptr ||
            params->rgdispidNamedArgs[0] != DISPID_PROPERTYPUT)
            return DISP_E_PARAMNOTOPTIONAL;
        // Base is writable only in the Flash build and Silent only in the browser build; any other
        // put, Movie included, is DISP_E_MEMBERNOTFOUND.
        if (id == kBase && !kBrowser) {
            BSTR text = nullptr;
            // Any value convertible to text is accepted, e.g. the number 5 becomes "5".
            const HRESULT converted = ArgumentText(&params->rgvarg[0], &text);
            if (FAILED(converted)) return converted;
            SysFreeString(base_);
            base_ = text;
            Log("PutBase " + Utf8(text));
            return S_OK;
        }
        if (id == kSilent && kBrowser) {
            VARIANT value;
            VariantInit(&value);
            // Any value convertible to VARIANT_BOOL is accepted, e.g. a nonzero number is true.
            if (FAILED(VariantChangeType(&value, &params->rgvarg[0], 0, VT_BOOL))) return DISP_E_TYPEMISMATCH;
            silent_ = value.boolVal != VARIANT_FALSE;
            Log(std::string("PutSilent ") + (silent_ ? "true" : "false"));
            return S_OK;
        }
        return DISP_E_MEMBERNOTFOUND;
    }
    // Gets and method calls take positional arguments only.
    if (params->cNamedArgs != 0) return DISP_E_NONAMEDARGS;
    switch (id) {
        case kBase:
        case kMovie:
            // Base and Movie are read whatever the call flags, so a method call reads them too.
            if (kBrowser) return DISP_E_MEMBERNOTFOUND;
            if (params->cArgs != 0) return DISP_E_BADPARAMCOUNT;
            if (id == kBase) Log("GetBase " + Utf8(base_));
            // The caller gets a copy; a field never set comes back as an empty string.
            return ReturnText(result, Copy(id == kBase ? base_ : movie_));
        case kLoadMovie: {
            // LoadMovie must be called as a method; a property get is DISP_E_MEMBERNOTFOUND.
            if (kBrowser || (flags & DISPATCH_METHOD) == 0) return DISP_E_MEMBERNOTFOUND;
            // Two arguments, layer and url; the layer is not read.
            if (params->cArgs != 2) return DISP_E_BADPARAMCOUNT;
            BSTR url = nullptr;  // arguments come last to first: rgvarg[0] is the url
            const HRESULT converted = ArgumentText(&params->rgvarg[0], &url);
            if (FAILED(converted)) return converted;
            // A movie named to fail, for tests of the host's error reporting.
            if (std::wstring(url, SysStringLen(url)).find(L"stand-in-fails") != std::wstring::npos) {
                Log("LoadMovie-fails " + Utf8(url));
                SysFreeString(url);
                // The error goes out through EXCEPINFO with DISP_E_EXCEPTION, so the caller can
                // report the description; its strings become the caller's to free.
                if (exception != nullptr) {
                    *exception = EXCEPINFO{};
                    exception->scode = E_FAIL;
                    exception->bstrSource = SysAllocString(L"ShockwaveFlash");
                    exception->bstrDescription = SysAllocString(L"the stand-in cannot play this movie");
                }
                return DISP_E_EXCEPTION;
            }
            const HRESULT loaded = LoadMovie(url);
            SysFreeString(url);
            // The method returns nothing; result is set to VT_EMPTY.
            if (result != nullptr) VariantInit(result);
            return loaded;
        }
        case kCallFunction: {
            if (kBrowser || (flags & DISPATCH_METHOD) == 0) return DISP_E_MEMBERNOTFOUND;
            if (params->cArgs != 1) return DISP_E_BADPARAMCOUNT;
            BSTR request = nullptr;
            const HRESULT converted = ArgumentText(&params->rgvarg[0], &request);
            if (FAILED(converted)) return converted;
            Log("CallFunction " + Utf8(request));
            SysFreeString(request);
            // Every request gets the same answer after it is logged.
            return ReturnText(result, SysAllocString(L"<undefined/>"));
        }
        case kJoin: {
            if (kBrowser || (flags & DISPATCH_METHOD) == 0) return DISP_E_MEMBERNOTFOUND;
            if (params->cArgs != 2) return DISP_E_BADPARAMCOUNT;
            BSTR first = nullptr;
            BSTR second = nullptr;
            // rgvarg[1] is the first argument and rgvarg[0] the second, e.g. Join("x", "y") gives
            // "x|y".
            HRESULT converted = ArgumentText(&params->rgvarg[1], &first);
            if (SUCCEEDED(converted)) converted = ArgumentText(&params->rgvarg[0], &second);
            BSTR joined = nullptr;
            if (SUCCEEDED(converted)) {
                const UINT a = SysStringLen(first), b = SysStringLen(second);
                // Allocates a+1+b units with the length set; the content is copied in after.
                joined = SysAllocStringLen(nullptr, a + 1 + b);
                if (joined != nullptr) {
                    CopyMemory(joined, first, a * sizeof(OLECHAR));
                    joined[a] = L'|';
                    CopyMemory(joined + a + 1, second, b * sizeof(OLECHAR));
                }
            }
            // Both inputs are freed on every path; after a failed conversion joined is still null.
            SysFreeString(first);
            SysFreeString(second);
            if (FAILED(converted)) return converted;
            // A failed allocation leaves joined null, which ReturnText reports as E_OUTOFMEMORY.
            return ReturnText(result, joined);
        }
        case kSilent:
            if (!kBrowser) return DISP_E_MEMBERNOTFOUND;
            // Silent is read whatever the flags and argument count.
            if (result != nullptr) {
                VariantInit(result);
                result->vt = VT_BOOL;
                result->boolVal = silent_ ? VARIANT_TRUE : VARIANT_FALSE;
            }
            return S_OK;
        case kLocationUrl:
            if (!kBrowser) return DISP_E_MEMBERNOTFOUND;
            // The address of the last Navigate, empty before any.
            return ReturnText(result, SysAllocStringLen(shown_.data(), static_cast<UINT>(shown_.size())));
        case kNavigate: {
            if (!kBrowser || (flags & DISPATCH_METHOD) == 0) return DISP_E_MEMBERNOTFOUND;
            // The url and up to four optional arguments.
            if (params->cArgs < 1 || params->cArgs > 5) return DISP_E_BADPARAMCOUNT;
            BSTR url = nullptr;  // the first argument is the last in rgvarg
            // rgvarg lists arguments last to first, so the url is its last element.
            const HRESULT converted = ArgumentText(&params->rgvarg[params->cArgs - 1], &url);
            if (FAILED(converted)) return converted;
            std::string missing;
            // Optional arguments are logged last first, "-" when omitted and "x" otherwise; e.g.
            // Navigate(u, omitted, "f") gives cArgs 3 and "x-", logged as "Navigate u\t3x-".
            for (UINT i = 0; i + 1 < params->cArgs; ++i) {
                const VARIANT& v = params->rgvarg[i];
                missing += (v.vt == VT_ERROR && v.scode == DISP_E_PARAMNOTFOUND) ? "-" : "x";
            }
            // The address is only recorded and shown; nothing is loaded.
            shown_.assign(url, SysStringLen(url));
            Log("Navigate " + Utf8(url) + "\t" + std::to_string(params->cArgs) + missing);
            SysFreeString(url);
            if (window_ != nullptr) InvalidateRect(window_, nullptr, FALSE);
            if (result != nullptr) VariantInit(result);
            return S_OK;
        }
        default:
            return DISP_E_MEMBERNOTFOUND;
    }
}

class StandInFactory final : public IClassFactory {
public:
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override {
        if (object == nullptr) return E_POINTER;
        if (IsEqualIID(iid, IID_IUnknown) || IsEqualIID(iid, IID_IClassFactory)) {
            *object = static_cast<IClassFactory*>(this);
            AddRef();
            return S_OK;
        }
        *object = nullptr;
        return E_NOINTERFACE;
    }
    // The factory is static; its references only keep the server loaded.
    ULONG STDMETHODCALLTYPE AddRef() override {
        InterlockedIncrement(&g_serverLocks);
        return 2;
    }
    ULONG STDMETHODCALLTYPE Release() override {
        InterlockedDecrement(&g_serverLocks);
        return 1;
    }
    HRESULT STDMETHODCALLTYPE CreateInstance(IUnknown* outer, REFIID iid, void** object) override {
        if (object == nullptr) return E_POINTER;
        *object = nullptr;
        // Aggregation is not supported.
        if (outer != nullptr) return CLASS_E_NOAGGREGATION;
        // nothrow new turns an allocation failure into E_OUTOFMEMORY instead of an exception
        // crossing the COM boundary.
        auto* control = new (std::nothrow) StandInControl();
        if (control == nullptr) return E_OUTOFMEMORY;
        // QueryInterface adds the caller's reference; dropping the creation reference then leaves
        // exactly that one, or deletes the control when the interface is not supported.
        const HRESULT result = control->QueryInterface(iid, object);
        static_cast<IDispatch*>(control)->Release();
        return result;
    }
    HRESULT STDMETHODCALLTYPE LockServer(BOOL lock) override {
        if (lock)
            InterlockedIncrement(&g_serverLocks);
        else
            InterlockedDecrement(&g_serverLocks);
        return S_OK;
    }
};

// The one factory of the DLL; DllGetClassObject hands it out.
StandInFactory g_factory;

// Writes one REG_SZ value under HKEY_CLASSES_ROOT, creating the key path as needed; a null name
// sets the key's default value. The size counts the terminating zero, e.g. "Apartment" takes 20
// bytes.
bool SetKeyValue(const std::wstring& keyPath, const wchar_t* valueName, const std::wstring& value) {
    HKEY key = nullptr;
    if (RegCreateKeyExW(HKEY_CLASSES_ROOT, keyPath.c_str(), 0, nullptr, 0, KEY_WRITE, nullptr, &key, nullptr) !=
        ERROR_SUCCESS)
        return false;
    const DWORD bytes = static_cast<DWORD>((value.size() + 1) * sizeof(wchar_t));
    const bool ok =
        RegSetValueExW(key, valueName, 0, REG_SZ, reinterpret_cast<const BYTE*>(value.c_str()), bytes) == ERROR_SUCCESS;
    RegCloseKey(key);
    return ok;
}

}  // namespace

extern "C" {

BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID) {
    if (reason == DLL_PROCESS_ATTACH) {
        g_module = instance;
        // Only process attach is handled, so thread attach and detach calls are switched off.
        DisableThreadLibraryCalls(instance);
    }
    return TRUE;
}

HRESULT STDAPICALLTYPE DllGetClassObject(REFCLSID clsid, REFIID iid, void** object) {
    if (object == nullptr) return E_POINTER;
    *object = nullptr;
    // Only the one class of this build is served.
    if (!IsEqualCLSID(clsid, kClsid)) return CLASS_E_CLASSNOTAVAILABLE;
    return g_factory.QueryInterface(iid, object);
}

// Unloading is allowed only with no live control and no lock, factory references included.
HRESULT STDAPICALLTYPE DllCanUnloadNow() { return g_liveObjects == 0 && g_serverLocks == 0 ? S_OK : S_FALSE; }

HRESULT STDAPICALLTYPE DllRegisterServer() {
    wchar_t path[MAX_PATH * 4] = {};
    const DWORD length = GetModuleFileNameW(g_module, path, MAX_PATH * 4);
    // A module path that fills the buffer fails registration.
    if (length == 0 || length >= MAX_PATH * 4) return SELFREG_E_CLASS;
    const std::wstring classKey = std::wstring(L"CLSID\\") + kClsidText;
    // The class key gets the description, the DLL path as in-process server and the apartment
    // threading model; && stops at the first failed write.
    bool ok = SetKeyValue(classKey, nullptr, kDescription) &&
              SetKeyValue(classKey + L"\\InprocServer32", nullptr, path) &&
              SetKeyValue(classKey + L"\\InprocServer32", L"ThreadingModel", L"Apartment");
    // The Flash build also links ProgID and class id both ways.
    if (kProgId != nullptr)
        ok = ok && SetKeyValue(classKey + L"\\ProgID", nullptr, kProgId) &&
             SetKeyValue(kProgId, nullptr, kDescription) &&
             SetKeyValue(std::wstring(kProgId) + L"\\CLSID", nullptr, kClsidText);
    Log(std::string("DllRegisterServer ") + (ok ? "ok" : "failed"));
    return ok ? S_OK : SELFREG_E_CLASS;
}

HRESULT STDAPICALLTYPE DllUnregisterServer() {
    const std::wstring classKey = std::wstring(L"CLSID\\") + kClsidText;
    const LSTATUS a = RegDeleteTreeW(HKEY_CLASSES_ROOT, classKey.c_str());
    const LSTATUS b = kProgId != nullptr ? RegDeleteTreeW(HKEY_CLASSES_ROOT, kProgId) : ERROR_SUCCESS;
    const bool ok =
        (a == ERROR_SUCCESS || a == ERROR_FILE_NOT_FOUND) && (b == ERROR_SUCCESS || b == ERROR_FILE_NOT_FOUND);
    return ok ? S_OK : SELFREG_E_CLASS;
}

}  // extern "C"
