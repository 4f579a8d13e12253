// The movies' network and file access, enforced by the host. GUI thread only.
//
// The Flash page describes each request of a movie through its bridge (RuffleFlashControl, which alone
// knows the page's secret and the movie's sandbox) and gets a one-time id for it; only then does the page
// fetch "orlune-net:fetch?id=<id>", which this handler answers. An address of the scheme that a movie or
// any other content makes up names no admitted request and fails.
//
// Each request is judged by the sandbox of its movie (movie_sandbox.h): the movie's own origin is reached
// directly; another origin after its /crossdomain.xml grants the movie's domain (and its custom headers),
// fetched without cookies; a redirect is judged like a new request. Requests to another origin than the
// movie's send and keep no cookies. Local files are read here for local-with-filesystem movies only.
//
// The answer is one framed body:
//   <JSON head: {"status":200,"statusText":"OK","url":"<final address>","headers":[[name,value],...]}>\n<body>
// or, when the request fails or is refused, {"status":0,"error":"<why>"}\n. A response larger than the
// limit, or a transfer longer than the time limit, fails with a message that says so.
#pragma once

#include <QByteArray>
#include <QHash>
#include <QStringList>
#include <QWebEngineUrlSchemeHandler>

#include <chrono>

#include "frontends/qt/flash/movie_sandbox.h"

class QNetworkAccessManager;

namespace orlune::qt {

inline constexpr char kMovieNetworkScheme[] = "orlune-net";

struct MovieNetworkLimits {
    qint64 maxResponseBytes = qint64{256} * 1024 * 1024;
    std::chrono::milliseconds transferTimeout{std::chrono::minutes(2)};

    // The defaults, or ORLUNE_MOVIE_MAX_RESPONSE_MB and ORLUNE_MOVIE_TRANSFER_SECONDS where they are set
    // to positive whole numbers.
    static MovieNetworkLimits FromEnvironment();
};

class MovieRequestHandler : public QWebEngineUrlSchemeHandler {
    Q_OBJECT
public:
    // network is not owned and must outlive the handler.
    MovieRequestHandler(QNetworkAccessManager* network, MovieNetworkLimits limits, QObject* parent);
    ~MovieRequestHandler() override;

    // Keeps request, made by a movie of context, for one fetch by the page; returns its id. The oldest
    // requests that were never fetched are forgotten when too many wait.
    QString Admit(const MovieContext& context, const MovieRequest& request);

    const MovieNetworkLimits& Limits() const { return limits_; }

    void requestStarted(QWebEngineUrlRequestJob* job) override;

private:
    struct Admitted {
        MovieContext context;
        MovieRequest request;
    };

    QNetworkAccessManager* network_;
    MovieNetworkLimits limits_;
    QHash<QString, Admitted> admitted_;
    QStringList order_;
};

}  // namespace orlune::qt
