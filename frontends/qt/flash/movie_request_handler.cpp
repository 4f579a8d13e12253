#include "frontends/qt/flash/movie_request_handler.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLoggingCategory>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>
#include <QRandomGenerator>
#include <QTimer>
#include <QUrlQuery>
#include <QWebEngineUrlRequestJob>

// Only warnings and above are emitted by default, so the per-transfer qCDebug line shows only when
// this category is enabled.
Q_LOGGING_CATEGORY(lcMovieNetwork, "orlune.flash.network", QtWarningMsg)

namespace orlune::qt {
namespace {

// Upper bound on ids waiting for their fetch; Admit drops the oldest beyond it.
constexpr qsizetype kMaxAdmitted = 256;
// A policy file above 1 MiB is refused rather than parsed; readyRead reads at most one byte past
// this so the overflow can be seen.
constexpr qint64 kMaxPolicyBytes = 1024 * 1024;
// Each followed redirect is counted; the eleventh fails the transfer.
constexpr int kMaxRedirects = 10;

// Four 32-bit values from the system generator, each as eight hex digits padded with zeros (0x1a2b
// becomes 00001a2b), give a 32-character id.
QString NewId() {
    QString id;
    for (int i = 0; i < 4; ++i)
        id += QString::number(QRandomGenerator::system()->generate(), 16).rightJustified(8, u'0');
    return id;
}

// Returns 0 for an unset, non-numeric, zero or negative variable, which callers read as "keep the
// default".
qint64 PositiveEnvironmentNumber(const char* name) {
    bool ok = false;
    const qint64 value = qEnvironmentVariable(name).trimmed().toLongLong(&ok);
    return ok && value > 0 ? value : 0;
}

// At most four significant digits: 268435456 bytes gives 256, 1572864 gives 1.5.
QString Mebibytes(qint64 bytes) { return QString::number(static_cast<double>(bytes) / (1024.0 * 1024.0), 'g', 4); }

// Manual cookie control keeps the network manager from attaching stored cookies to this request
// and from storing cookies from its reply.
void WithoutCookies(QNetworkRequest& request) {
    request.setAttribute(QNetworkRequest::CookieLoadControlAttribute, QNetworkRequest::Manual);
    request.setAttribute(QNetworkRequest::CookieSaveControlAttribute, QNetworkRequest::Manual);
}

// Only these five statuses are followed; others, such as 300 or 304, reach the page as they are.
bool IsRedirect(int status) {
    return status == 301 || status == 302 || status == 303 || status == 307 || status == 308;
}

// One admitted request, from its first check to the answer to the page's fetch. Deletes itself.
class Transfer : public QObject {
public:
    // Being a child of the job, the Transfer dies with it; job_ is a QPointer so Respond can skip
    // a job that is gone.
    Transfer(QNetworkAccessManager* network, const MovieNetworkLimits& limits, MovieContext context,
             MovieRequest request, QWebEngineUrlRequestJob* job)
        : QObject(job),
          network_(network),
          limits_(limits),
          context_(std::move(context)),
          request_(std::move(request)),
          job_(job) {}

    // One deadline covers the whole transfer, including the policy fetch, every redirect and the
    // body; Start must run once after construction.
    void Start() {
        deadline_.setSingleShot(true);
        connect(&deadline_, &QTimer::timeout, this, [this] {
            Fail(QStringLiteral("the transfer took longer than %1 s")
                     .arg(std::chrono::duration_cast<std::chrono::seconds>(limits_.transferTimeout).count()));
        });
        deadline_.start(limits_.transferTimeout);
        Go(request_.url);
    }

    // Aborts any reply still running when the Transfer is destroyed, including through its job's
    // destruction.
    ~Transfer() override { Abandon(); }

private:
    // Entry for the first address and every redirect target. A refused target fails at once. A
    // local file reaching the second check was allowed by JudgeTarget, since local targets are
    // only Allowed or Refused. An allowed network target is sent, and a NeedsPolicy target waits
    // for the policy file.
    void Go(const QUrl& url) {
        const Verdict verdict = JudgeTarget(context_, url);
        if (verdict.reach == Reach::Refused) return Fail(verdict.reason);
        if (url.isLocalFile()) return ReadFile(url);
        if (verdict.reach == Reach::Allowed) return Send(url);
        FetchPolicy(url);
    }

    // Cookies go only to a remote movie's own origin; local movies, movies without an http(s)
    // origin and any other origin count as cross-origin.
    bool CrossOrigin(const QUrl& url) const {
        const std::optional<WebOrigin> own = OriginOf(context_.movie);
        return context_.sandbox != MovieSandbox::Remote || !own || OriginOf(url) != own;
    }

    void FetchPolicy(const QUrl& target) {
        QUrl policyUrl =
            target.adjusted(QUrl::RemoveUserInfo | QUrl::RemovePath | QUrl::RemoveQuery | QUrl::RemoveFragment);
        policyUrl.setPath(QStringLiteral("/crossdomain.xml"));
        QNetworkRequest request(policyUrl);
        WithoutCookies(request);
        // A redirected policy file is not followed; its 3xx status is not 200, so the target is
        // refused.
        request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
        QNetworkReply* reply = network_->get(request);
        Watch(reply);
        // Shared so the readyRead and finished handlers append to the same buffer.
        auto body = std::make_shared<QByteArray>();
        connect(reply, &QNetworkReply::readyRead, this, [this, reply, body] {
            // Reads only up to one byte past the cap, so a body of 1 MiB + 1 is detected without
            // buffering the rest.
            body->append(reply->read(kMaxPolicyBytes + 1 - body->size()));
            if (body->size() > kMaxPolicyBytes) Fail(QStringLiteral("the policy file is too large"));
        });
        connect(reply, &QNetworkReply::finished, this, [this, reply, body, target, policyUrl] {
            // The reply is only scheduled for deletion, so it stays readable within this handler.
            Release(reply);
            body->append(reply->readAll());
            const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
            const std::optional<CrossDomainPolicy> policy =
                status == 200 && body->size() <= kMaxPolicyBytes ? ParseCrossDomainPolicy(*body) : std::nullopt;
            QList<QByteArray> names;
            // Only the names of the movie's headers are matched against the policy's header
            // grants.
            for (const auto& header : request_.headers) names.append(header.first);
            if (policy &&
                PolicyFileUsable(*policy, reply->header(QNetworkRequest::ContentTypeHeader).toByteArray(),
                                 reply->rawHeader("X-Permitted-Cross-Domain-Policies")) &&
                PolicyAllows(*policy, context_, target.scheme() == u"https", names))
                return Send(target);
            Fail(QStringLiteral("%1 does not let this movie read %2")
                     .arg(policyUrl.toString(), target.adjusted(QUrl::RemoveQuery).toString()));
        });
    }

    // Redirects are handled manually so that Go judges each hop again before it is followed.
    void Send(const QUrl& url) {
        QNetworkRequest request(url);
        request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
        if (CrossOrigin(url)) WithoutCookies(request);
        for (const auto& [name, value] : request_.headers) request.setRawHeader(name, value);
        QNetworkReply* reply = nullptr;
        // Any method other than GET and HEAD is sent as POST with the stored body.
        if (request_.method == "GET")
            reply = network_->get(request);
        else if (request_.method == "HEAD")
            reply = network_->head(request);
        else
            reply = network_->post(request, request_.body);
        Watch(reply);
        // Shared by both early size checks; Fail disconnects the reply, so no further signals
        // reach these handlers.
        const auto tooLarge = [this] {
            Fail(QStringLiteral("the response is larger than the limit of %1 MiB")
                     .arg(Mebibytes(limits_.maxResponseBytes)));
        };
        // Fails as soon as the headers announce a Content-Length above the limit, before any body
        // arrives; a missing header reads as 0 and passes.
        connect(reply, &QNetworkReply::metaDataChanged, this, [this, reply, tooLarge] {
            const qint64 length = reply->header(QNetworkRequest::ContentLengthHeader).toLongLong();
            if (length > limits_.maxResponseBytes) tooLarge();
        });
        connect(reply, &QNetworkReply::readyRead, this, [this, reply, tooLarge] {
            const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
            // A redirect's body is drained so it neither counts against the limit nor enters the
            // frame.
            if (IsRedirect(status)) {
                reply->readAll();  // the body of a redirect is not wanted
                return;
            }
            // The head is built on the first data from the final response; headSize_ lets the
            // limit count body bytes only.
            if (frame_.isEmpty()) frame_ = Head(reply, status);
            // With a 256 MiB limit and 200 MiB already held, a 60 MiB chunk fails before it is
            // appended.
            if (frame_.size() - headSize_ + reply->bytesAvailable() > limits_.maxResponseBytes) return tooLarge();
            frame_.append(reply->readAll());
        });
        connect(reply, &QNetworkReply::finished, this,
                [this, reply, url] {
                    Release(reply);
                    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
                    const QByteArray location = reply->rawHeader("Location");
                    // A 3xx without Location is not followed and goes to the page like any other
                    // response.
                    if (IsRedirect(status) && !location.isEmpty()) {
                        if (++redirects_ > kMaxRedirects) return Fail(QStringLiteral("too many redirects"));
                        // 303 always, and 301 or 302 after a POST, continue as GET without a body;
                        // 307 and 308 keep method and body.
                        if (status == 303 || ((status == 301 || status == 302) && request_.method == "POST")) {
                            request_.method = "GET";
                            request_.body.clear();
                        }
                        // Location may be relative, so it is resolved against the address just
                        // requested.
                        return Go(url.resolved(QUrl::fromEncoded(location)));
                    }
                    // Status 0 means no HTTP response arrived, so the network error text becomes
                    // the reason.
                    if (status == 0) return Fail(reply->errorString());
                    // A response with no body, such as a HEAD answer, may never have fired
                    // readyRead, so the head is built here.
                    if (frame_.isEmpty()) frame_ = Head(reply, status);
                    if (frame_.size() - headSize_ + reply->bytesAvailable() > limits_.maxResponseBytes)
                        return Fail(QStringLiteral("the response is larger than the limit of %1 MiB")
                                        .arg(Mebibytes(limits_.maxResponseBytes)));
                    frame_.append(reply->readAll());
                    qCDebug(lcMovieNetwork)
                        << request_.method << url << status
                        << (reply->attribute(QNetworkRequest::SourceIsFromCacheAttribute).toBool() ? "(cache)" : "");
                    Respond();
                });
    }

    // Uses the same size limit as network bodies: checked against the file's size before reading,
    // and again after reading one byte more than the limit in case the file grew. The head has no
    // headers array.
    void ReadFile(const QUrl& url) {
        const QFileInfo info(url.toLocalFile());
        if (!info.isFile()) return Fail(QStringLiteral("no such file"));
        if (info.size() > limits_.maxResponseBytes)
            return Fail(
                QStringLiteral("the file is larger than the limit of %1 MiB").arg(Mebibytes(limits_.maxResponseBytes)));
        QFile file(info.filePath());
        if (!file.open(QIODevice::ReadOnly)) return Fail(file.errorString());
        QJsonObject head;
        head.insert(QStringLiteral("status"), 200);
        head.insert(QStringLiteral("statusText"), QStringLiteral("OK"));
        head.insert(QStringLiteral("url"), url.toString(QUrl::FullyEncoded));
        frame_ = QJsonDocument(head).toJson(QJsonDocument::Compact) + '\n';
        headSize_ = frame_.size();
        frame_.append(file.read(limits_.maxResponseBytes + 1));
        if (frame_.size() - headSize_ > limits_.maxResponseBytes)
            return Fail(
                QStringLiteral("the file is larger than the limit of %1 MiB").arg(Mebibytes(limits_.maxResponseBytes)));
        Respond();
    }

    // Header bytes are decoded as Latin-1, so every byte value survives into the JSON.
    QByteArray Head(QNetworkReply* reply, int status) {
        QJsonObject head;
        head.insert(QStringLiteral("status"), status);
        head.insert(QStringLiteral("statusText"),
                    QString::fromLatin1(reply->attribute(QNetworkRequest::HttpReasonPhraseAttribute).toByteArray()));
        head.insert(QStringLiteral("url"), reply->url().toString(QUrl::FullyEncoded));
        QJsonArray headers;
        for (const auto& [name, value] : reply->rawHeaderPairs())
            headers.append(QJsonArray{QString::fromLatin1(name), QString::fromLatin1(value)});
        head.insert(QStringLiteral("headers"), headers);
        QByteArray frame = QJsonDocument(head).toJson(QJsonDocument::Compact) + '\n';
        headSize_ = frame.size();
        return frame;
    }

    // Parenting makes the reply die with the Transfer too; only the latest reply is tracked for
    // Abandon.
    void Watch(QNetworkReply* reply) {
        reply_ = reply;
        reply->setParent(this);
    }

    // Called from a finished handler; deleteLater keeps the reply alive until that handler
    // returns.
    void Release(QNetworkReply* reply) {
        if (reply_ == reply) reply_ = nullptr;
        reply->deleteLater();
    }

    // Stops the request in flight, if any.
    void Abandon() {
        if (reply_ == nullptr) return;
        // reply_ is cleared and the reply disconnected before abort, so the abort cannot invoke
        // this Transfer's handlers.
        QNetworkReply* reply = std::exchange(reply_, nullptr);
        reply->disconnect(this);
        reply->abort();
        reply->deleteLater();
    }

    // Every failure, timeouts and refusals included, is logged and answered to the page as status
    // 0 with the reason, rather than failing the job.
    void Fail(const QString& why) {
        Abandon();
        deadline_.stop();
        qCWarning(lcMovieNetwork).noquote() << "refused" << request_.method << request_.url.toString() << "-" << why;
        QJsonObject head;
        head.insert(QStringLiteral("status"), 0);
        head.insert(QStringLiteral("error"), why);
        // Replaces any partial frame already collected.
        frame_ = QJsonDocument(head).toJson(QJsonDocument::Compact) + '\n';
        Respond();
    }

    // The buffer is a child of the job, so it lives as long as the job reads from it; the Transfer
    // then deletes itself whether or not the job still existed.
    void Respond() {
        deadline_.stop();
        if (job_) {
            auto* buffer = new QBuffer(job_);
            buffer->setData(std::exchange(frame_, {}));  // shared, not copied
            buffer->open(QIODevice::ReadOnly);
            job_->reply("application/octet-stream", buffer);
        }
        deleteLater();
    }

    QNetworkAccessManager* network_;
    MovieNetworkLimits limits_;
    MovieContext context_;
    MovieRequest request_;
    QPointer<QWebEngineUrlRequestJob> job_;
    // The policy or main reply in flight, or null; what Abandon stops.
    QNetworkReply* reply_ = nullptr;
    QTimer deadline_;
    // The head line followed by the body bytes received so far.
    QByteArray frame_;
    // Length of the head line inside frame_, subtracted when the body is measured against the
    // limit.
    qsizetype headSize_ = 0;
    int redirects_ = 0;
};

}  // namespace

// Values outside the ranges keep the default: ORLUNE_MOVIE_MAX_RESPONSE_MB=512 gives 536870912
// bytes, while 0 or text leaves 256 MiB; the timeout must be under a day.
MovieNetworkLimits MovieNetworkLimits::FromEnvironment() {
    MovieNetworkLimits limits;
    if (const qint64 mebibytes = PositiveEnvironmentNumber("ORLUNE_MOVIE_MAX_RESPONSE_MB");
        mebibytes > 0 && mebibytes < (qint64{1} << 40))
        limits.maxResponseBytes = mebibytes * 1024 * 1024;
    if (const qint64 seconds = PositiveEnvironmentNumber("ORLUNE_MOVIE_TRANSFER_SECONDS");
        seconds > 0 && seconds < 24 * 3600)
        limits.transferTimeout = std::chrono::seconds(seconds);
    return limits;
}

MovieRequestHandler::MovieRequestHandler(QNetworkAccessManager* network, MovieNetworkLimits limits, QObject* parent)
    : QWebEngineUrlSchemeHandler(parent), network_(network), limits_(limits) {}

MovieRequestHandler::~MovieRequestHandler() = default;

// With 256 ids waiting, the oldest are dropped before the new one is stored, so unfetched requests
// cannot pile up.
QString MovieRequestHandler::Admit(const MovieContext& context, const MovieRequest& request) {
    while (order_.size() >= kMaxAdmitted) admitted_.remove(order_.takeFirst());
    const QString id = NewId();
    admitted_.insert(id, {context, request});
    order_.append(id);
    return id;
}

void MovieRequestHandler::requestStarted(QWebEngineUrlRequestJob* job) {
    // Only the Flash page (a file:// page) fetches admitted requests, by their one-time ids.
    const QString id = QUrlQuery(job->requestUrl()).queryItemValue(QStringLiteral("id"));
    // Any failing condition denies the job; an empty or unknown id also covers ids already fetched
    // or dropped.
    const auto found = admitted_.constFind(id);
    if (job->initiator().scheme() != QLatin1String("file") || job->requestMethod() != "GET" ||
        job->requestUrl().path() != QLatin1String("fetch") || id.isEmpty() || found == admitted_.constEnd()) {
        qCWarning(lcMovieNetwork) << "refused a request that was not admitted:"
                                  << job->requestUrl().toString().left(200) << "from" << job->initiator();
        job->fail(QWebEngineUrlRequestJob::RequestDenied);
        return;
    }
    // Removed from both the table and the order before the transfer starts, so the id cannot be
    // fetched twice.
    Admitted admitted = *found;
    admitted_.erase(found);
    order_.removeOne(id);
    // Nothing here keeps the Transfer; the job's ownership and its own deleteLater end it.
    auto* transfer = new Transfer(network_, limits_, std::move(admitted.context), std::move(admitted.request), job);
    transfer->Start();
}

}  // namespace orlune::qt
