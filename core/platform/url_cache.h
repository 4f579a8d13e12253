// The system's URL cache (WinINet's on Windows; the front end's own elsewhere).
#pragma once

#include <memory>

#include "core/platform/text.h"

namespace orlune {

// One pass over the cache's entries. The enumeration handle is closed when the object is destroyed.
class IUrlCacheEnumeration {
public:
    virtual ~IUrlCacheEnumeration() = default;
    // Fetches the next entry's source address; false when there is none or it cannot be fetched.
    virtual bool Next(Text& sourceUrl) = 0;
};

class IUrlCache {
public:
    virtual ~IUrlCache() = default;
    // Starts an enumeration positioned before the first entry; never null.
    virtual std::unique_ptr<IUrlCacheEnumeration> Enumerate() = 0;
    // Deletes the entry of that source address; false when it could not be deleted. Safe during an
    // enumeration.
    virtual bool Delete(const Text& sourceUrl) = 0;
};

class NullUrlCache : public IUrlCache {
    struct Empty : IUrlCacheEnumeration {
        bool Next(Text&) override { return false; }
    };

public:
    std::unique_ptr<IUrlCacheEnumeration> Enumerate() override { return std::make_unique<Empty>(); }
    bool Delete(const Text&) override { return false; }
};

}  // namespace orlune
