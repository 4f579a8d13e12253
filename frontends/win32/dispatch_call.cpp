/*
 * Runs one late-bound call through IDispatch::Invoke and turns a failing HRESULT into an OsError
 * that carries the object's own description. A caller sizes a DispatchArgs, fills its VARIANTs
 * through Argument, then passes it to InvokeDispatch. The VARIANTs are cleared only when
 * DispatchArgs is destroyed, after the call has returned.
 */
#include "frontends/win32/dispatch_call.h"

#include "frontends/win32/wide.h"
#include "frontends/win32/win_error.h"

namespace orlune {

DispatchArgs::DispatchArgs(std::size_t count) : variants_(count) {
    for (auto& v : variants_) VariantInit(&v);
}

DispatchArgs::~DispatchArgs() {
    for (auto& v : variants_) VariantClear(&v);
}

void InvokeDispatch(IDispatch& dispatch, DISPID id, WORD flags, DispatchArgs& args, VARIANT* result,
                    const std::string& what) {
    DISPID putId = DISPID_PROPERTYPUT;
    DISPPARAMS params{};
    params.cArgs = static_cast<UINT>(args.variants_.size());
    params.rgvarg = args.variants_.empty() ? nullptr : args.variants_.data();
    if (flags == DISPATCH_PROPERTYPUT) {
        params.cNamedArgs = 1;
        params.rgdispidNamedArgs = &putId;
    }
    EXCEPINFO exception{};
    UINT argumentError = 0;
    const HRESULT status =
        dispatch.Invoke(id, IID_NULL, LOCALE_USER_DEFAULT, flags, &params, result, &exception, &argumentError);
    // An object may defer filling in the exception; its callback runs first, so the description is
    // there when it is read below.
    if (status == DISP_E_EXCEPTION && exception.pfnDeferredFillIn != nullptr) exception.pfnDeferredFillIn(&exception);
    Text description;
    if (exception.bstrDescription != nullptr) description = FromWide(exception.bstrDescription);
    // SysFreeString does nothing on null, so all three strings are freed whether or not the object
    // set them.
    SysFreeString(exception.bstrSource);
    SysFreeString(exception.bstrDescription);
    SysFreeString(exception.bstrHelpFile);
    if (FAILED(status)) {
        std::string message = what + " failed";
        if (!description.empty()) message += " (" + ToUtf8(description) + ")";
        ThrowOsError(static_cast<std::uint32_t>(status), message);
    }
}

}  // namespace orlune
