// What every Flash view of the process shares: the web profile the Flash page runs in, the movies' network
// access (a QNetworkAccessManager over a QNetworkDiskCache in the user's cache folder) and the folder of
// the page and of Ruffle. GUI thread only.
//
// Ruffle fetches the movie and everything the movie loads with fetch(). The page forwards the web
// (http/https) ones over XMLHttpRequest to the URL scheme "orlune-net:", which this runtime answers with
// its QNetworkAccessManager, so the movies' downloads go through the disk cache that QtUrlCache purges.
// file:// addresses (local movies, Ruffle itself) are fetched by the page directly.
#pragma once

#include <QObject>
#include <QString>

class QNetworkAccessManager;
class QNetworkDiskCache;
class QWebEngineProfile;

namespace orlune::qt {

class MovieRequestHandler;

class FlashRuntime : public QObject {
    Q_OBJECT
public:
    // Must run before the QApplication is constructed: registers the "orlune-net" scheme, shares OpenGL
    // contexts (web views in widgets need it) and, when the process runs as root, sets
    // QTWEBENGINE_DISABLE_SANDBOX=1 unless the environment decides (Qt WebEngine refuses to start otherwise).
    static void PrepareProcess();

    // <folder of the executable>/web: where orlune_qt_flash_deploy puts the page and Ruffle.
    static QString DefaultWebFolder();
    // <the user's cache folder of this application>/movies.
    static QString DefaultCacheFolder();

    // The runtime must outlive every RuffleFlashControl and QtUrlCache made from it.
    explicit FlashRuntime(const QString& webFolder = DefaultWebFolder(),
                          const QString& cacheFolder = DefaultCacheFolder(), QObject* parent = nullptr);
    ~FlashRuntime() override;

    QString WebFolder() const { return webFolder_; }
    // Never null; owned by the runtime.
    QWebEngineProfile* Profile() const { return profile_; }
    QNetworkAccessManager* Network() const { return network_; }
    QNetworkDiskCache* Cache() const { return cache_; }

private:
    QString webFolder_;
    QNetworkAccessManager* network_;
    QNetworkDiskCache* cache_;
    QWebEngineProfile* profile_;
    MovieRequestHandler* handler_;
};

}  // namespace orlune::qt
