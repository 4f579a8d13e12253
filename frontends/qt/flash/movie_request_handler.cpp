#include "frontends/qt/flash/movie_request_handler.h"

#include <QBuffer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLoggingCategory>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>
#include <QUrlQuery>
#include <QWebEngineUrlRequestJob>

Q_LOGGING_CATEGORY(lcMovieNetwork, "orlune.flash.network", QtWarningMsg)

namespace orlune::qt {
namespace {

// Headers the network stack sets itself; a movie's values for them are dropped.
bool IsManagedHeader(const QByteArray& name) {
    static const QByteArray managed[] = {
        "host", "content-length", "connection",        "cookie",  "cookie2", "accept-encoding", "keep-alive",
        "te",   "trailer",        "transfer-encoding", "upgrade", "origin",  "referer"};
    const QByteArray lower = name.toLower();
    for (const QByteArray& m : managed)
        if (lower == m) return true;
    return lower.startsWith("proxy-") || lower.startsWith("sec-");
}

QByteArray Frame(const QJsonObject& head, const QByteArray& body) {
    return QJsonDocument(head).toJson(QJsonDocument::Compact) + '\n' + body;
}

}  // namespace

MovieRequestHandler::MovieRequestHandler(QNetworkAccessManager* network, QObject* parent)
    : QWebEngineUrlSchemeHandler(parent), network_(network) {}

void MovieRequestHandler::requestStarted(QWebEngineUrlRequestJob* job) {
    // The Flash page is a file:// page; web content shown anywhere else never reaches this scheme.
    if (job->initiator().scheme() != QLatin1String("file")) {
        qCWarning(lcMovieNetwork) << "refused a request from" << job->initiator();
        job->fail(QWebEngineUrlRequestJob::RequestDenied);
        return;
    }
    const QString encoded = QUrlQuery(job->requestUrl()).queryItemValue(QStringLiteral("r"), QUrl::FullyDecoded);
    QJsonParseError error{};
    const QJsonObject request = QJsonDocument::fromJson(encoded.toUtf8(), &error).object();
    const QUrl url(request.value(QStringLiteral("url")).toString(), QUrl::StrictMode);
    const QByteArray method = request.value(QStringLiteral("method")).toString().toUpper().toLatin1();
    if (error.error != QJsonParseError::NoError || !url.isValid() ||
        (url.scheme() != QLatin1String("http") && url.scheme() != QLatin1String("https")) ||
        (method != "GET" && method != "HEAD" && method != "POST")) {
        job->fail(QWebEngineUrlRequestJob::RequestFailed);
        return;
    }

    QNetworkRequest networkRequest(url);
    for (const QJsonValue& header : request.value(QStringLiteral("headers")).toArray()) {
        const QJsonArray pair = header.toArray();
        const QByteArray name = pair.at(0).toString().toLatin1();
        if (pair.size() == 2 && !name.isEmpty() && !IsManagedHeader(name))
            networkRequest.setRawHeader(name, pair.at(1).toString().toLatin1());
    }
    QNetworkReply* reply = nullptr;
    if (method == "GET") {
        reply = network_->get(networkRequest);
    } else if (method == "HEAD") {
        reply = network_->head(networkRequest);
    } else {
        const QJsonValue body = request.value(QStringLiteral("body"));
        reply = network_->post(networkRequest, QByteArray::fromBase64(body.toString().toLatin1()));
    }

    QPointer<QWebEngineUrlRequestJob> guard(job);
    // A request the page gave up on (a new movie, a closed view) is aborted.
    connect(job, &QObject::destroyed, reply, &QNetworkReply::abort);
    connect(reply, &QNetworkReply::finished, this, [guard, reply] {
        reply->deleteLater();
        if (!guard) return;
        QJsonObject head;
        const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        head.insert(QStringLiteral("status"), status);
        head.insert(QStringLiteral("statusText"),
                    QString::fromLatin1(reply->attribute(QNetworkRequest::HttpReasonPhraseAttribute).toByteArray()));
        head.insert(QStringLiteral("url"), reply->url().toString(QUrl::FullyEncoded));
        QJsonArray headers;
        for (const auto& [name, value] : reply->rawHeaderPairs())
            headers.append(QJsonArray{QString::fromLatin1(name), QString::fromLatin1(value)});
        head.insert(QStringLiteral("headers"), headers);
        if (status == 0) head.insert(QStringLiteral("error"), reply->errorString());
        qCDebug(lcMovieNetwork) << reply->operation() << reply->url() << status
                                << (reply->attribute(QNetworkRequest::SourceIsFromCacheAttribute).toBool() ? "(cache)"
                                                                                                           : "");
        auto* buffer = new QBuffer(guard);
        buffer->setData(Frame(head, status == 0 ? QByteArray() : reply->readAll()));
        buffer->open(QIODevice::ReadOnly);
        guard->reply("application/octet-stream", buffer);
    });
}

}  // namespace orlune::qt
