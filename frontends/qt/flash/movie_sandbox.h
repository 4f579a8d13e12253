// What a movie may reach, decided as the Flash Player decides it. Pure functions, any thread.
//
// A movie from the web (http, https) is in the remote sandbox of its origin: it reaches its own origin
// freely, another origin only where that origin's policy file (/crossdomain.xml) grants the movie's host,
// and never a local file. A movie from a local file is local-with-filesystem (it reads local files and
// reaches no network) unless its FileAttributes tag asks for the network; then it is local-with-networking
// (it reaches servers whose policy file grants every domain, "*", and reads no local file but itself).
// Everything a movie loads runs in the sandbox of the movie that the host loaded, so what a web movie loads
// never gains local access.
#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <QUrl>

#include <optional>
#include <utility>

namespace orlune::qt {

enum class MovieSandbox { Remote, LocalWithFile, LocalWithNetwork };

struct MovieContext {
    MovieSandbox sandbox = MovieSandbox::LocalWithFile;
    QUrl movie;  // the movie's own address, without its fragment
};

// True when the SWF file whose first bytes are head (at least the first 4 KiB of the file, or all of it)
// has a FileAttributes tag with UseNetwork set; false for every other file (older movies without the tag,
// LZMA-compressed movies, anything unreadable), which keeps a local movie off the network.
bool SwfUsesNetwork(const QByteArray& head);

// The sandbox of a movie loaded from movie; swfHead is read only for file: addresses.
MovieContext MovieContextFor(const QUrl& movie, const QByteArray& swfHead);

// A web origin: scheme, host (lower case) and port (the scheme's default when the address has none).
struct WebOrigin {
    QString scheme;
    QString host;
    int port = -1;
    bool operator==(const WebOrigin&) const = default;
};
// nullopt for anything but an http or https address with a host.
std::optional<WebOrigin> OriginOf(const QUrl& url);

enum class Reach { Allowed, NeedsPolicy, Refused };
struct Verdict {
    Reach reach = Reach::Refused;
    QString reason;  // why, when refused
};
// Whether a movie in context may read target, before any policy file is looked at.
Verdict JudgeTarget(const MovieContext& context, const QUrl& target);

// ---- requests -------------------------------------------------------------------------------------------

using HeaderList = QList<std::pair<QByteArray, QByteArray>>;

struct MovieRequest {
    QUrl url;
    QByteArray method;  // GET, HEAD or POST
    HeaderList headers;
    QByteArray body;
    quint64 ticket = 0;  // the load of the movie that makes the request
};

// Why a header a movie asks for is refused, or an empty text when it may be sent: the name must be an HTTP
// token and not one that the network stack manages or that travels hop by hop (Host, Content-Length, Cookie,
// Connection, Proxy-*, Sec-*, ...); the value must hold no CR, LF or NUL.
QString HeaderProblem(const QByteArray& name, const QByteArray& value);

// Reads the page's description of a movie request: a JSON object
//   {"url":"...","method":"GET|HEAD|POST","headers":[[name,value],...],"ticket":<n>}
// then, after the first newline, the body in base64 (empty for none). Every header is checked with
// HeaderProblem. Returns nullopt and sets error when the description is malformed or refused.
std::optional<MovieRequest> ParseMovieRequest(const QString& message, QString* error);

// ---- policy files ---------------------------------------------------------------------------------------

struct CrossDomainPolicy {
    enum class Meta { All, MasterOnly, ByContentType, ByFtpFilename, None };
    struct Grant {
        QString domain;
        bool secure = true;
    };
    struct HeaderGrant {
        QString domain;
        QStringList headers;
        bool secure = true;
    };
    Meta meta = Meta::MasterOnly;
    QList<Grant> access;
    QList<HeaderGrant> headers;
};

// Reads a policy file (<cross-domain-policy> with <site-control>, <allow-access-from> and
// <allow-http-request-headers-from>); nullopt when the text is not a well-formed policy file.
std::optional<CrossDomainPolicy> ParseCrossDomainPolicy(const QByteArray& xml);

// Whether a master policy file served with contentType and the response header
// X-Permitted-Cross-Domain-Policies (empty when absent) may be used at all.
bool PolicyFileUsable(const CrossDomainPolicy& policy, const QByteArray& contentType,
                      const QByteArray& permittedPoliciesHeader);

// Whether policy, served over https when targetSecure, lets a movie of context read its origin, sending
// the custom headers named (Content-Type needs no grant). A local-with-networking movie needs a grant of "*".
bool PolicyAllows(const CrossDomainPolicy& policy, const MovieContext& context, bool targetSecure,
                  const QList<QByteArray>& headerNames);

// Whether a policy's domain pattern ("*", "*.example.com", "example.com", "127.0.0.1") names host.
bool DomainMatches(const QString& pattern, const QString& host);

}  // namespace orlune::qt
