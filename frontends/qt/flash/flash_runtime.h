// What every Flash view of the process shares: the web profile the Flash page runs in, the movies' network
// access (a QNetworkAccessManager over a QNetworkDiskCache in the user's cache folder) and the folder of
// the page and of Ruffle. GUI thread only.
//
// Ruffle fetches the movie and everything the movie loads with fetch(). The page hands every such request
// but Ruffle's own files to the application (movie_request_handler.h), which judges it by the movie's
// sandbox and performs it with its QNetworkAccessManager, so the movies' downloads go through the disk
// cache that QtUrlCache purges.
#pragma once

#include <QObject>
#include <QString>

#include "frontends/qt/flash/movie_request_handler.h"

class QNetworkAccessManager;
class QNetworkDiskCache;
class QWebEngineProfile;

namespace orlune::qt {

// Chromium's sandbox cannot run for the root user: running as root, it is switched off for this process
// and its children, and a line on stderr says so, unless QTWEBENGINE_DISABLE_SANDBOX already decides (as
// in a child of such a process). An ordinary user keeps it. Call before the QApplication exists.
void PrepareChromiumSandbox();

class FlashRuntime : public QObject {
    Q_OBJECT
public:
    // Must run before the QApplication is constructed: registers the "orlune-net" scheme, shares OpenGL
    // contexts (web views in widgets need it) and decides Chromium's sandbox (PrepareChromiumSandbox).
    static void PrepareProcess();

    // <folder of the executable>/web: where orlune_qt_flash_deploy puts the page and Ruffle.
    static QString DefaultWebFolder();
    // <the user's cache folder of this application>/movies.
    static QString DefaultCacheFolder();

    // The runtime must outlive every RuffleFlashControl and QtUrlCache made from it.
    explicit FlashRuntime(const QString& webFolder = DefaultWebFolder(),
                          const QString& cacheFolder = DefaultCacheFolder(),
                          MovieNetworkLimits limits = MovieNetworkLimits::FromEnvironment(), QObject* parent = nullptr);
    ~FlashRuntime() override;

    QString WebFolder() const { return webFolder_; }
    // Never null; owned by the runtime.
    QWebEngineProfile* Profile() const { return profile_; }
    QNetworkAccessManager* Network() const { return network_; }
    QNetworkDiskCache* Cache() const { return cache_; }
    // Where the movies' requests are admitted and performed.
    MovieRequestHandler* Requests() const { return handler_; }

private:
    QString webFolder_;
    QNetworkAccessManager* network_;
    QNetworkDiskCache* cache_;
    QWebEngineProfile* profile_;
    MovieRequestHandler* handler_;
};

}  // namespace orlune::qt
