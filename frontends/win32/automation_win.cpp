/*
 * Late-bound COM automation. CreateObject sets up a ComApartment, resolves the ProgID to a CLSID
 * and creates the object as a local or in-process server for IDispatch. The resulting wrapper owns
 * both the apartment and the interface. Each Put, Get or Call looks the member's DISPID up by
 * name. It converts the AutoValue arguments into VARIANTs, calls InvokeDispatch and converts the
 * result back into an AutoValue.
 */
#include "frontends/win32/automation_win.h"

#include "frontends/win32/win_api.h"
#include <oleauto.h>

#include <memory>
#include <vector>

#include "frontends/win32/com_apartment.h"
#include "frontends/win32/dispatch_call.h"
#include "frontends/win32/wide.h"
#include "frontends/win32/win_error.h"

namespace orlune {
namespace {

// A VARIANT cleared on every path.
struct Variant {
    // Variant owns value: VariantClear on destruction frees any BSTR or other resource it holds.
    // Copying is deleted so the clear happens once.
    VARIANT value;
    Variant() { VariantInit(&value); }
    ~Variant() { VariantClear(&value); }
    Variant(const Variant&) = delete;
    Variant& operator=(const Variant&) = delete;
};

// A monostate, or any alternative not handled below, leaves the VT_EMPTY that VariantInit sets.
void ToVariant(const AutoValue& from, VARIANT& to) {
    VariantInit(&to);
    if (const auto* b = std::get_if<bool>(&from)) {
        to.vt = VT_BOOL;
        to.boolVal = *b ? VARIANT_TRUE : VARIANT_FALSE;
    } else if (const auto* i = std::get_if<std::int32_t>(&from)) {
        to.vt = VT_I4;
        to.lVal = *i;
    } else if (const auto* l = std::get_if<std::int64_t>(&from)) {
        to.vt = VT_I8;
        to.llVal = *l;
    } else if (const auto* d = std::get_if<double>(&from)) {
        to.vt = VT_R8;
        to.dblVal = *d;
    } else if (const auto* t = std::get_if<Text>(&from)) {
        // The explicit length keeps embedded zero code units; Text's units are taken as OLECHARs
        // unchanged.
        to.bstrVal = SysAllocStringLen(reinterpret_cast<const OLECHAR*>(t->data()), static_cast<UINT>(t->size()));
        if (to.bstrVal == nullptr) throw std::bad_alloc();
        // vt is set only after the allocation succeeds, so a failed allocation leaves VT_EMPTY.
        to.vt = VT_BSTR;
    }
}

AutoValue FromVariant(const VARIANT& from) {
    switch (from.vt) {
        case VT_EMPTY:
        case VT_NULL:
            return std::monostate{};
        case VT_BOOL:
            return from.boolVal != VARIANT_FALSE;
        case VT_I1:
            // Integer types up to 16 bits, VT_I4 and VT_INT all fit in int32. VT_UI4 and VT_UINT
            // go to int64 because values above 2^31 − 1, such as 4,000,000,000, would not fit.
            return std::int32_t{from.cVal};
        case VT_UI1:
            return std::int32_t{from.bVal};
        case VT_I2:
            return std::int32_t{from.iVal};
        case VT_UI2:
            return std::int32_t{from.uiVal};
        case VT_I4:
            return std::int32_t{from.lVal};
        case VT_INT:
            return std::int32_t{from.intVal};
        case VT_UI4:
            return std::int64_t{from.ulVal};
        case VT_UINT:
            return std::int64_t{from.uintVal};
        case VT_I8:
            return std::int64_t{from.llVal};
        case VT_R4:
            return double{from.fltVal};
        case VT_R8:
            return from.dblVal;
        case VT_BSTR:
            // A null BSTR stands for the empty string.
            return from.bstrVal ? FromWide(from.bstrVal, SysStringLen(from.bstrVal)) : Text();
        default:
            break;
    }
    // Anything else that has a text form (dates, currency, ...) is handed over as text.
    Variant text;
    // Conversion uses flags 0. A failure, or a result that is not a BSTR, throws with the numeric
    // vt; text is cleared on every path.
    if (FAILED(VariantChangeType(&text.value, const_cast<VARIANT*>(&from), 0, VT_BSTR)) || text.value.vt != VT_BSTR)
        throw Error("automation value of type " + std::to_string(from.vt) + " has no text form");
    return FromWide(text.value.bstrVal, SysStringLen(text.value.bstrVal));
}

class WinAutomationObject final : public IAutomationObject {
public:
    // Takes over one reference of dispatch.
    WinAutomationObject(std::unique_ptr<ComApartment> com, IDispatch* dispatch)
        : com_(std::move(com)), dispatch_(dispatch) {}
    // Releases the one reference taken over at construction.
    ~WinAutomationObject() override { dispatch_->Release(); }

    void Put(const Text& property, const AutoValue& value) override {
        std::vector<AutoValue> args{value};
        Invoke(property, DISPATCH_PROPERTYPUT, args);
    }

    AutoValue Get(const Text& property) override { return Invoke(property, DISPATCH_PROPERTYGET, {}); }

    AutoValue Call(const Text& method, const std::vector<AutoValue>& args) override {
        // Passing both flags lets the name be a method or a property read with arguments.
        return Invoke(method, DISPATCH_METHOD | DISPATCH_PROPERTYGET, args);
    }

private:
    DISPID MemberId(const Text& name) {
        std::wstring wide = ToWideZ(name);
        // GetIDsOfNames needs a zero-terminated name, hence ToWideZ.
        LPOLESTR names[] = {wide.data()};
        DISPID id = DISPID_UNKNOWN;
        const HRESULT result = dispatch_->GetIDsOfNames(IID_NULL, names, 1, LOCALE_USER_DEFAULT, &id);
        if (FAILED(result))
            ThrowOsError(static_cast<std::uint32_t>(result), "unknown automation member " + ToUtf8(name));
        return id;
    }

    AutoValue Invoke(const Text& name, WORD flags, const std::vector<AutoValue>& args) {
        const DISPID id = MemberId(name);
        DispatchArgs variants(args.size());
        for (std::size_t i = 0; i < args.size(); ++i) ToVariant(args[i], variants.Argument(i));
        Variant result;
        // A property put asks for no result, so result stays VT_EMPTY and comes back as monostate.
        InvokeDispatch(*dispatch_, id, flags, variants, flags == DISPATCH_PROPERTYPUT ? nullptr : &result.value,
                       "automation call " + ToUtf8(name));
        return FromVariant(result.value);
    }

    std::unique_ptr<ComApartment> com_;  // released after dispatch_
    IDispatch* dispatch_;                // never null
};

}  // namespace

std::unique_ptr<IAutomationObject> WinAutomationServer::CreateObject(const Text& progId) {
    // The apartment is created first so COM is ready for CLSIDFromProgID and CoCreateInstance.
    auto com = std::make_unique<ComApartment>();
    CLSID clsid{};
    HRESULT result = CLSIDFromProgID(ToWideZ(progId).c_str(), &clsid);
    if (FAILED(result)) ThrowOsError(static_cast<std::uint32_t>(result), "class not available: " + ToUtf8(progId));
    IDispatch* dispatch = nullptr;
    result = CoCreateInstance(clsid, nullptr, CLSCTX_LOCAL_SERVER | CLSCTX_INPROC_SERVER, IID_IDispatch,
                              reinterpret_cast<void**>(&dispatch));
    // A success code with a null interface still throws, reporting that code.
    if (FAILED(result) || dispatch == nullptr)
        ThrowOsError(static_cast<std::uint32_t>(result), "cannot create " + ToUtf8(progId));
    return std::make_unique<WinAutomationObject>(std::move(com), dispatch);
}

}  // namespace orlune
