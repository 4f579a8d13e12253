/*
 * Decides what a Flash movie may reach and checks what it asks for. MovieContextFor puts a movie
 * into one of three sandboxes, reading a local movie's FileAttributes flag from its SWF head.
 * JudgeTarget then allows, refuses or asks for a policy for each address. ParseMovieRequest checks
 * the bridge's JSON message, with its headers and base64 body. ParseCrossDomainPolicy reads a
 * /crossdomain.xml into grants, and PolicyFileUsable and PolicyAllows decide whether those grants
 * cover the movie and its header names. The functions keep no state.
 */
#include "frontends/qt/flash/movie_sandbox.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QXmlStreamReader>

#include <zlib.h>

namespace orlune::qt {
namespace {

// SWF tag code of FileAttributes; a tag header's upper ten bits hold its code.
constexpr int kFileAttributesTag = 69;
// Flag in the first FileAttributes byte that marks a movie built for network access.
constexpr char kUseNetworkBit = 0x01;
// Enough of an uncompressed SWF for its header and the first tag: signature, version and length (8 bytes,
// outside this), a rectangle of at most 17 bytes, the frame rate and count, a long tag header and flags.
constexpr int kSwfHeadBytes = 64;
// Requests larger than this cross the bridge only as a refusal (the page holds the body too).
constexpr qsizetype kMaxRequestBody = 64 * 1024 * 1024;
// A request with more headers than this is refused whole.
constexpr qsizetype kMaxHeaders = 64;

// The first bytes of the SWF's uncompressed body (behind its 8-byte header).
QByteArray SwfBody(const QByteArray& head) {
    // Under 8 bytes there is no full header, and the empty result makes SwfUsesNetwork answer
    // false.
    if (head.size() < 8) return {};
    // FWS is uncompressed, so the body starts right after the 8-byte header.
    if (head.startsWith("FWS")) return head.mid(8, kSwfHeadBytes);
    if (!head.startsWith("CWS")) return {};  // ZWS (LZMA) and anything else: unknown
    // CWS bodies are zlib streams; only enough is inflated to fill 64 bytes.
    QByteArray out(kSwfHeadBytes, '\0');
    z_stream stream{};
    if (inflateInit(&stream) != Z_OK) return {};
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(head.constData() + 8));
    stream.avail_in = static_cast<uInt>(head.size() - 8);
    stream.next_out = reinterpret_cast<Bytef*>(out.data());
    stream.avail_out = static_cast<uInt>(out.size());
    // With a 64-byte output buffer, inflate stops once it is full. The head given may end
    // mid-stream, so Z_BUF_ERROR (no progress possible) is accepted along with Z_OK and a complete
    // stream.
    const int result = inflate(&stream, Z_SYNC_FLUSH);
    const auto produced = static_cast<qsizetype>(stream.total_out);
    inflateEnd(&stream);
    if (result != Z_OK && result != Z_STREAM_END && result != Z_BUF_ERROR) return {};
    // Keeps only the bytes actually produced, which may be fewer than 64 for a short head.
    out.truncate(produced);
    return out;
}

// HTTP token characters: letters, digits and this punctuation; spaces, colons and other separators
// make a name invalid.
bool IsTokenChar(char c) {
    if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')) return true;
    return QByteArrayView("!#$%&'*+-.^_`|~").contains(c);
}

// Expects a lowercase name, matched exactly or by prefix: Proxy-Authorization, lowered, is refused
// by its "proxy-" prefix.
bool IsRefusedHeader(const QByteArray& lower) {
    static const char* const refused[] = {
        "host",           "content-length", "connection", "keep-alive", "te",     "trailer",        "transfer-encoding",
        "upgrade",        "cookie",         "cookie2",    "set-cookie", "origin", "referer",        "accept-encoding",
        "accept-charset", "expect",         "date",       "via",        "dnt",    "x-flash-version"};
    for (const char* name : refused)
        if (lower == name) return true;
    return lower.startsWith("proxy-") || lower.startsWith("sec-") || lower.startsWith("access-control-request-");
}

bool IsSecureScheme(const QUrl& url) { return url.scheme() == QLatin1String("https"); }

// "*" matches every name, a trailing "*" matches by prefix ("X-My-*" matches x-my-id), and
// anything else needs an exact case-insensitive match.
bool HeaderMatches(const QString& pattern, const QByteArray& name) {
    const QString p = pattern.trimmed();
    if (p == u"*") return true;
    const QString n = QString::fromLatin1(name);
    if (p.endsWith(u'*')) return n.startsWith(p.chopped(1), Qt::CaseInsensitive);
    return n.compare(p, Qt::CaseInsensitive) == 0;
}

// A missing attribute counts as secure; only "false", in any case, makes a grant non-secure.
bool SecureAttribute(const QXmlStreamAttributes& attributes) {
    return attributes.value(QLatin1String("secure")).compare(QLatin1String("false"), Qt::CaseInsensitive) != 0;
}

}  // namespace

bool SwfUsesNetwork(const QByteArray& head) {
    const QByteArray body = SwfBody(head);
    if (body.isEmpty()) return false;
    // The rectangle's first five bits give the width of each of its four fields.
    const int bits = static_cast<unsigned char>(body[0]) >> 3;
    // With 15-bit fields, (5 + 60 + 7) / 8 = 9 rectangle bytes, plus 2 for the frame rate and 2
    // for the count, put the first tag at 13.
    qsizetype at = (5 + 4 * bits + 7) / 8 + 4;  // the rectangle, the frame rate and the frame count
    if (body.size() < at + 2) return false;
    // Little-endian tag header: the upper ten bits are the code and the lower six the length,
    // where 63 means a 32-bit length follows.
    const int code = static_cast<unsigned char>(body[at]) | (static_cast<unsigned char>(body[at + 1]) << 8);
    at += 2;
    if ((code & 0x3f) == 0x3f) at += 4;  // a long tag header
    // Any other first tag, or a head too short to hold the flags byte, counts as no network
    // access.
    if ((code >> 6) != kFileAttributesTag || body.size() <= at) return false;
    return (body[at] & kUseNetworkBit) != 0;
}

// The fragment is removed so JudgeTarget's self-load check compares plain addresses; every
// non-local movie is Remote whatever its flag says.
MovieContext MovieContextFor(const QUrl& movie, const QByteArray& swfHead) {
    MovieContext context;
    context.movie = movie.adjusted(QUrl::RemoveFragment);
    if (movie.isLocalFile())
        context.sandbox = SwfUsesNetwork(swfHead) ? MovieSandbox::LocalWithNetwork : MovieSandbox::LocalWithFile;
    else
        context.sandbox = MovieSandbox::Remote;
    return context;
}

std::optional<WebOrigin> OriginOf(const QUrl& url) {
    const QString scheme = url.scheme().toLower();
    if ((scheme != u"http" && scheme != u"https") || url.host().isEmpty()) return std::nullopt;
    return WebOrigin{scheme, url.host().toLower(), url.port(scheme == u"https" ? 443 : 80)};
}

Verdict JudgeTarget(const MovieContext& context, const QUrl& target) {
    // Local targets are decided here without any policy; network targets are decided by sandbox
    // below.
    if (target.isLocalFile()) {
        if (context.sandbox == MovieSandbox::LocalWithFile) return {Reach::Allowed, {}};
        // The movie itself is loaded from its own file.
        if (context.sandbox == MovieSandbox::LocalWithNetwork &&
            target.adjusted(QUrl::RemoveFragment | QUrl::RemoveQuery) == context.movie.adjusted(QUrl::RemoveQuery))
            return {Reach::Allowed, {}};
        return {Reach::Refused, context.sandbox == MovieSandbox::Remote
                                    ? QStringLiteral("a movie from the web may not read local files")
                                    : QStringLiteral("a local movie with network access may not read local files")};
    }
    const std::optional<WebOrigin> origin = OriginOf(target);
    // Any other scheme, such as ftp or data, or an address without a host, is refused in every
    // sandbox.
    if (!origin) return {Reach::Refused, QStringLiteral("only http and https addresses can be loaded")};
    switch (context.sandbox) {
        case MovieSandbox::LocalWithFile:
            return {Reach::Refused, QStringLiteral("a local movie without network access may not reach the network")};
        case MovieSandbox::LocalWithNetwork:
            // A local movie has no origin of its own, so every host must grant it by policy.
            return {Reach::NeedsPolicy, {}};
        case MovieSandbox::Remote:
            // Same scheme, host and port is reached directly; anything else needs the target's
            // policy.
            return {OriginOf(context.movie) == origin ? Reach::Allowed : Reach::NeedsPolicy, {}};
    }
    // Reached only for a sandbox value outside the enumerators.
    return {Reach::Refused, {}};
}

// Returns an empty string when the header may be sent, otherwise a reason naming it.
QString HeaderProblem(const QByteArray& name, const QByteArray& value) {
    if (name.isEmpty()) return QStringLiteral("a header without a name");
    for (const char c : name)
        if (!IsTokenChar(c))
            return QStringLiteral("the header name \"%1\" is not a token")
                .arg(QString::fromLatin1(name.toPercentEncoding()));
    // A line break or NUL would end the header line early.
    for (const char c : value)
        if (c == '\r' || c == '\n' || c == '\0')
            return QStringLiteral("the value of the header %1 holds a line break or NUL")
                .arg(QString::fromLatin1(name));
    // Compared in lowercase, so "Cookie" and "COOKIE" are both refused.
    if (IsRefusedHeader(name.toLower()))
        return QStringLiteral("the header %1 is set by the network stack alone").arg(QString::fromLatin1(name));
    return {};
}

// The message is one JSON line, optionally followed by a newline and a base64 body; error, when
// given, receives the reason.
std::optional<MovieRequest> ParseMovieRequest(const QString& message, QString* error) {
    const auto fail = [error](const QString& why) -> std::optional<MovieRequest> {
        if (error) *error = why;
        return std::nullopt;
    };
    const qsizetype newline = message.indexOf(u'\n');
    const QString head = newline < 0 ? message : message.left(newline);
    QJsonParseError parseError{};
    const QJsonDocument document = QJsonDocument::fromJson(head.toUtf8(), &parseError);
    if (parseError.error != QJsonParseError::NoError || !document.isObject())
        return fail(QStringLiteral("the request is not a JSON object"));
    const QJsonObject object = document.object();

    MovieRequest request;
    // StrictMode makes an address with characters that need escaping invalid instead of repairing
    // it.
    request.url = QUrl(object.value(QLatin1String("url")).toString(), QUrl::StrictMode);
    if (!request.url.isValid() || request.url.isRelative()) return fail(QStringLiteral("not an absolute address"));
    // Uppercased first, so "get" is accepted as GET.
    request.method = object.value(QLatin1String("method")).toString().toUpper().toLatin1();
    if (request.method != "GET" && request.method != "HEAD" && request.method != "POST")
        return fail(QStringLiteral("the method must be GET, HEAD or POST"));
    // A missing or non-numeric ticket reads as -1 and fails; the upper bound keeps it below 2^53,
    // where a double holds integers exactly, before the cast.
    const double ticket = object.value(QLatin1String("ticket")).toDouble(-1);
    if (!(ticket >= 0 && ticket <= 9.0e15)) return fail(QStringLiteral("the request names no movie"));
    request.ticket = static_cast<quint64>(ticket);

    const QJsonArray headers = object.value(QLatin1String("headers")).toArray();
    if (headers.size() > kMaxHeaders) return fail(QStringLiteral("too many headers"));
    for (const QJsonValue& entry : headers) {
        const QJsonArray pair = entry.toArray();
        if (pair.size() != 2 || !pair.at(0).isString() || !pair.at(1).isString())
            return fail(QStringLiteral("a header is not a name and a value"));
        const QString name = pair.at(0).toString();
        const QString value = pair.at(1).toString();
        // Header texts are bytes: a character above U+00FF cannot be sent.
        for (const QString* text : {&name, &value})
            for (const QChar c : *text)
                if (c.unicode() > 0xff) return fail(QStringLiteral("a header holds a character that is not a byte"));
        const QByteArray nameBytes = name.toLatin1();
        const QByteArray valueBytes = value.toLatin1();
        if (const QString problem = HeaderProblem(nameBytes, valueBytes); !problem.isEmpty()) return fail(problem);
        request.headers.append({nameBytes, valueBytes});
    }

    if (newline >= 0) {
        const QStringView encoded = QStringView(message).mid(newline + 1);
        // Base64 takes 4 characters for 3 bytes, so the cap is 67108864 / 3 * 4 + 4 = 89478488
        // characters, checked before decoding.
        if (encoded.size() > kMaxRequestBody / 3 * 4 + 4) return fail(QStringLiteral("the request body is too large"));
        const auto decoded =
            QByteArray::fromBase64Encoding(encoded.toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
        if (!decoded) return fail(QStringLiteral("the request body is not base64"));
        request.body = *decoded;
    }
    // An empty body after the newline is accepted for any method.
    if (!request.body.isEmpty() && request.method != "POST")
        return fail(QStringLiteral("only a POST request carries a body"));
    return request;
}

// Only a root named cross-domain-policy is accepted; grants come from its direct children, and
// deeper elements are ignored.
std::optional<CrossDomainPolicy> ParseCrossDomainPolicy(const QByteArray& xml) {
    QXmlStreamReader reader(xml);
    CrossDomainPolicy policy;
    int depth = 0;
    bool sawRoot = false;
    while (!reader.atEnd()) {
        switch (reader.readNext()) {
            case QXmlStreamReader::StartElement: {
                ++depth;
                const QStringView name = reader.name();
                const QXmlStreamAttributes attributes = reader.attributes();
                if (depth == 1) {
                    if (name != u"cross-domain-policy") return std::nullopt;
                    sawRoot = true;
                } else if (depth == 2 && name == u"site-control") {
                    const QStringView meta = attributes.value(QLatin1String("permitted-cross-domain-policies"));
                    if (meta == u"all")
                        policy.meta = CrossDomainPolicy::Meta::All;
                    else if (meta == u"master-only")
                        policy.meta = CrossDomainPolicy::Meta::MasterOnly;
                    else if (meta == u"by-content-type")
                        policy.meta = CrossDomainPolicy::Meta::ByContentType;
                    else if (meta == u"by-ftp-filename")
                        policy.meta = CrossDomainPolicy::Meta::ByFtpFilename;
                    else
                        policy.meta = CrossDomainPolicy::Meta::None;  // "none" and anything unknown
                } else if (depth == 2 && name == u"allow-access-from") {
                    const QString domain = attributes.value(QLatin1String("domain")).toString().trimmed();
                    // An entry without a domain grants nothing.
                    if (!domain.isEmpty()) policy.access.append({domain, SecureAttribute(attributes)});
                } else if (depth == 2 && name == u"allow-http-request-headers-from") {
                    const QString domain = attributes.value(QLatin1String("domain")).toString().trimmed();
                    QStringList names;
                    // headers="X-A, X-B*" gives the patterns X-A and X-B*; empty items are
                    // skipped.
                    for (const QString& header :
                         attributes.value(QLatin1String("headers")).toString().split(u',', Qt::SkipEmptyParts))
                        if (!header.trimmed().isEmpty()) names.append(header.trimmed());
                    if (!domain.isEmpty() && !names.isEmpty())
                        policy.headers.append({domain, names, SecureAttribute(attributes)});
                }
                break;
            }
            case QXmlStreamReader::EndElement:
                --depth;
                break;
            case QXmlStreamReader::DTD:
                // A document type that only names its DTD is usual; one that declares entities is refused.
                if (!reader.entityDeclarations().isEmpty() || !reader.notationDeclarations().isEmpty())
                    return std::nullopt;
                break;
            // Any entity reference makes the whole file unusable.
            case QXmlStreamReader::EntityReference:
                return std::nullopt;
            default:
                break;
        }
    }
    // A malformed document, or one without a root element, yields no policy.
    if (reader.hasError() || !sawRoot) return std::nullopt;
    return policy;
}

bool PolicyFileUsable(const CrossDomainPolicy& policy, const QByteArray& contentType,
                      const QByteArray& permittedPoliciesHeader) {
    // The response header can veto the file whatever the file says.
    const QByteArray header = permittedPoliciesHeader.trimmed().toLower();
    if (header == "none" || header == "none-this-response") return false;
    if (policy.meta == CrossDomainPolicy::Meta::None) return false;
    if (policy.meta == CrossDomainPolicy::Meta::ByContentType) {
        // Parameters are cut off, so "text/x-cross-domain-policy; charset=utf-8" still counts.
        const QByteArray type = contentType.split(';').value(0).trimmed().toLower();
        return type == "text/x-cross-domain-policy";
    }
    return true;
}

// "*.example.com" matches example.com and a.example.com but not badexample.com; an empty host,
// which local movies have, matches only "*".
bool DomainMatches(const QString& pattern, const QString& host) {
    const QString p = pattern.trimmed().toLower();
    const QString h = host.toLower();
    if (p == u"*") return true;
    if (h.isEmpty()) return false;
    if (p.startsWith(u"*.")) {
        const QString suffix = p.mid(1);  // ".example.com"
        return h == suffix.mid(1) || (h.endsWith(suffix) && h.size() > suffix.size());
    }
    return p == h;
}

bool PolicyAllows(const CrossDomainPolicy& policy, const MovieContext& context, bool targetSecure,
                  const QList<QByteArray>& headerNames) {
    // A local movie has no host, so only a domain of "*" grants it.
    const bool local = context.sandbox != MovieSandbox::Remote;
    const QString host = local ? QString() : context.movie.host();
    const bool movieSecure = !local && IsSecureScheme(context.movie);
    const auto grants = [&](const QString& domain, bool secure) {
        if (local && domain.trimmed() != u"*") return false;
        if (!DomainMatches(domain, host)) return false;
        // An https policy grants http movies only when it says secure="false".
        return !(targetSecure && secure && !movieSecure);
    };
    bool access = false;
    for (const CrossDomainPolicy::Grant& grant : policy.access) access = access || grants(grant.domain, grant.secure);
    // At least one allow-access-from grant must cover the movie before any header is checked.
    if (!access) return false;
    for (const QByteArray& name : headerNames) {
        // Content-Type needs no header grant.
        if (name.compare("content-type", Qt::CaseInsensitive) == 0) continue;
        bool granted = false;
        for (const CrossDomainPolicy::HeaderGrant& grant : policy.headers) {
            // A header grant counts only if its domain and secure flag would also grant access to
            // this movie.
            if (!grants(grant.domain, grant.secure)) continue;
            for (const QString& pattern : grant.headers) granted = granted || HeaderMatches(pattern, name);
        }
        if (!granted) return false;
    }
    return true;
}

}  // namespace orlune::qt
