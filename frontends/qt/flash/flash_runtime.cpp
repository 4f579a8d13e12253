/*
 * Prepares the process for the Flash views and builds the runtime they share. This runtime is a
 * network access manager backed by a disk cache, plus a web profile whose orlune-net scheme is
 * served by a MovieRequestHandler, with restrictive page settings. PrepareProcess and
 * PrepareChromiumSandbox change process-wide state and must run before the QApplication exists.
 * The constructor then connects the cache to the manager and the handler to the profile. Every
 * member object is a QObject child of the runtime and is destroyed with it.
 */
#include "frontends/qt/flash/flash_runtime.h"

#include <QCoreApplication>
#include <QDir>
#include <QNetworkAccessManager>
#include <QNetworkDiskCache>
#include <QNetworkRequest>
#include <QStandardPaths>
#include <QWebEngineProfile>
#include <QWebEngineSettings>
#include <QWebEngineUrlScheme>

#include <unistd.h>

#include <cstdio>

#include "frontends/qt/flash/movie_request_handler.h"

namespace orlune::qt {

void PrepareChromiumSandbox() {
    // Effective user id 0 means root. A variable that is already set, whatever its value, is left
    // as it is.
    if (::geteuid() != 0 || qEnvironmentVariableIsSet("QTWEBENGINE_DISABLE_SANDBOX")) return;
    // Once set in this process's environment, the variable is inherited by Chromium's child
    // processes.
    qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    std::fputs(
        "orlune: running as root, where Chromium's sandbox cannot run: the movie and web views run "
        "without it. Run the program as an ordinary user to keep it.\n",
        stderr);
}

void FlashRuntime::PrepareProcess() {
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    PrepareChromiumSandbox();
    // An unknown scheme comes back with an empty name, so calling PrepareProcess a second time
    // registers nothing again.
    if (QWebEngineUrlScheme::schemeByName(kMovieNetworkScheme).name().isEmpty()) {
        QWebEngineUrlScheme scheme(kMovieNetworkScheme);
        scheme.setSyntax(QWebEngineUrlScheme::Syntax::Path);
        // CorsEnabled lets the page's fetch() calls reach orlune-net addresses, and Path syntax
        // gives those addresses no host part.
        scheme.setFlags(QWebEngineUrlScheme::LocalScheme | QWebEngineUrlScheme::CorsEnabled);
        QWebEngineUrlScheme::registerScheme(scheme);
    }
}

QString FlashRuntime::DefaultWebFolder() { return QCoreApplication::applicationDirPath() + QStringLiteral("/web"); }

QString FlashRuntime::DefaultCacheFolder() {
    return QStandardPaths::writableLocation(QStandardPaths::CacheLocation) + QStringLiteral("/movies");
}

FlashRuntime::FlashRuntime(const QString& webFolder, const QString& cacheFolder, MovieNetworkLimits limits,
                           QObject* parent)
    : QObject(parent),
      webFolder_(QDir(webFolder).absolutePath()),
      network_(new QNetworkAccessManager(this)),
      cache_(new QNetworkDiskCache(this)),
      // Off the record: the page keeps nothing on disk; the movies' downloads are cached by cache_ alone.
      profile_(new QWebEngineProfile(this)),
      handler_(new MovieRequestHandler(network_, limits, this)) {
    // mkpath also creates any missing parent folders.
    QDir().mkpath(cacheFolder);
    cache_->setCacheDirectory(cacheFolder);
    network_->setCache(cache_);
    // Every redirect of a movie's request is judged by the movie's sandbox before it is followed.
    network_->setRedirectPolicy(QNetworkRequest::ManualRedirectPolicy);

    profile_->installUrlSchemeHandler(kMovieNetworkScheme, handler_);
    QWebEngineSettings* settings = profile_->settings();
    // A page loaded from the web folder may read local files such as Ruffle's, but cannot reach
    // remote addresses directly; the movies' network traffic goes through the orlune-net handler.
    settings->setAttribute(QWebEngineSettings::LocalContentCanAccessFileUrls, true);
    settings->setAttribute(QWebEngineSettings::LocalContentCanAccessRemoteUrls, false);
    settings->setAttribute(QWebEngineSettings::PlaybackRequiresUserGesture, false);
    settings->setAttribute(QWebEngineSettings::JavascriptCanOpenWindows, false);
    settings->setAttribute(QWebEngineSettings::JavascriptCanAccessClipboard, false);
    // With error pages off, a failed load shows no Chromium error page.
    settings->setAttribute(QWebEngineSettings::ErrorPageEnabled, false);
    settings->setAttribute(QWebEngineSettings::PluginsEnabled, false);
    settings->setAttribute(QWebEngineSettings::PdfViewerEnabled, false);
    settings->setAttribute(QWebEngineSettings::NavigateOnDropEnabled, false);
}

FlashRuntime::~FlashRuntime() = default;

}  // namespace orlune::qt
