// One late-bound call through IDispatch::Invoke, shared by the automation server and the control container.
#pragma once

#include "frontends/win32/win_api.h"

#include <oleauto.h>

#include <cstddef>
#include <string>
#include <vector>

namespace orlune {

// The arguments of one call, owned: each VARIANT is initialised empty and cleared when the call is over.
class DispatchArgs {
public:
    explicit DispatchArgs(std::size_t count);
    ~DispatchArgs();
    DispatchArgs(const DispatchArgs&) = delete;
    DispatchArgs& operator=(const DispatchArgs&) = delete;

    // The VARIANT of the i-th argument in the caller's order (IDispatch takes them last to first).
    VARIANT& Argument(std::size_t i) { return variants_[variants_.size() - 1 - i]; }

private:
    friend void InvokeDispatch(IDispatch&, DISPID, WORD, DispatchArgs&, VARIANT*, const std::string&);
    std::vector<VARIANT> variants_;
};

// Calls member id with flags (a property put names its one argument DISPID_PROPERTYPUT). result may be
// null. On failure throws OsError with the HRESULT and "<what> failed", followed by the exception's own
// description when the object gave one; the exception's strings are freed on every path.
void InvokeDispatch(IDispatch& dispatch, DISPID id, WORD flags, DispatchArgs& args, VARIANT* result,
                    const std::string& what);

}  // namespace orlune
