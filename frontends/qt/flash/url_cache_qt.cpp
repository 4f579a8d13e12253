/*
 * Exposes the disk cache's entries to the core as source URLs. Enumerate takes a snapshot of the
 * "*.d" files under the cache folder and hands it, with the cache reference, to an Enumeration.
 * Each call to Next reads the next file's metadata and yields its URL. Files whose metadata or URL
 * is invalid are skipped. Delete removes an entry by URL through the cache itself.
 */
#include "frontends/qt/flash/url_cache_qt.h"

#include <QDirIterator>
#include <QNetworkDiskCache>
#include <QStringList>
#include <QUrl>

#include "frontends/qt/text_qt.h"

namespace orlune::qt {
namespace {

class Enumeration : public orlune::IUrlCacheEnumeration {
public:
    Enumeration(QNetworkDiskCache& cache, QStringList files) : cache_(cache), files_(std::move(files)) {}

    bool Next(orlune::Text& sourceUrl) override {
        while (next_ < files_.size()) {
            // next_ advances before the check, so a file that is skipped is never read again.
            const QNetworkCacheMetaData meta = cache_.fileMetaData(files_.at(next_++));
            if (meta.isValid() && meta.url().isValid()) {
                sourceUrl = ToText(meta.url().toString());
                return true;
            }
        }
        return false;
    }

private:
    QNetworkDiskCache& cache_;
    QStringList files_;
    qsizetype next_ = 0;
};

}  // namespace

std::unique_ptr<orlune::IUrlCacheEnumeration> QtUrlCache::Enumerate() {
    QStringList files;
    const QString folder = cache_.cacheDirectory();
    if (!folder.isEmpty()) {
        // The cache keeps each entry in a file "<hash>.d" below its folder; half-written ones are skipped
        // by fileMetaData.
        QDirIterator it(folder, {QStringLiteral("*.d")}, QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) files.append(it.next());
        // The list is sorted so the order of entries does not depend on the order the directory
        // iterator returns them.
        files.sort();
    }
    return std::make_unique<Enumeration>(cache_, std::move(files));
}

bool QtUrlCache::Delete(const orlune::Text& sourceUrl) {
    const QUrl url(ToQString(sourceUrl));
    return url.isValid() && cache_.remove(url);
}

}  // namespace orlune::qt
