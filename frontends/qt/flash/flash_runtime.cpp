#include "frontends/qt/flash/flash_runtime.h"

#include <QCoreApplication>
#include <QDir>
#include <QNetworkAccessManager>
#include <QNetworkDiskCache>
#include <QStandardPaths>
#include <QWebEngineProfile>
#include <QWebEngineSettings>
#include <QWebEngineUrlScheme>

#include <unistd.h>

#include "frontends/qt/flash/movie_request_handler.h"

namespace orlune::qt {

void FlashRuntime::PrepareProcess() {
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    if (::geteuid() == 0 && qEnvironmentVariableIsEmpty("QTWEBENGINE_DISABLE_SANDBOX"))
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    if (QWebEngineUrlScheme::schemeByName(kMovieNetworkScheme).name().isEmpty()) {
        QWebEngineUrlScheme scheme(kMovieNetworkScheme);
        scheme.setSyntax(QWebEngineUrlScheme::Syntax::Path);
        scheme.setFlags(QWebEngineUrlScheme::LocalScheme | QWebEngineUrlScheme::CorsEnabled);
        QWebEngineUrlScheme::registerScheme(scheme);
    }
}

QString FlashRuntime::DefaultWebFolder() { return QCoreApplication::applicationDirPath() + QStringLiteral("/web"); }

QString FlashRuntime::DefaultCacheFolder() {
    return QStandardPaths::writableLocation(QStandardPaths::CacheLocation) + QStringLiteral("/movies");
}

FlashRuntime::FlashRuntime(const QString& webFolder, const QString& cacheFolder, QObject* parent)
    : QObject(parent),
      webFolder_(QDir(webFolder).absolutePath()),
      network_(new QNetworkAccessManager(this)),
      cache_(new QNetworkDiskCache(this)),
      // Off the record: the page keeps nothing on disk; the movies' downloads are cached by cache_ alone.
      profile_(new QWebEngineProfile(this)),
      handler_(new MovieRequestHandler(network_, this)) {
    QDir().mkpath(cacheFolder);
    cache_->setCacheDirectory(cacheFolder);
    network_->setCache(cache_);

    profile_->installUrlSchemeHandler(kMovieNetworkScheme, handler_);
    QWebEngineSettings* settings = profile_->settings();
    settings->setAttribute(QWebEngineSettings::LocalContentCanAccessFileUrls, true);
    settings->setAttribute(QWebEngineSettings::LocalContentCanAccessRemoteUrls, false);
    settings->setAttribute(QWebEngineSettings::PlaybackRequiresUserGesture, false);
    settings->setAttribute(QWebEngineSettings::JavascriptCanOpenWindows, false);
    settings->setAttribute(QWebEngineSettings::JavascriptCanAccessClipboard, false);
    settings->setAttribute(QWebEngineSettings::ErrorPageEnabled, false);
    settings->setAttribute(QWebEngineSettings::PluginsEnabled, false);
    settings->setAttribute(QWebEngineSettings::PdfViewerEnabled, false);
    settings->setAttribute(QWebEngineSettings::NavigateOnDropEnabled, false);
}

FlashRuntime::~FlashRuntime() = default;

}  // namespace orlune::qt
