// An in-process COM server of our own under the class id of the Shockwave Flash control, embedded in
// builds that carry no Adobe runtime. It registers itself like the real control (DllRegisterServer), so
// the start-up check, the registration tool and late-bound automation can be exercised end to end. Its
// object is a plain automation object (IUnknown, IDispatch), not a visual control:
//   Base (text property), Movie (read-only text), LoadMovie(layer, url) sets Movie, Join(a, b) -> "a|b".
// Apartment-threaded; all calls come from the creating thread.
#include <windows.h>
#include <oleauto.h>
#include <olectl.h>

#include <new>

namespace {

// {D27CDB6E-AE6D-11CF-96B8-444553540000}
constexpr CLSID kClsid = {0xD27CDB6E, 0xAE6D, 0x11CF, {0x96, 0xB8, 0x44, 0x45, 0x53, 0x54, 0x00, 0x00}};
constexpr const wchar_t* kClsidText = L"{D27CDB6E-AE6D-11CF-96B8-444553540000}";
constexpr const wchar_t* kProgId = L"ShockwaveFlash.ShockwaveFlash";

HMODULE g_module = nullptr;
LONG g_liveObjects = 0;
LONG g_serverLocks = 0;

enum MemberId : DISPID { kBase = 1, kMovie = 2, kLoadMovie = 3, kJoin = 4 };

struct Member {
    const wchar_t* name;
    DISPID id;
};
constexpr Member kMembers[] = {{L"Base", kBase}, {L"Movie", kMovie}, {L"LoadMovie", kLoadMovie}, {L"Join", kJoin}};

// Converts one argument to text; the caller frees the result.
HRESULT ArgumentText(VARIANT* argument, BSTR* text) {
    VARIANT converted;
    VariantInit(&converted);
    const HRESULT result = VariantChangeType(&converted, argument, 0, VT_BSTR);
    if (FAILED(result)) return DISP_E_TYPEMISMATCH;
    *text = converted.bstrVal;
    return S_OK;
}

class StandInControl final : public IDispatch {
public:
    StandInControl() { InterlockedIncrement(&g_liveObjects); }
    ~StandInControl() {
        SysFreeString(base_);
        SysFreeString(movie_);
        InterlockedDecrement(&g_liveObjects);
    }

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override {
        if (object == nullptr) return E_POINTER;
        if (IsEqualIID(iid, IID_IUnknown) || IsEqualIID(iid, IID_IDispatch)) {
            *object = static_cast<IDispatch*>(this);
            AddRef();
            return S_OK;
        }
        *object = nullptr;
        return E_NOINTERFACE;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return static_cast<ULONG>(InterlockedIncrement(&references_)); }
    ULONG STDMETHODCALLTYPE Release() override {
        const LONG left = InterlockedDecrement(&references_);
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
        return DISP_E_BADINDEX;
    }
    HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID, LPOLESTR* names, UINT count, LCID, DISPID* ids) override {
        if (names == nullptr || ids == nullptr || count == 0) return E_INVALIDARG;
        HRESULT result = S_OK;
        for (UINT i = 0; i < count; ++i) ids[i] = DISPID_UNKNOWN;
        for (const Member& member : kMembers) {
            if (names[0] != nullptr && lstrcmpiW(names[0], member.name) == 0) ids[0] = member.id;
        }
        if (ids[0] == DISPID_UNKNOWN || count > 1) result = DISP_E_UNKNOWNNAME;
        return result;
    }

    HRESULT STDMETHODCALLTYPE Invoke(DISPID id, REFIID, LCID, WORD flags, DISPPARAMS* params, VARIANT* result,
                                     EXCEPINFO*, UINT* argumentError) override {
        if (params == nullptr) return E_INVALIDARG;
        if (argumentError != nullptr) *argumentError = 0;
        const bool isPut = (flags & (DISPATCH_PROPERTYPUT | DISPATCH_PROPERTYPUTREF)) != 0;
        if (isPut) {
            if (id != kBase) return DISP_E_MEMBERNOTFOUND;
            if (params->cArgs != 1 || params->cNamedArgs != 1 || params->rgdispidNamedArgs == nullptr ||
                params->rgdispidNamedArgs[0] != DISPID_PROPERTYPUT)
                return DISP_E_PARAMNOTOPTIONAL;
            BSTR text = nullptr;
            const HRESULT converted = ArgumentText(&params->rgvarg[0], &text);
            if (FAILED(converted)) return converted;
            SysFreeString(base_);
            base_ = text;
            return S_OK;
        }
        if (params->cNamedArgs != 0) return DISP_E_NONAMEDARGS;
        switch (id) {
            case kBase:
            case kMovie:
                if (params->cArgs != 0) return DISP_E_BADPARAMCOUNT;
                return ReturnText(result, SysAllocStringLen(id == kBase ? base_ : movie_,
                                                            SysStringLen(id == kBase ? base_ : movie_)));
            case kLoadMovie: {
                if ((flags & DISPATCH_METHOD) == 0) return DISP_E_MEMBERNOTFOUND;
                if (params->cArgs != 2) return DISP_E_BADPARAMCOUNT;
                BSTR url = nullptr;  // arguments come last to first: rgvarg[0] is the url
                const HRESULT converted = ArgumentText(&params->rgvarg[0], &url);
                if (FAILED(converted)) return converted;
                SysFreeString(movie_);
                movie_ = url;
                if (result != nullptr) VariantInit(result);
                return S_OK;
            }
            case kJoin: {
                if ((flags & DISPATCH_METHOD) == 0) return DISP_E_MEMBERNOTFOUND;
                if (params->cArgs != 2) return DISP_E_BADPARAMCOUNT;
                BSTR first = nullptr;
                BSTR second = nullptr;
                HRESULT converted = ArgumentText(&params->rgvarg[1], &first);
                if (SUCCEEDED(converted)) converted = ArgumentText(&params->rgvarg[0], &second);
                BSTR joined = nullptr;
                if (SUCCEEDED(converted)) {
                    const UINT a = SysStringLen(first), b = SysStringLen(second);
                    joined = SysAllocStringLen(nullptr, a + 1 + b);
                    if (joined != nullptr) {
                        CopyMemory(joined, first, a * sizeof(OLECHAR));
                        joined[a] = L'|';
                        CopyMemory(joined + a + 1, second, b * sizeof(OLECHAR));
                    }
                }
                SysFreeString(first);
                SysFreeString(second);
                if (FAILED(converted)) return converted;
                return ReturnText(result, joined);
            }
            default:
                return DISP_E_MEMBERNOTFOUND;
        }
    }

private:
    static HRESULT ReturnText(VARIANT* result, BSTR text) {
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

    LONG references_ = 1;
    BSTR base_ = nullptr;
    BSTR movie_ = nullptr;
};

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
        if (outer != nullptr) return CLASS_E_NOAGGREGATION;
        auto* control = new (std::nothrow) StandInControl();
        if (control == nullptr) return E_OUTOFMEMORY;
        const HRESULT result = control->QueryInterface(iid, object);
        control->Release();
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

StandInFactory g_factory;

bool SetKeyValue(const wchar_t* keyPath, const wchar_t* valueName, const wchar_t* value) {
    HKEY key = nullptr;
    if (RegCreateKeyExW(HKEY_CLASSES_ROOT, keyPath, 0, nullptr, 0, KEY_WRITE, nullptr, &key, nullptr) != ERROR_SUCCESS)
        return false;
    const DWORD bytes = static_cast<DWORD>((lstrlenW(value) + 1) * sizeof(wchar_t));
    const bool ok =
        RegSetValueExW(key, valueName, 0, REG_SZ, reinterpret_cast<const BYTE*>(value), bytes) == ERROR_SUCCESS;
    RegCloseKey(key);
    return ok;
}

}  // namespace

extern "C" {

BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID) {
    if (reason == DLL_PROCESS_ATTACH) {
        g_module = instance;
        DisableThreadLibraryCalls(instance);
    }
    return TRUE;
}

HRESULT STDAPICALLTYPE DllGetClassObject(REFCLSID clsid, REFIID iid, void** object) {
    if (object == nullptr) return E_POINTER;
    *object = nullptr;
    if (!IsEqualCLSID(clsid, kClsid)) return CLASS_E_CLASSNOTAVAILABLE;
    return g_factory.QueryInterface(iid, object);
}

HRESULT STDAPICALLTYPE DllCanUnloadNow() { return g_liveObjects == 0 && g_serverLocks == 0 ? S_OK : S_FALSE; }

HRESULT STDAPICALLTYPE DllRegisterServer() {
    wchar_t path[MAX_PATH * 4] = {};
    const DWORD length = GetModuleFileNameW(g_module, path, MAX_PATH * 4);
    if (length == 0 || length >= MAX_PATH * 4) return SELFREG_E_CLASS;
    wchar_t classKey[128] = L"CLSID\\";
    lstrcatW(classKey, kClsidText);
    wchar_t serverKey[160];
    lstrcpyW(serverKey, classKey);
    lstrcatW(serverKey, L"\\InprocServer32");
    wchar_t progIdKey[160];
    lstrcpyW(progIdKey, classKey);
    lstrcatW(progIdKey, L"\\ProgID");
    wchar_t progIdClassKey[128];
    lstrcpyW(progIdClassKey, kProgId);
    lstrcatW(progIdClassKey, L"\\CLSID");
    const bool ok = SetKeyValue(classKey, nullptr, L"Orlune stand-in for the Shockwave Flash control") &&
                    SetKeyValue(serverKey, nullptr, path) && SetKeyValue(serverKey, L"ThreadingModel", L"Apartment") &&
                    SetKeyValue(progIdKey, nullptr, kProgId) &&
                    SetKeyValue(kProgId, nullptr, L"Orlune stand-in for the Shockwave Flash control") &&
                    SetKeyValue(progIdClassKey, nullptr, kClsidText);
    return ok ? S_OK : SELFREG_E_CLASS;
}

HRESULT STDAPICALLTYPE DllUnregisterServer() {
    wchar_t classKey[128] = L"CLSID\\";
    lstrcatW(classKey, kClsidText);
    const LSTATUS a = RegDeleteTreeW(HKEY_CLASSES_ROOT, classKey);
    const LSTATUS b = RegDeleteTreeW(HKEY_CLASSES_ROOT, kProgId);
    const bool ok =
        (a == ERROR_SUCCESS || a == ERROR_FILE_NOT_FOUND) && (b == ERROR_SUCCESS || b == ERROR_FILE_NOT_FOUND);
    return ok ? S_OK : SELFREG_E_CLASS;
}

}  // extern "C"
