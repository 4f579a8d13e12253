// The movies' sandbox: file attributes, origins and targets, request descriptions, headers, policy files;
// the bridge's messages; and local paths that hold "#" or "?".
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <zlib.h>

#include "frontends/qt/flash/bridge_messages.h"
#include "frontends/qt/flash/movie_sandbox.h"
#include "frontends/qt/flash/movie_urls.h"

namespace orlune::qt {
namespace {

// The head of an SWF file: its 8-byte header, a rectangle of 15 bits a field, frame rate and count, and
// a first tag (FileAttributes with flags, or another tag), compressed with zlib when compressed.
QByteArray Swf(int firstTag, char flags, bool compressed, bool longTagHeader = false) {
    // Everything after the 8-byte header goes into body, because a CWS file compresses only that
    // part; the header is put in front of it in either case.
    QByteArray body;
    // The top five bits of this byte hold the field width 15 and its other bits are zero, as are
    // the eight bytes after it, so every rectangle field is zero.
    body.append(static_cast<char>(15 << 3));  // 5 + 4 * 15 = 65 bits: 9 bytes
    body.append(8, '\0');
    body.append("\x00\x18\x01\x00", 4);  // 24 fps, 1 frame
    // A long tag header fills the six length bits with 0x3f and puts the real length in the next
    // four little-endian bytes, so both forms describe the same 4-byte tag body.
    if (longTagHeader) {
        // For FileAttributes, 69 << 6 is 0x1140, so code is 0x117f, written low byte first as
        // 0x7f, 0x11.
        const int code = (firstTag << 6) | 0x3f;
        body.append(static_cast<char>(code & 0xff)).append(static_cast<char>(code >> 8));
        body.append("\x04\x00\x00\x00", 4);
    } else {
        // In the short form the length 4 fits in the low six bits: for tag 69 that gives 0x1144,
        // written as 0x44, 0x11.
        const int code = (firstTag << 6) | 4;
        body.append(static_cast<char>(code & 0xff)).append(static_cast<char>(code >> 8));
    }
    // The tag body is four bytes: the flags byte that the cases vary, then three zero bytes.
    body.append(flags).append(3, '\0');
    body.append(64, '\0');
    // The signature picks the format; the version byte and a fixed four-byte length field follow,
    // and that field is not the real length of the result.
    QByteArray out(compressed ? "CWS" : "FWS");
    out.append('\x0a').append("\x00\x01\x00\x00", 4);
    if (!compressed) return out + body;
    // compressBound gives the largest size compress can produce for this input; compress then
    // overwrites size with the real length, which the truncate applies.
    uLongf size = compressBound(static_cast<uLong>(body.size()));
    QByteArray packed(static_cast<qsizetype>(size), '\0');
    compress(reinterpret_cast<Bytef*>(packed.data()), &size, reinterpret_cast<const Bytef*>(body.constData()),
             static_cast<uLong>(body.size()));
    packed.truncate(static_cast<qsizetype>(size));
    return out + packed;
}

// Only bit 0x01 of the flags decides: 0x09 and 0x01 ask for the network and 0x08 does not. A first
// tag other than 69, an unknown signature, a head cut short or an empty array all count as not
// asking.
TEST(MovieSandbox, LocalMoviesAskForTheNetworkInTheirFileAttributes) {
    const struct {
        QByteArray head;
        bool network;
    } cases[] = {
        {Swf(69, 0x09, true), true},    {Swf(69, 0x08, true), false},
        {Swf(69, 0x01, false), true},   {Swf(69, 0x01, false, true), true},
        {Swf(9, 0x01, false), false},   {Swf(69, 0x01, true).replace(0, 3, "ZWS"), false},
        {QByteArray("CWS\x0a"), false}, {Swf(69, 0x01, true).left(14), false},
        {QByteArray(), false},
    };
    // SCOPED_TRACE names a failing case by its index, since the heads are binary.
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(SwfUsesNetwork(cases[i].head), cases[i].network);
    }
    // The same local file lands in LocalWithNetwork or LocalWithFile by that one flag.
    const QUrl local = QUrl::fromLocalFile(QStringLiteral("/maps/map.swf"));
    EXPECT_EQ(MovieContextFor(local, Swf(69, 0x09, true)).sandbox, MovieSandbox::LocalWithNetwork);
    EXPECT_EQ(MovieContextFor(local, Swf(69, 0x08, true)).sandbox, MovieSandbox::LocalWithFile);
    // A web movie is remote whatever its attributes say.
    EXPECT_EQ(MovieContextFor(QUrl(QStringLiteral("http://a/m.swf")), Swf(69, 0x08, true)).sandbox,
              MovieSandbox::Remote);
}

// The web movie's origin is http, maps.example, port 8080; its path and fragment play no part in
// the verdicts below.
TEST(MovieSandbox, TargetsAreJudgedByTheMoviesSandbox) {
    const MovieContext web = MovieContextFor(QUrl(QStringLiteral("http://maps.example:8080/a/m.swf#x")), {});
    // The local contexts are built directly, naming the sandbox instead of deriving it from a
    // head.
    const MovieContext file{MovieSandbox::LocalWithFile, QUrl(QStringLiteral("file:///maps/m.swf"))};
    // From LocalWithNetwork the movie's own file stays reachable with a query added, but any other
    // file is Refused and the web needs a policy.
    const MovieContext network{MovieSandbox::LocalWithNetwork, QUrl(QStringLiteral("file:///maps/m.swf"))};
    const struct {
        const MovieContext* context;
        const char* target;
        Reach reach;
    } cases[] = {
        {&web, "http://maps.example:8080/data.txt", Reach::Allowed},
        {&web, "HTTP://MAPS.EXAMPLE:8080/b", Reach::Allowed},
        {&web, "http://maps.example:8081/data.txt", Reach::NeedsPolicy},
        {&web, "https://maps.example:8080/data.txt", Reach::NeedsPolicy},
        {&web, "http://127.0.0.1/", Reach::NeedsPolicy},
        {&web, "file:///etc/passwd", Reach::Refused},
        {&web, "ftp://maps.example/", Reach::Refused},
        {&web, "orlune-net:fetch?id=1", Reach::Refused},
        {&file, "file:///home/user/secret.txt", Reach::Allowed},
        {&file, "http://maps.example/", Reach::Refused},
        {&network, "http://maps.example/", Reach::NeedsPolicy},
        {&network, "file:///maps/m.swf?local=true", Reach::Allowed},
        {&network, "file:///maps/other.txt", Reach::Refused},
    };
    // The upper-case target is Allowed, so scheme and host compare without regard to case. A
    // change of port or scheme, or a loopback address, turns Allowed into NeedsPolicy. file, ftp
    // and orlune-net targets are Refused to a web movie.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.target);
        const Verdict verdict = JudgeTarget(*c.context, QUrl(QString::fromUtf8(c.target)));
        EXPECT_EQ(verdict.reach, c.reach);
        // A Verdict carries a reason exactly when it refuses; Allowed and NeedsPolicy must leave
        // it empty.
        EXPECT_EQ(verdict.reason.isEmpty(), c.reach != Reach::Refused);
    }
}

// Names must be tokens, so a space, a colon or an empty name fails. Values fail on CR, LF or a NUL
// byte. Names the request stack manages, such as Host or Cookie, fail in any letter case, as
// content-length shows. An empty value is accepted.
TEST(MovieSandbox, HeadersMustBeTokensWithoutLineBreaksAndNotManaged) {
    const struct {
        QByteArray name;
        QByteArray value;
        bool ok;
    } cases[] = {
        {"X-Map-Layer", "roads, rivers", true},
        {"Content-Type", "application/x-www-form-urlencoded", true},
        {"SOAPAction", "", true},
        {"X-Test", QByteArray("a\r\nHost: evil"), false},
        {"X-Test", QByteArray("a\nb"), false},
        {"X-Test", QByteArray("a\0b", 3), false},
        {"X Test", "a", false},
        {"X-Test:", "a", false},
        {"", "a", false},
        {"Host", "example.com", false},
        {"content-length", "1", false},
        {"Cookie", "a=b", false},
        {"Connection", "close", false},
        {"Transfer-Encoding", "chunked", false},
        {"Proxy-Authorization", "x", false},
        {"Sec-Fetch-Site", "x", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name.toStdString());
        // HeaderProblem returns an empty string for an accepted header; for a rejected one its
        // message is streamed so the failure shows it.
        EXPECT_EQ(HeaderProblem(c.name, c.value).isEmpty(), c.ok) << HeaderProblem(c.name, c.value).toStdString();
    }
}

TEST(MovieSandbox, RequestDescriptionsAreReadWithTheirBodyOrRefused) {
    QString error;
    // The description is one JSON line, then a newline and the body in base64. The lower-case
    // method comes back upper-case and the body comes back decoded.
    const std::optional<MovieRequest> post = ParseMovieRequest(
        QStringLiteral(R"({"url":"http://a/b?c=1","method":"post","headers":[["X-A","1"]],"ticket":7})"
                       "\naGVsbG8gd29ybGQ="),
        &error);
    ASSERT_TRUE(post) << error.toStdString();
    EXPECT_EQ(post->url, QUrl(QStringLiteral("http://a/b?c=1")));
    EXPECT_EQ(post->method, "POST");
    EXPECT_EQ(post->ticket, 7u);
    EXPECT_EQ(post->body, "hello world");
    ASSERT_EQ(post->headers.size(), 1);
    EXPECT_EQ(post->headers[0], (std::pair<QByteArray, QByteArray>("X-A", "1")));

    // The texts are refused for: no JSON, a non-object, a relative URL, the PUT method, a negative
    // or missing ticket, a header value with a line break, a managed header, a header pair with
    // one item, a value outside Latin-1, a GET that carries a body, and a POST whose body is not
    // base64.
    const char* const refused[] = {
        "",
        "[]",
        R"({"url":"/relative","method":"GET","headers":[],"ticket":1})",
        R"({"url":"http://a/","method":"PUT","headers":[],"ticket":1})",
        R"({"url":"http://a/","method":"GET","headers":[],"ticket":-1})",
        R"({"url":"http://a/","method":"GET","headers":[]})",
        R"({"url":"http://a/","method":"GET","headers":[["X-A","1\r\nHost: b"]],"ticket":1})",
        R"({"url":"http://a/","method":"GET","headers":[["Cookie","a=b"]],"ticket":1})",
        R"({"url":"http://a/","method":"GET","headers":[["X-A"]],"ticket":1})",
        R"({"url":"http://a/","method":"GET","headers":[["X-A","\u0100"]],"ticket":1})",
        "{\"url\":\"http://a/\",\"method\":\"GET\",\"headers\":[],\"ticket\":1}\naGVsbG8=",
        "{\"url\":\"http://a/\",\"method\":\"POST\",\"headers\":[],\"ticket\":1}\n!!notbase64",
    };
    for (const char* text : refused) {
        SCOPED_TRACE(text);
        // The error is cleared first, so a message left from an earlier case can't satisfy the
        // check below.
        error.clear();
        EXPECT_FALSE(ParseMovieRequest(QString::fromUtf8(text), &error));
        EXPECT_FALSE(error.isEmpty());
    }
}

TEST(MovieSandbox, PolicyFilesGrantDomainsHeadersAndSecureAccess) {
    // PolicyAllows is tested below without PolicyFileUsable, so the site-control line has no part
    // in these cases; only the grants count.
    const std::optional<CrossDomainPolicy> policy = ParseCrossDomainPolicy(R"(<?xml version="1.0"?>
<!DOCTYPE cross-domain-policy SYSTEM "http://www.adobe.com/xml/dtds/cross-domain-policy.dtd">
<cross-domain-policy>
  <site-control permitted-cross-domain-policies="master-only"/>
  <allow-access-from domain="*.maps.example"/>
  <allow-access-from domain="127.0.0.1" secure="false"/>
  <allow-http-request-headers-from domain="*.maps.example" headers="SOAPAction, X-Map-*"/>
</cross-domain-policy>)");
    ASSERT_TRUE(policy);
    // web builds a remote context from the movie's address with an empty head.
    const auto web = [](const char* movie) { return MovieContextFor(QUrl(QString::fromUtf8(movie)), {}); };
    const MovieContext network{MovieSandbox::LocalWithNetwork, QUrl(QStringLiteral("file:///m.swf"))};
    // Each case gives the movie, whether the target is https, the request's header names, and the
    // expected verdict.
    const struct {
        MovieContext context;
        bool targetSecure;
        QList<QByteArray> headers;
        bool allowed;
    } cases[] = {
        {web("http://www.maps.example/m.swf"), false, {}, true},
        {web("http://maps.example/m.swf"), false, {}, true},
        {web("http://evilmaps.example/m.swf"), false, {}, false},
        {web("http://maps.example.evil/m.swf"), false, {}, false},
        {web("http://www.maps.example/m.swf"), false, {"SOAPAction", "x-map-layer", "Content-Type"}, true},
        {web("http://www.maps.example/m.swf"), false, {"X-Other"}, false},
        // An https policy grants an http movie only with secure="false".
        {web("http://www.maps.example/m.swf"), true, {}, false},
        {web("https://www.maps.example/m.swf"), true, {}, true},
        {web("http://127.0.0.1:8080/m.swf"), true, {}, true},
        {web("http://127.0.0.1:8080/m.swf"), false, {"SOAPAction"}, false},
        // A local movie with network access needs a grant of every domain.
        {network, false, {}, false},
    };
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(PolicyAllows(*policy, cases[i].context, cases[i].targetSecure, cases[i].headers), cases[i].allowed);
    }
    const std::optional<CrossDomainPolicy> everyone =
        ParseCrossDomainPolicy("<cross-domain-policy><allow-access-from domain=\"*\"/></cross-domain-policy>");
    ASSERT_TRUE(everyone);
    // A grant of "*" is what the local movie with network access needs.
    EXPECT_TRUE(PolicyAllows(*everyone, network, false, {}));
    // An empty third argument leaves the file usable; "none-this-response" makes it unusable even
    // though it grants every domain.
    EXPECT_TRUE(PolicyFileUsable(*everyone, "text/xml", ""));
    EXPECT_FALSE(PolicyFileUsable(*everyone, "text/xml", "none-this-response"));
}

// A site-control of "none" disables the file. "by-content-type" accepts it only with the
// text/x-cross-domain-policy type, parameters allowed. "all", or no site-control, leaves it
// usable.
TEST(MovieSandbox, MetaPoliciesAndMalformedFilesGrantNothing) {
    // usable is false both when parsing fails and when the parsed file isn't usable with that
    // content type.
    const auto usable = [](const char* xml, const QByteArray& type) {
        const std::optional<CrossDomainPolicy> policy = ParseCrossDomainPolicy(xml);
        return policy && PolicyFileUsable(*policy, type, "");
    };
    const char* const grantAll = "<allow-access-from domain=\"*\"/>";
    // file puts the given site-control before a grant of every domain, so only the control varies
    // between cases.
    const auto file = [&](const char* control) {
        return QByteArray("<cross-domain-policy>") + control + grantAll + "</cross-domain-policy>";
    };
    EXPECT_TRUE(usable(file(""), "text/xml"));
    EXPECT_TRUE(usable(file("<site-control permitted-cross-domain-policies=\"all\"/>"), "text/xml"));
    EXPECT_FALSE(usable(file("<site-control permitted-cross-domain-policies=\"none\"/>"), "text/xml"));
    EXPECT_FALSE(usable(file("<site-control permitted-cross-domain-policies=\"by-content-type\"/>"), "text/xml"));
    EXPECT_TRUE(usable(file("<site-control permitted-cross-domain-policies=\"by-content-type\"/>"),
                       "text/x-cross-domain-policy; charset=utf-8"));
    // Empty text, a wrong root, an unclosed root, a DTD that defines an entity, and plain text.
    const char* const malformed[] = {"", "<html><allow-access-from domain=\"*\"/></html>",
                                     "<cross-domain-policy><allow-access-from domain=\"*\"/>",
                                     "<!DOCTYPE x [<!ENTITY e \"*\">]><cross-domain-policy><allow-access-from "
                                     "domain=\"&e;\"/></cross-domain-policy>",
                                     "not xml at all"};
    for (const char* text : malformed) {
        SCOPED_TRACE(text);
        const std::optional<CrossDomainPolicy> policy = ParseCrossDomainPolicy(text);
        const MovieContext movie = MovieContextFor(QUrl(QStringLiteral("http://a/m.swf")), {});
        // Each text may fail to parse or parse into a policy that grants nothing; either passes,
        // but a grant to an ordinary web movie fails.
        EXPECT_FALSE(policy && PolicyAllows(*policy, movie, false, {}));
    }
}

TEST(BridgeMessages, FramesAndPartsOfLongMessagesComeTogether) {
    const std::optional<BridgeMessage> message =
        ParseBridgeMessage(QStringLiteral("orlune-flash\nfscommand\nT\n[\"a\",\"b\nc\"]"));
    ASSERT_TRUE(message);
    EXPECT_EQ(message->kind, QStringLiteral("fscommand"));
    EXPECT_EQ(message->token, QStringLiteral("T"));
    EXPECT_EQ(ParseFsCommand(message->payload), (std::pair<QString, QString>("a", "b\nc")));
    // Too few lines, a wrong first line, and a first line that only begins with orlune-flash are
    // all refused.
    for (const char* text : {"orlune-flash", "orlune-flash\nhello", "prompt\nhello\n\n", "orlune-flashx\na\nb\nc"})
        EXPECT_FALSE(ParseBridgeMessage(QString::fromUtf8(text))) << text;
    // An fscommand payload must be a JSON array of exactly two strings: one string, or a number in
    // second place, fails.
    EXPECT_FALSE(ParseFsCommand(QStringLiteral("[\"a\"]")));
    EXPECT_FALSE(ParseFsCommand(QStringLiteral("[\"a\",1]")));

    // The assembler keeps "part" payloads for the token and returns nothing until a message of
    // another kind arrives. That message's payload is appended to the parts, giving ["long","x"].
    BridgeAssembler assembler;
    EXPECT_FALSE(assembler.Take({QStringLiteral("part"), QStringLiteral("T"), QStringLiteral("[\"long")}));
    EXPECT_FALSE(assembler.Take({QStringLiteral("part"), QStringLiteral("T"), QStringLiteral("\",\"")}));
    const std::optional<BridgeMessage> whole =
        assembler.Take({QStringLiteral("fscommand"), QStringLiteral("T"), QStringLiteral("x\"]")});
    ASSERT_TRUE(whole);
    EXPECT_EQ(whole->payload, QStringLiteral("[\"long\",\"x\"]"));
    // The parts went with it; a new document forgets unfinished ones.
    EXPECT_EQ(assembler.Take({QStringLiteral("results"), QStringLiteral("T"), QStringLiteral("[]")})->payload,
              QStringLiteral("[]"));
    // Without Reset this stale part would be put in front of the next payload; after Reset the
    // results payload stays "[]".
    assembler.Take({QStringLiteral("part"), QStringLiteral("T"), QStringLiteral("stale")});
    assembler.Reset();
    EXPECT_EQ(assembler.Take({QStringLiteral("results"), QStringLiteral("T"), QStringLiteral("[]")})->payload,
              QStringLiteral("[]"));

    // Each entry pairs a name with a tagged value. A string value becomes invoke XML with <
    // escaped. "error" gives a failed result carrying its message. A malformed value gives a
    // failed result. The bare "junk" item is dropped, leaving three results.
    const QList<CallResult> results =
        ParseCallResults(QStringLiteral(R"([["Echo",["s","a<b"]],["Load",["error","gone"]],["Bad",["x"]],"junk"])"));
    ASSERT_EQ(results.size(), 3);
    EXPECT_TRUE(results[0].ok);
    EXPECT_EQ(results[0].resultOrError, QStringLiteral("<string>a&lt;b</string>"));
    EXPECT_FALSE(results[1].ok);
    EXPECT_EQ(results[1].resultOrError, QStringLiteral("gone"));
    EXPECT_FALSE(results[2].ok);
}

TEST(MovieUrls, LocalPathsThatNameAFileAreTakenWhole) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // The folder name holds "#" and "?", which a URL would read as fragment and query marks.
    const QString folder = dir.filePath(QStringLiteral("maps #1?x"));
    ASSERT_TRUE(QDir().mkpath(folder));
    QFile movie(folder + QStringLiteral("/map.swf"));
    ASSERT_TRUE(movie.open(QIODevice::WriteOnly));
    movie.close();

    // Because the path names an existing file, it is kept whole as the local file, and a base
    // ending in "/" keeps its slash.
    EXPECT_EQ(AbsoluteMovieUrl(folder + QStringLiteral("/map.swf")).toLocalFile(), folder + QStringLiteral("/map.swf"));
    EXPECT_EQ(AbsoluteBaseUrl(folder + QStringLiteral("/"), QUrl()).toLocalFile(), folder + QStringLiteral("/"));
    // A path that names nothing keeps its query and fragment.
    const QUrl missing = AbsoluteMovieUrl(dir.filePath(QStringLiteral("gone.swf?local=true#top")));
    // gone.swf doesn't exist, so "?local=true" and "#top" are split off as query and fragment.
    EXPECT_EQ(missing.toLocalFile(), dir.filePath(QStringLiteral("gone.swf")));
    EXPECT_EQ(missing.query(), QStringLiteral("local=true"));
    EXPECT_EQ(missing.fragment(), QStringLiteral("top"));
}

}  // namespace
}  // namespace orlune::qt
