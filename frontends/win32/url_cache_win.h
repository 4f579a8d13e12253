// WinINet's URL cache: enumeration of the entries' source addresses and deletion by address. UI thread.
#pragma once

#include "core/platform/url_cache.h"

namespace orlune {

class WinUrlCache final : public IUrlCache {
public:
    std::unique_ptr<IUrlCacheEnumeration> Enumerate() override;
    bool Delete(const Text& sourceUrl) override;
};

}  // namespace orlune
