// The system URL cache of the Linux front end: the entries of the QNetworkDiskCache through which the Flash
// views fetch movies and everything the movies load. Source addresses are given in Qt's readable form
// (letters outside ASCII decoded). GUI thread only.
#pragma once

#include "core/platform/url_cache.h"

class QNetworkDiskCache;

namespace orlune::qt {

class QtUrlCache : public orlune::IUrlCache {
public:
    // cache is not owned and must outlive this object and its enumerations.
    explicit QtUrlCache(QNetworkDiskCache& cache) : cache_(cache) {}

    // Lists the entries present when it is called; entries deleted meanwhile are skipped.
    std::unique_ptr<orlune::IUrlCacheEnumeration> Enumerate() override;
    bool Delete(const orlune::Text& sourceUrl) override;

private:
    QNetworkDiskCache& cache_;
};

}  // namespace orlune::qt
