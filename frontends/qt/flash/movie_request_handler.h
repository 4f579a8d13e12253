// Answers the Flash page's "orlune-net:fetch?r=<request>" addresses: performs the described web request
// with the runtime's QNetworkAccessManager (and so its disk cache) and replies with one framed body:
//   <JSON head: {"status":200,"statusText":"OK","url":"<final address>","headers":[[name,value],...]}>\n<body>
// The request is JSON: {"url":"http(s)://...","method":"GET","headers":[[name,value],...],"body":<base64|null>}.
// Only pages loaded from file:// may use it. GUI thread only.
#pragma once

#include <QByteArray>
#include <QWebEngineUrlSchemeHandler>

class QNetworkAccessManager;

namespace orlune::qt {

inline constexpr char kMovieNetworkScheme[] = "orlune-net";

class MovieRequestHandler : public QWebEngineUrlSchemeHandler {
    Q_OBJECT
public:
    // network is not owned and must outlive the handler.
    MovieRequestHandler(QNetworkAccessManager* network, QObject* parent);

    void requestStarted(QWebEngineUrlRequestJob* job) override;

private:
    QNetworkAccessManager* network_;
};

}  // namespace orlune::qt
