// The Flash control's parts that need no display: the invoke format, movie addresses, the URL cache over
// a real QNetworkDiskCache, and the start-up probe on real folders.
#include <gtest/gtest.h>

#include <QBuffer>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QNetworkDiskCache>
#include <QTemporaryDir>

#include <algorithm>
#include <string_view>
#include <vector>

#include "core/platform/errors.h"
#include "frontends/qt/flash/external_call.h"
#include "frontends/qt/flash/load_options.h"
#include "frontends/qt/flash/movie_urls.h"
#include "frontends/qt/flash/ruffle_probe.h"
#include "frontends/qt/flash/url_cache_qt.h"
#include "frontends/qt/text_qt.h"

namespace orlune::qt {
namespace {

// Serializes a tagged argument list compactly so each case can compare it as one string.
QString Json(const QJsonArray& array) { return QString::fromUtf8(QJsonDocument(array).toJson(QJsonDocument::Compact)); }

// One case: the invoke XML, the function name it must yield, and its arguments.
struct InvokeCase {
    const char* xml;
    const char* name;
    const char* args;  // the tagged arguments as compact JSON
};

// Arguments come back tagged: "s" with the text, "n" with a number's normalized text, "b" with a
// boolean, "null", "undefined", "a" with items and "o" with key–value pairs.
TEST(ParseInvoke, ReadsTheRequestsOfTheHostAndTypedArguments) {
    const InvokeCase cases[] = {
        {R"(<invoke name="SetLocalSystem"><arguments><string></string><string></string></arguments></invoke>)",
         "SetLocalSystem", R"([["s",""],["s",""]])"},
        {R"(<invoke name="SetLocalSystem"><arguments><string></string></arguments></invoke>)", "SetLocalSystem",
         R"([["s",""]])"},
        {R"(<invoke name="SetLocalSystem"><arguments></arguments></invoke>)", "SetLocalSystem", "[]"},
        {R"(<invoke name="SetFileLoadMode"><arguments><string>LOCAL</string></arguments></invoke>)", "SetFileLoadMode",
         R"([["s","LOCAL"]])"},
        {R"(<invoke name="f" returntype="xml"/>)", "f", "[]"},
        {R"(<?xml version="1.0"?> <invoke name="f"> <arguments> <number> 2.50 </number> <number>-1e3</number>)"
         R"(<number>NaN</number><true/><false/><null/><undefined/></arguments> </invoke>)",
         "f", R"([["n","2.5"],["n","-1000"],["n","NaN"],["b",true],["b",false],["null"],["undefined"]])"},
        {R"(<invoke name="f"><arguments><string>a &amp; b &lt;c&gt; 지도 </string></arguments></invoke>)", "f",
         R"([["s","a & b <c> 지도 "]])"},
        {R"(<invoke name="f"><arguments><array><property id="1"><string>b</string></property>)"
         R"(<property id="0"><array><property id="0"><true/></property></array></property></array>)"
         R"(<array><property id="2"><null/></property></array></arguments></invoke>)",
         "f", R"([["a",[["a",[["b",true]]],["s","b"]]],["a",[["undefined"],["undefined"],["null"]]]])"},
        {R"(<invoke name="f"><arguments><object><property id="x"><number>1</number></property>)"
         R"(<property id="__proto__"><string>p</string></property></object></arguments></invoke>)",
         "f", R"([["o",[["x",["n","1"]],["__proto__",["s","p"]]]]])"},
    };
    // Whitespace around a number is trimmed: 2.50 becomes 2.5 and -1e3 becomes -1000, while NaN
    // stays. Entities are decoded and a trailing space in a string is kept. Array properties are
    // placed by id in any order and gaps become undefined, so id 2 alone gives undefined,
    // undefined, null. Object properties keep document order, with __proto__ kept as a plain key.
    for (const InvokeCase& c : cases) {
        SCOPED_TRACE(c.xml);
        const InvokeRequest request = ParseInvoke(QString::fromUtf8(c.xml));
        EXPECT_EQ(request.name.toStdString(), c.name);
        EXPECT_EQ(Json(request.args).toStdString(), c.args);
    }
}

// Besides broken or wrong-rooted XML and a missing or empty name, these refuse: markup inside a
// string, a number with trailing text, content in <true>, an unknown type such as <date>, stray
// text, repeated <arguments>, array ids that are negative or too large, object properties without
// an id or a value, a second root, a DTD entity, and a bare "&".
TEST(ParseInvoke, RejectsMalformedRequestsWithAnError) {
    const char* cases[] = {
        "",
        "not xml",
        "<invoke name=\"f\"><arguments><string>a</string>",                           // unclosed
        "<call name=\"f\"/>",                                                         // wrong root
        "<invoke/>",                                                                  // no name
        "<invoke name=\"\"/>",                                                        // empty name
        "<invoke name=\"f\"><arguments><string>a<b/></string></arguments></invoke>",  // markup in a string
        "<invoke name=\"f\"><arguments><number>12px</number></arguments></invoke>",
        "<invoke name=\"f\"><arguments><true>x</true></arguments></invoke>",
        "<invoke name=\"f\"><arguments><date>1</date></arguments></invoke>",
        "<invoke name=\"f\"><arguments>text</arguments></invoke>",
        "<invoke name=\"f\"><arguments/><arguments/></invoke>",
        "<invoke name=\"f\"><arguments><array><property id=\"-1\"><null/></property></array></arguments></invoke>",
        "<invoke name=\"f\"><arguments><array><property id=\"99999999\"><null/></property></array></arguments>"
        "</invoke>",
        "<invoke name=\"f\"><arguments><object><property><null/></property></object></arguments></invoke>",
        "<invoke name=\"f\"><arguments><object><property id=\"k\"/></object></arguments></invoke>",
        "<invoke name=\"f\"><arguments><string>LOCAL</string></arguments></invoke><invoke name=\"g\"/>",
        "<!DOCTYPE invoke [<!ENTITY x \"y\">]><invoke name=\"&x;\"/>",
        "<invoke name=\"f\"><arguments><string>a & b</string></arguments></invoke>",
    };
    for (const char* xml : cases) {
        SCOPED_TRACE(xml);
        // Every refusal must throw orlune::Error rather than return a request.
        EXPECT_THROW(ParseInvoke(QString::fromUtf8(xml)), orlune::Error);
    }
    // Forty nested arrays, left unclosed, must also end in orlune::Error.
    QString deep = QStringLiteral("<invoke name=\"f\"><arguments>");
    for (int i = 0; i < 40; ++i) deep += QStringLiteral("<array><property id=\"0\">");
    EXPECT_THROW(ParseInvoke(deep), orlune::Error);
}

// Strings escape &, <, > and the double quote. Numbers keep their text. Array items get ids 0, 1
// and so on in order. Object keys are escaped inside the id attribute.
TEST(RenderInvokeValue, WritesTheInvokeResultFormat) {
    const std::pair<const char*, const char*> cases[] = {
        {R"(["s","a&b <c> \"q\""])", "<string>a&amp;b &lt;c&gt; &quot;q&quot;</string>"},
        {R"(["s",""])", "<string></string>"},
        {R"(["n","2.5"])", "<number>2.5</number>"},
        {R"(["b",true])", "<true/>"},
        {R"(["b",false])", "<false/>"},
        {R"(["null"])", "<null/>"},
        {R"(["undefined"])", "<undefined/>"},
        {R"(["a",[["s","x"],["a",[]]]])",
         R"(<array><property id="0"><string>x</string></property><property id="1"><array></array></property></array>)"},
        {R"(["o",[["k<",["n","1"]]]])", R"(<object><property id="k&lt;"><number>1</number></property></object>)"},
    };
    for (const auto& [tagged, xml] : cases) {
        SCOPED_TRACE(tagged);
        EXPECT_EQ(RenderInvokeValue(QJsonDocument::fromJson(tagged).array()).toStdString(), xml);
    }
    // An unknown tag, a string tag holding a number, an object pair without a value, and an empty
    // array are each refused.
    for (const char* bad : {R"(["x"])", R"(["s",1])", R"(["o",[["k"]]])", "[]"}) {
        SCOPED_TRACE(bad);
        EXPECT_THROW(RenderInvokeValue(QJsonDocument::fromJson(bad).array()), orlune::Error);
    }
}

// Parsing then rendering gives back the same XML text, including the &amp; entity, the Hangul text
// and -0.125.
TEST(RenderInvokeValue, RoundTripsThroughTheParser) {
    const QString xml = QStringLiteral(
        "<array><property id=\"0\"><string>지도 &amp; map</string></property><property id=\"1\"><object>"
        "<property id=\"n\"><number>-0.125</number></property></object></property></array>");
    const InvokeRequest request = ParseInvoke("<invoke name=\"f\"><arguments>" + xml + "</arguments></invoke>");
    ASSERT_EQ(request.args.size(), 1);
    EXPECT_EQ(RenderInvokeValue(request.args.at(0)), xml);
}

TEST(ParseInvoke, ArraysWithLargeIndicesDoNotOutgrowTheRequest) {
    // Holes an array leaves are undefined items, bounded over the whole request by its length.
    QString flood = QStringLiteral("<invoke name=\"f\"><arguments>");
    // Forty arrays each with id 65535 would need 40 × 65536, about 2.6 million, items, far past
    // the length of the request.
    for (int i = 0; i < 40; ++i) flood += QStringLiteral("<array><property id=\"65535\"><null/></property></array>");
    flood += QStringLiteral("</arguments></invoke>");
    EXPECT_THROW(ParseInvoke(flood), orlune::Error);
    // Id 500 alone asks for 501 items in a request of about a hundred characters, and is refused
    // too.
    EXPECT_THROW(ParseInvoke("<invoke name=\"f\"><arguments><array><property id=\"500\"><null/></property></array>"
                             "</arguments></invoke>"),
                 orlune::Error);
    // Id 30 is accepted: 30 undefined items plus the null give 31.
    const InvokeRequest near = ParseInvoke(
        "<invoke name=\"f\"><arguments><array><property id=\"30\"><null/></property></array></arguments></invoke>");
    ASSERT_EQ(near.args.size(), 1);
    // at(0) is the "a" tag and at(1) its list of items.
    EXPECT_EQ(near.args.at(0).toArray().at(1).toArray().size(), 31);
}

TEST(RenderInvokeValue, ControlCharactersGiveWellFormedXmlThatReadsBack) {
    // Code units as they are (no byte-order mark taken off, no end at a zero).
    const auto units = [](std::u16string_view s) {
        return QString(reinterpret_cast<const QChar*>(s.data()), static_cast<qsizetype>(s.size()));
    };
    using namespace std::string_view_literals;
    // Tab, newline and carriage return survive. Other C0 controls, NUL, U+FFFE, U+FFFF and
    // unpaired surrogates each read back as U+FFFD. A surrogate pair and Hangul survive unchanged.
    const std::pair<QString, QString> cases[] = {
        {units(u"a\tb\nc\rd"sv), units(u"a\tb\nc\rd"sv)},
        {units(u"x\u0001y\u001Fz\0"sv), units(u"x\uFFFDy\uFFFDz\uFFFD"sv)},
        {units(u"\uFFFE\uFFFF") + QChar(0xD800) + u' ' + QChar(0xDC00), units(u"\uFFFD\uFFFD\uFFFD \uFFFD"sv)},
        {units(u"\U0001F5FA \uC9C0\uB3C4"sv), units(u"\U0001F5FA \uC9C0\uB3C4"sv)},
    };
    for (const auto& [text, readBack] : cases) {
        const QString xml = RenderInvokeValue(QJsonArray{QStringLiteral("s"), text});
        // No raw newline may appear in the rendered XML, so a newline is written as a character
        // reference, as &#10; in the key below shows.
        EXPECT_EQ(xml.indexOf(QChar(u'\n')), -1);
        const InvokeRequest request = ParseInvoke("<invoke name=\"f\"><arguments>" + xml + "</arguments></invoke>");
        ASSERT_EQ(request.args.size(), 1);
        EXPECT_EQ(request.args.at(0).toArray().at(1).toString(), readBack);
    }
    EXPECT_EQ(
        RenderInvokeValue(QJsonArray{
            QStringLiteral("o"), QJsonArray{QJsonArray{QStringLiteral("k\n"), QJsonArray{QStringLiteral("null")}}}}),
        QStringLiteral("<object><property id=\"k&#10;\"><null/></property></object>"));
}

// Web addresses are kept as given. A local path becomes a file URL with non-ASCII text and spaces
// percent-encoded. Relative paths resolve against the current directory.
TEST(MovieUrls, MakesMovieAndBaseAddressesAbsolute) {
    const QString cwd = QDir::currentPath();
    const struct {
        QString movie;
        QString base;
        QString movieUrl;
        QString baseUrl;
    } cases[] = {
        {"http://server/dir/map.swf?id=7", "http://server/dir/", "http://server/dir/map.swf?id=7",
         "http://server/dir/"},
        {"https://server/dir/map.swf#part", "", "https://server/dir/map.swf#part", "https://server/dir/"},
        {"/maps/city/Map.SWF", "/maps/city/", "file:///maps/city/Map.SWF", "file:///maps/city/"},
        {"/maps/city/mod.swf?local=true", "/maps/city/", "file:///maps/city/mod.swf?local=true", "file:///maps/city/"},
        {"/maps/지도 1/map.swf", "/maps/지도 1/", "file:///maps/%EC%A7%80%EB%8F%84%201/map.swf",
         "file:///maps/%EC%A7%80%EB%8F%84%201/"},
        {"map.swf", "", QUrl::fromLocalFile(cwd + "/map.swf").toString(QUrl::FullyEncoded),
         QUrl::fromLocalFile(cwd + "/").toString(QUrl::FullyEncoded)},
        {"sub/map.swf", "sub/", QUrl::fromLocalFile(cwd + "/sub/map.swf").toString(QUrl::FullyEncoded),
         QUrl::fromLocalFile(cwd + "/sub/").toString(QUrl::FullyEncoded)},
        {"file:///maps/map.swf", "http://server/other/", "file:///maps/map.swf", "http://server/other/"},
    };
    // An empty base falls back to the movie's folder with the fragment dropped, as the https case
    // shows. A given base is kept even when its scheme differs from the movie's.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.movie.toStdString());
        const QUrl movie = AbsoluteMovieUrl(c.movie);
        EXPECT_EQ(movie.toString(QUrl::FullyEncoded), c.movieUrl);
        EXPECT_EQ(AbsoluteBaseUrl(c.base, movie).toString(QUrl::FullyEncoded), c.baseUrl);
    }
    // An empty movie string gives an empty URL.
    EXPECT_TRUE(AbsoluteMovieUrl(QString()).isEmpty());
}

// Stores one cache entry the way QNetworkAccessManager does.
void Store(QNetworkDiskCache& cache, const QString& url, const QByteArray& body) {
    // prepare returns the device the body is written to, and insert commits it as an entry.
    QNetworkCacheMetaData meta;
    meta.setUrl(QUrl(url));
    meta.setSaveToDisk(true);
    meta.setRawHeaders({{"Content-Type", "application/x-shockwave-flash"}});
    QIODevice* device = cache.prepare(meta);
    // ASSERT_NE on failure leaves only this helper; the calling test goes on.
    ASSERT_NE(device, nullptr);
    device->write(body);
    cache.insert(device);
}

// Drains one enumeration and sorts the addresses, so the tests don't depend on the cache's order.
std::vector<orlune::Text> Entries(QtUrlCache& cache) {
    std::vector<orlune::Text> entries;
    auto enumeration = cache.Enumerate();
    orlune::Text url;
    while (enumeration->Next(url)) entries.push_back(url);
    std::sort(entries.begin(), entries.end());
    return entries;
}

TEST(QtUrlCache, EnumeratesAndDeletesTheDiskCacheEntriesBySourceAddress) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    // The disk cache lives in the temporary folder, which is removed with it.
    QNetworkDiskCache disk;
    disk.setCacheDirectory(folder.path());
    // QtUrlCache is built over the disk cache, so entries stored through disk show up in its
    // enumerations.
    QtUrlCache cache(disk);
    EXPECT_TRUE(Entries(cache).empty());

    // The keys are the source addresses, query and non-ASCII path included.
    Store(disk, "http://server/maps/Map.swf?id=7", "one");
    Store(disk, "http://other/data.swf", "two");
    Store(disk, "http://server/지도/map.swf", "three");
    const std::vector<orlune::Text> expected = {u"http://other/data.swf", u"http://server/maps/Map.swf?id=7",
                                                u"http://server/지도/map.swf"};
    EXPECT_EQ(Entries(cache), expected);

    // Deleting during an enumeration: every entry is still visited once and each delete succeeds.
    auto enumeration = cache.Enumerate();
    orlune::Text url;
    int deleted = 0;
    while (enumeration->Next(url)) {
        // Two addresses contain "map.swf" once lower-cased: Map.swf?id=7 and the Hangul path.
        if (orlune::AsciiLower(url).find(u"map.swf") != orlune::Text::npos) {
            EXPECT_TRUE(cache.Delete(url)) << orlune::ToUtf8(url);
            ++deleted;
        }
    }
    EXPECT_EQ(deleted, 2);
    EXPECT_EQ(Entries(cache), std::vector<orlune::Text>{u"http://other/data.swf"});
    // The deleted entry is gone from the disk cache itself. Deleting it again, or deleting an
    // empty address, returns false.
    EXPECT_EQ(disk.data(QUrl("http://server/maps/Map.swf?id=7")), nullptr);
    EXPECT_FALSE(cache.Delete(u"http://server/maps/Map.swf?id=7"));
    EXPECT_FALSE(cache.Delete(u""));
}

TEST(QtUrlCache, SkipsEntriesRemovedAfterTheEnumerationBegan) {
    QTemporaryDir folder;
    QNetworkDiskCache disk;
    disk.setCacheDirectory(folder.path());
    QtUrlCache cache(disk);
    Store(disk, "http://server/a.swf", "a");
    Store(disk, "http://server/b.swf", "b");
    // The disk cache is emptied after Enumerate but before the first Next, and Next must then
    // report the end instead of returning an address.
    auto enumeration = cache.Enumerate();
    disk.clear();
    orlune::Text url;
    EXPECT_FALSE(enumeration->Next(url));
}

TEST(RuffleProbe, ThrowsANamedErrorWhenRuffleFilesAreMissing) {
    QTemporaryDir folder;
    const QDir web(folder.path());
    // touch creates any missing parent folder and then an empty file; the ASSERT inside the lambda
    // leaves only the lambda.
    auto touch = [&](const QString& name) {
        web.mkpath(QFileInfo(web.filePath(name)).path());
        QFile file(web.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    };
    const QStringList files = {"flash.html", "flash-host.js", "ruffle/ruffle.js", "ruffle/core.ruffle.abc.js",
                               "ruffle/abc.wasm"};
    // Each pass leaves out a different one of the five files, and the error must name both the
    // missing runtime and the folder that was searched.
    for (qsizetype omitted = 0; omitted < files.size(); ++omitted) {
        SCOPED_TRACE(files.at(omitted).toStdString());
        // Files from the previous pass are removed first, so exactly one file is absent each time.
        QDir(web.filePath("ruffle")).removeRecursively();
        for (const char* name : {"flash.html", "flash-host.js"}) QFile::remove(web.filePath(name));
        for (qsizetype i = 0; i < files.size(); ++i)
            if (i != omitted) touch(files.at(i));
        try {
            RuffleProbe(folder.path()).CreateAndRelease();
            ADD_FAILURE() << "no error";
        } catch (const orlune::Error& e) {
            const std::string message = e.what();
            EXPECT_NE(message.find("Flash runtime (Ruffle) files are missing"), std::string::npos) << message;
            EXPECT_NE(message.find(folder.path().toStdString()), std::string::npos) << message;
        }
    }
    // With every file present the probe succeeds.
    for (const QString& name : files) touch(name);
    EXPECT_NO_THROW(RuffleProbe(folder.path()).CreateAndRelease());
}

// With no properties each option takes its default; comparing the compact JSON checks every key
// and value, with no extras.
TEST(RuffleLoadOptions, StartsEveryMovieAsTheControlsStoredPropertiesSay) {
    const QJsonObject options = RuffleLoadOptions();
    const QJsonObject expected{
        {"wmode", "window"},
        {"autoplay", "on"},
        {"quality", "high"},
        {"salign", ""},
        {"menu", true},
        {"allowScriptAccess", true},
        {"scale", "showAll"},
        {"deviceFontRenderer", "embedded"},
        {"backgroundColor", "#FFFFFF"},
        {"allowNetworking", "all"},
        {"allowFullscreen", false},
        {"letterbox", "off"},
    };
    EXPECT_EQ(QJsonDocument(options).toJson(QJsonDocument::Compact).toStdString(),
              QJsonDocument(expected).toJson(QJsonDocument::Compact).toStdString());
}

// Values match without regard to case. A value with no Ruffle equivalent, such as Layered, yes,
// middle, stretch, a color name or a three-digit color, leaves the option out. Colors come out
// upper-case. never maps to false and sameDomain to true, Play 0 gives off, and DeviceFont -1
// gives canvas.
TEST(RuffleLoadOptions, MapsEachValueAndLeavesOutWhatRuffleDoesNotKnow) {
    struct Case {
        const char* property;
        const char16_t* value;
        const char* option;  // the option it sets
        const char* json;    // its value as compact JSON; nullptr: left out
    };
    const Case cases[] = {
        {"FlashVars", u"a=1&b=%ED%95%9C", "parameters", R"("a=1&b=%ED%95%9C")"},
        {"FlashVars", u"", "parameters", nullptr},
        {"WMode", u"Transparent", "wmode", R"("transparent")"},
        {"WMode", u"Layered", "wmode", nullptr},
        {"Play", u"0", "autoplay", R"("off")"},
        {"Play", u"yes", "autoplay", nullptr},
        {"Quality", u"AutoLow", "quality", R"("autolow")"},
        {"SAlign", u"TL", "salign", R"("tl")"},
        {"SAlign", u"middle", "salign", nullptr},
        {"Menu", u"false", "menu", "false"},
        {"AllowScriptAccess", u"never", "allowScriptAccess", "false"},
        {"AllowScriptAccess", u"sameDomain", "allowScriptAccess", "true"},
        {"Scale", u"noscale", "scale", R"("noScale")"},
        {"Scale", u"stretch", "scale", nullptr},
        {"DeviceFont", u"-1", "deviceFontRenderer", R"("canvas")"},
        {"BGColor", u"#00ff80", "backgroundColor", R"("#00FF80")"},
        {"BGColor", u"white", "backgroundColor", nullptr},
        {"BGColor", u"FFF", "backgroundColor", nullptr},
        {"AllowNetworking", u"Internal", "allowNetworking", R"("internal")"},
        {"AllowFullScreen", u"true", "allowFullscreen", "true"},
        {"AllowFullScreenInteractive", u"true", "allowFullscreen", "true"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.property) + " " + QString::fromStdU16String(c.value).toStdString());
        // Each case passes a single string property.
        const FlashProperty property{c.property, PropertyType::String, c.value};
        const QJsonObject options = RuffleLoadOptions(std::span<const FlashProperty>(&property, 1));
        // The absence check is skipped for allowFullscreen.
        if (c.json == nullptr && std::string(c.option) != "allowFullscreen") {
            EXPECT_FALSE(options.contains(QLatin1String(c.option)));
            continue;
        }
        // A QJsonDocument holds only an object or an array, so the single value is wrapped under
        // "v" to serialize it.
        const QJsonObject wrapped{{"v", options.value(QLatin1String(c.option))}};
        const QString compact = QString::fromUtf8(QJsonDocument(wrapped).toJson(QJsonDocument::Compact));
        EXPECT_EQ(compact.toStdString(), "{\"v\":" + std::string(c.json) + "}");
    }
}

TEST(RuffleLoadOptions, NamesEveryPropertyItHasNoOptionFor) {
    // Each of the 28 properties is either mapped or listed as having no option.
    const QStringList without = PropertiesWithoutLoadOption();
    const QStringList mapped{"FlashVars",
                             "WMode",
                             "Play",
                             "Quality",
                             "SAlign",
                             "Menu",
                             "AllowScriptAccess",
                             "Scale",
                             "DeviceFont",
                             "BGColor",
                             "Base",
                             "AllowNetworking",
                             "AllowFullScreen",
                             "AllowFullScreenInteractive"};
    for (const FlashProperty& property : FlashInitialProperties()) {
        const QString name = QString::fromLatin1(property.name);
        // Exactly one of the two lists must hold each property: a name in both or in neither
        // fails.
        EXPECT_NE(without.contains(name), mapped.contains(name)) << name.toStdString();
    }
}

}  // namespace
}  // namespace orlune::qt
