#include "frontends/win32/com_apartment.h"

#include <objbase.h>

namespace orlune {

// S_OK and S_FALSE both count one use that must be ended; RPC_E_CHANGED_MODE (a multithreaded apartment
// already) leaves COM usable and nothing to end.
ComApartment::ComApartment() { initialized_ = SUCCEEDED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED)); }

ComApartment::~ComApartment() {
    if (initialized_) CoUninitialize();
}

}  // namespace orlune
