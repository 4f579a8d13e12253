// End to end: the Flash control shown in a real window (under Xvfb), Ruffle playing the test movies
// served by tools/serve.py, whose access log shows what the movies fetched. A second server on another
// port is another origin.
#include <gtest/gtest.h>

#include <QApplication>
#include <QColor>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QMessageBox>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QWebEnginePage>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include <signal.h>

#include "core/platform/errors.h"
#include "frontends/qt/flash/flash_runtime.h"
#include "frontends/qt/flash/ruffle_flash_control.h"
#include "frontends/qt/flash/url_cache_qt.h"
#include "frontends/qt/text_qt.h"

// Readable failure messages.
void PrintTo(const QString& text, std::ostream* out) { *out << '"' << text.toStdString() << '"'; }

namespace orlune::qt {
namespace {

// This is the deadline for every wait in these tests: 30 s.
constexpr int kDeadlineMs = 30000;

// Runs the event loop until done() holds or the deadline passes (a failure deadline, not a measurement).
bool WaitFor(const std::function<bool()>& done, int deadlineMs = kDeadlineMs) {
    QElapsedTimer timer;
    timer.start();
    while (!done()) {
        if (timer.elapsed() > deadlineMs) return false;
        // Events are processed in slices of at most 20 ms, so signals, page callbacks and renderer
        // messages get delivered between checks of done.
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    return true;
}

bool CopyTree(const QString& from, const QString& to) {
    QDirIterator it(from, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString file = it.next();
        // The target keeps each file's path relative to from, and mkpath creates its folders
        // first. QFile::copy does not overwrite, so an existing target makes the whole copy fail.
        const QString target = to + file.mid(from.size());
        QDir().mkpath(QFileInfo(target).path());
        if (!QFile::copy(file, target)) return false;
    }
    return true;
}

// Replaces a file in one rename, as a server's deployment would.
bool Replace(const QString& source, const QString& target) {
    // QFile::copy refuses an existing target, so a leftover .part is removed first. The rename
    // then swaps the new content in, so the server serves either the old or the new file and never
    // part of one.
    const QString part = target + ".part";
    QFile::remove(part);
    return QFile::copy(source, part) && ::rename(QFile::encodeName(part), QFile::encodeName(target)) == 0;
}

// tools/serve.py on a free loopback port.
class Server {
public:
    bool Start(const QString& root, const QString& log) {
        log_ = log;
        // Port 0 lets the script choose a free port. Start expects "PORT <n>" as its first line on
        // standard output and waits up to 10 s for it; standard error goes straight to the test's
        // own.
        process_.setProgram(QStringLiteral("python3"));
        process_.setArguments(
            {QStringLiteral(ORLUNE_SOURCE_DIR "/tools/serve.py"), "--root", root, "--port", "0", "--log", log});
        process_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        process_.start();
        if (!process_.waitForStarted(10000)) return false;
        QElapsedTimer timer;
        timer.start();
        while (!process_.canReadLine() && timer.elapsed() < 10000) process_.waitForReadyRead(200);
        const QByteArray line = process_.readLine().trimmed();
        if (!line.startsWith("PORT ")) return false;
        port_ = line.mid(5).toInt();
        // A missing or unparsable line leaves the port at 0 and fails the start.
        return port_ > 0;
    }

    void Stop() {
        // Stop allows the server 5 s to end after terminate.
        process_.terminate();
        process_.waitForFinished(5000);
    }

    QString Url(const QString& path) const { return QStringLiteral("http://127.0.0.1:%1%2").arg(port_).arg(path); }

    // The log is reread from disk on every call, so checks see requests made since the last call;
    // an unreadable file reads as an empty log.
    QStringList Log() const {
        QFile file(log_);
        if (!file.open(QIODevice::ReadOnly)) return {};
        return QString::fromUtf8(file.readAll()).split(u'\n', Qt::SkipEmptyParts);
    }

    // Count matches whole lines, while Logged matches prefixes, so tests end a path with a space
    // ("GET /x ") to exclude the same path with a query.
    qsizetype Count(const QString& line) const { return Log().count(line); }

    bool Logged(const QString& prefix) const {
        const QStringList lines = Log();
        return std::any_of(lines.begin(), lines.end(), [&](const QString& l) { return l.startsWith(prefix); });
    }

private:
    QProcess process_;
    QString log_;
    int port_ = 0;
};

// The movies' response limit in these tests.
constexpr qint64 kResponseLimit = 1024 * 1024;

// Shared by all tests: a copy of the test site, the server over it, another origin's site and server,
// the runtime and its disk cache.
struct World {
    // The temporary dir holds both sites, both access logs and the cache, and all of it goes when
    // World is deleted.
    QTemporaryDir dir;
    QString site;
    Server server;
    QString otherSite;
    Server other;
    std::unique_ptr<FlashRuntime> runtime;
};
// One World serves the whole run. WorldEnvironment creates it before the first test, and since
// tests share it they put back any files they change.
World* world = nullptr;

class WorldEnvironment : public ::testing::Environment {
public:
    void SetUp() override {
        world = new World;
        ASSERT_TRUE(world->dir.isValid());
        world->site = world->dir.filePath(QStringLiteral("site"));
        // The test site is copied under site/flashtest, so its URLs start with /flashtest/ and
        // tests can write into the copy without touching the built files.
        ASSERT_TRUE(CopyTree(QStringLiteral(ORLUNE_TEST_SITE), world->site + QStringLiteral("/flashtest")));
        ASSERT_TRUE(world->server.Start(world->site, world->dir.filePath(QStringLiteral("access.log"))));
        // The second server runs on another port, which makes it another origin. Its site starts
        // with an empty data folder that tests fill through WriteSiteFile.
        world->otherSite = world->dir.filePath(QStringLiteral("other"));
        ASSERT_TRUE(QDir().mkpath(world->otherSite + QStringLiteral("/data")));
        ASSERT_TRUE(world->other.Start(world->otherSite, world->dir.filePath(QStringLiteral("other.log"))));
        MovieNetworkLimits limits;
        limits.maxResponseBytes = kResponseLimit;
        // Only the response size limit differs from the MovieNetworkLimits defaults, and the
        // runtime's disk cache lives in the temporary dir.
        world->runtime = std::make_unique<FlashRuntime>(FlashRuntime::DefaultWebFolder(),
                                                        world->dir.filePath(QStringLiteral("cache")), limits);
    }
    void TearDown() override {
        if (!world) return;
        // The runtime is destroyed before the servers stop and before World and its temporary dir
        // go.
        world->runtime.reset();
        world->server.Stop();
        world->other.Stop();
        delete world;
        world = nullptr;
    }
};

using Command = std::pair<QString, QString>;

class FlashControlTest : public ::testing::Test {
protected:
    void SetUp() override {
        // world is null only when the global environment did not run.
        ASSERT_NE(world, nullptr);
        window_ = std::make_unique<QWidget>();
        window_->resize(640, 480);
        // The control is a child of window_, which owns and deletes it; AlignClient fits it to the
        // window.
        control_ = new RuffleFlashControl(*world->runtime, window_.get());
        control_->AlignClient();
        // Each command is recorded before react_ runs, so react_ can issue calls while the command
        // is still being handled, as the initialisation test does.
        control_->SetFSCommandHandler([this](const orlune::Text& command, const orlune::Text& args) {
            commands_.emplace_back(ToQString(command), ToQString(args));
            if (react_) react_(commands_.back().first, commands_.back().second);
        });
        // Results of CallFunction arrive here asynchronously. A failed call's text gets an "error:
        // " prefix, so results_ can be compared as plain pairs.
        QObject::connect(control_, &RuffleFlashControl::callFinished, control_,
                         [this](const QString& name, bool ok, const QString& result) {
                             results_.push_back({name, (ok ? QString() : QStringLiteral("error: ")) + result});
                         });
        window_->show();
    }

    // Destroying the window also destroys the control and its page.
    void TearDown() override { window_.reset(); }

    QString Web(const QString& path) const { return world->server.Url(path); }

    // The base is set before the movie is loaded, so it applies to that movie's relative
    // addresses.
    void Load(const QString& movie, const QString& base) {
        control_->PutBase(ToText(base));
        control_->LoadMovie(0, ToText(movie));
    }

    // The arguments of the next command of that name from index from on; fails at the deadline.
    std::optional<QString> Next(const QString& name, std::size_t& from) {
        std::optional<QString> found;
        WaitFor([&] {
            // from moves past every entry looked at and past the match, so a caller holding from
            // gets successive commands of one name without seeing any twice. The result is nullopt
            // at the deadline.
            for (; from < commands_.size(); ++from) {
                if (commands_[from].first == name) {
                    found = commands_[from++].second;
                    return true;
                }
            }
            return false;
        });
        return found;
    }

    std::optional<QString> Next(const QString& name) {
        // Starting at the current end means only commands that arrive after this call count.
        std::size_t from = commands_.size();
        return Next(name, from);
    }

    void Call(const QString& request) { control_->CallFunction(ToText(request)); }

    // Asks the InitProbe movie to load url (with one request header when name is given) and returns the
    // outcome it reports: "loaded:<text>" or "failed:<error>".
    QString MovieLoads(const QString& url, const QString& name = {}, const QString& value = {}) {
        // from is taken before the call, so a "loaded" command left over from an earlier load is
        // not mistaken for this one.
        std::size_t from = commands_.size();
        // Each string is HTML-escaped, so an & or < in a URL or header cannot break the request's
        // XML.
        QString args = "<string>" + url.toHtmlEscaped() + "</string>";
        if (!name.isEmpty())
            args += "<string>" + name.toHtmlEscaped() + "</string><string>" + value.toHtmlEscaped() + "</string>";
        Call("<invoke name=\"Load\"><arguments>" + args + "</arguments></invoke>");
        // "(no answer)" starts with neither "loaded:" nor "failed:", so a timed-out load fails
        // both kinds of check.
        return Next("loaded", from).value_or(QStringLiteral("(no answer)"));
    }

    // The value of a script run in the page; nullopt when it gave none before the deadline.
    std::optional<QVariant> Evaluate(const QString& script) {
        // The result lives in a shared_ptr that the callback holds, so a callback arriving after
        // the deadline still writes into live memory.
        auto result = std::make_shared<std::optional<QVariant>>();
        control_->page()->runJavaScript(script, [result](const QVariant& value) { *result = value; });
        WaitFor([&] { return result->has_value(); });
        return *result;
    }

    QImage Screenshot(const QString& name) {
        // Each screenshot is also saved in the working directory as qt_flash_e2e_<name>.png for
        // inspection.
        const QImage image = window_->grab().toImage();
        image.save(QDir::current().filePath(QStringLiteral("qt_flash_e2e_%1.png").arg(name)));
        return image;
    }

    std::unique_ptr<QWidget> window_;
    RuffleFlashControl* control_ = nullptr;  // owned by window_
    std::vector<Command> commands_;
    std::vector<Command> results_;
    std::function<void(const QString&, const QString&)> react_;
};

// A colour's share of the view, sampled on a grid.
double Share(const QImage& image, const QColor& colour) {
    qsizetype hits = 0;
    qsizetype samples = 0;
    // Every fourth pixel in each direction is sampled; a 640×480 view gives 160×120 = 19200
    // samples. Colours must match exactly, and an empty image gives 0.
    for (int y = 0; y < image.height(); y += 4) {
        for (int x = 0; x < image.width(); x += 4) {
            ++samples;
            hits += image.pixelColor(x, y) == colour ? 1 : 0;
        }
    }
    return samples == 0 ? 0.0 : static_cast<double>(hits) / static_cast<double>(samples);
}

// These are four external calls with differing argument lists, which the probe movie reports back
// with each call's arguments and the frame it arrived on.
const char* const kInitialisation[] = {
    R"(<invoke name="SetLocalSystem"><arguments><string></string><string></string></arguments></invoke>)",
    R"(<invoke name="SetLocalSystem"><arguments><string></string></arguments></invoke>)",
    R"(<invoke name="SetLocalSystem"><arguments></arguments></invoke>)",
    R"(<invoke name="SetFileLoadMode"><arguments><string>LOCAL</string></arguments></invoke>)",
};

TEST_F(FlashControlTest, InitialisationRequestsReachTheMovieInOrderBeforeItsNextFrame) {
    // The requests are issued from inside the command handler, so the control must deliver them
    // before the movie moves past the frame that sent the command.
    react_ = [this](const QString& command, const QString&) {
        if (command == u"onApplicationInitialize")
            for (const char* request : kInitialisation) Call(QString::fromUtf8(request));
    };
    // Before any load the page is not ready, so calls made early have to wait for it.
    EXPECT_FALSE(control_->IsPageReady());  // the requests below wait for the page
    Load(Web("/flashtest/InitProbe.swf"), Web("/flashtest/"));
    EXPECT_EQ(control_->GetBase(), ToText(Web("/flashtest/")));

    // The report comes only after the movie has handled all four calls and its own page-script
    // attempt.
    const std::optional<QString> report = Next("report");
    ASSERT_TRUE(report);
    // Every call arrived on frame 3, the frame that sent the command; the movie's attempt to run a page
    // script ran nothing.
    EXPECT_EQ(*report,
              "sent@3;SetLocalSystem(s:|s:)@3;SetLocalSystem(s:)@3;SetLocalSystem()@3;"
              "SetFileLoadMode(s:LOCAL)@3;script=undefined");
    EXPECT_EQ(commands_.front(), Command("onApplicationInitialize", ""));
    EXPECT_TRUE(world->server.Logged("GET /flashtest/InitProbe.swf "));
    // The movie's relative request resolved against its base.
    EXPECT_TRUE(WaitFor([] { return world->server.Logged("GET /flashtest/report?calls=sent%403%3BSetLocalSystem"); }));

    // The movie's background fills a large part of the view.
    EXPECT_GT(Share(Screenshot("InitProbe"), QColor(0x66, 0xAA, 0xFF)), 0.25);
}

TEST_F(FlashControlTest, CallsOutsideACommandCarryTypedArgumentsAndReportResults) {
    Load(Web("/flashtest/InitProbe.swf"), Web("/flashtest/"));
    // These calls come outside any command handler. CallFunction returns an empty text at once,
    // and each result comes back through callFinished in the order sent.
    ASSERT_TRUE(Next("onApplicationInitialize"));
    // Each result is the arguments echoed back as an array indexed from 0, keeping escapes, the
    // non-ASCII text, and nested arrays and objects.
    const std::pair<const char*, const char*> cases[] = {
        {R"(<invoke name="Echo" returntype="xml"><arguments><string>a &amp; b 지도</string><number>2.5</number>)"
         R"(<true/><null/></arguments></invoke>)",
         R"(<array><property id="0"><string>a &amp; b 지도</string></property><property id="1"><number>2.5</number>)"
         R"(</property><property id="2"><true/></property><property id="3"><null/></property></array>)"},
        {R"(<invoke name="Echo"><arguments><array><property id="0"><number>1</number></property></array>)"
         R"(<object><property id="k"><false/></property></object></arguments></invoke>)",
         R"(<array><property id="0"><array><property id="0"><number>1</number></property></array></property>)"
         R"(<property id="1"><object><property id="k"><false/></property></object></property></array>)"},
        {R"(<invoke name="Echo"><arguments></arguments></invoke>)", "<array></array>"},
    };
    for (const auto& [request, result] : cases)
        EXPECT_TRUE(control_->CallFunction(ToText(QString::fromUtf8(request))).empty());
    ASSERT_TRUE(WaitFor([&] { return results_.size() >= std::size(cases); }));
    for (std::size_t i = 0; i < std::size(cases); ++i)
        EXPECT_EQ(results_[i], Command("Echo", QString::fromUtf8(cases[i].second)));
    // An unterminated request is rejected at once by throwing, not reported through callFinished.
    EXPECT_THROW(Call("<invoke name=\"Echo\"><arguments><string>open"), orlune::Error);
}

TEST_F(FlashControlTest, MovieCommandsReachTheHandler) {
    const struct {
        const char* movie;
        Command command;
    } cases[] = {
        {"TraceFinderSender.swf", {"TraceFinder", ""}},
        {"RoadViewSender.swf", {"navigate_To_URL", "?x=127.5&y=37.25"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.movie);
        // Both cases share one control, so the second load replaces the first movie.
        Load(Web(QStringLiteral("/flashtest/") + c.movie), Web("/flashtest/"));
        EXPECT_EQ(Next(c.command.first), c.command.second);
    }
    Screenshot("RoadViewSender");
}

TEST_F(FlashControlTest, TheNewestOfMoviesLoadedInARowIsShown) {
    // Two movies are loaded back to back without waiting. The second's command, and its 0xFFCC66
    // colour covering over a quarter of the view, show that it replaced the first.
    Load(Web("/flashtest/RelativeLoad.swf"), Web("/flashtest/"));
    Load(Web("/flashtest/TraceFinderSender.swf"), Web("/flashtest/"));
    ASSERT_TRUE(Next("TraceFinder"));
    ASSERT_TRUE(WaitFor([this] { return Share(window_->grab().toImage(), QColor(0xFF, 0xCC, 0x66)) > 0.25; }));
    Screenshot("TraceFinderSender");
}

TEST_F(FlashControlTest, TheMovieKeepsPlayingWhileTheViewIsHidden) {
    Load(Web("/flashtest/InitProbe.swf"), Web("/flashtest/"));
    ASSERT_TRUE(Next("onApplicationInitialize"));
    // The wait confirms the page sees itself as hidden before the test checks that the movie still
    // sends its later report.
    control_->hide();
    ASSERT_TRUE(WaitFor([&] { return Evaluate("document.hidden").value_or(false).toBool(); }));
    // The movie reports ten frames after its initialisation.
    EXPECT_TRUE(Next("report"));
}

TEST_F(FlashControlTest, RelativeAddressesResolveAgainstTheBase) {
    // local is a plain filesystem path, so the second case loads the movie from disk with a local
    // base.
    const QString local = world->site + QStringLiteral("/flashtest/");
    const struct {
        QString movie;
        QString base;
        QString outcome;
    } cases[] = {
        {Web("/flashtest/RelativeLoad.swf"), Web("/flashtest/"), "loaded:relative file beside the movie"},
        {local + "RelativeLoad.swf", local, "loaded:relative file beside the movie"},
        {Web("/flashtest/RelativeLoad.swf"), Web("/elsewhere/"), "failed:"},
    };
    // The third case keeps the movie's address but points the base at /elsewhere/. The relative
    // file is then asked for there, the server answers 404, and the movie reports failure.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.base.toStdString());
        Load(c.movie, c.base);
        const std::optional<QString> report = Next("report");
        ASSERT_TRUE(report);
        EXPECT_TRUE(report->startsWith(c.outcome)) << report->toStdString();
    }
    EXPECT_TRUE(world->server.Logged("GET /flashtest/data/relative.txt "));
    EXPECT_TRUE(world->server.Logged("GET /elsewhere/data/relative.txt 404"));
}

TEST_F(FlashControlTest, OnlyLocalMoviesReadLocalFiles) {
    const QString local = world->site + QStringLiteral("/flashtest/");
    // FullyEncoded yields a percent-escaped file: URL, which the movie receives as an absolute
    // address.
    const QString localText = QUrl::fromLocalFile(local + "data/relative.txt").toString(QUrl::FullyEncoded);
    const struct {
        QString movie;
        QString base;
        QString load;
        QString outcome;
    } cases[] = {
        {Web("/flashtest/InitProbe.swf"), Web("/flashtest/"), localText, "failed:"},
        {Web("/flashtest/InitProbe.swf"), Web("/flashtest/"), "data/relative.txt", "loaded:relative file"},
        {local + "InitProbe.swf", local, localText, "loaded:relative file"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE((c.movie + " loads " + c.load).toStdString());
        Load(c.movie, c.base);
        ASSERT_TRUE(Next("onApplicationInitialize"));
        Call("<invoke name=\"Load\"><arguments><string>" + c.load + "</string></arguments></invoke>");
        const std::optional<QString> outcome = Next("loaded");
        ASSERT_TRUE(outcome);
        EXPECT_TRUE(outcome->startsWith(c.outcome)) << outcome->toStdString();
    }
}

// Writes a file of a site, replacing it in one rename; an empty text removes it.
void WriteSiteFile(const QString& path, const QByteArray& text) {
    // ASSERT inside a void helper only returns from the helper, so a failed write is recorded but
    // the calling test carries on.
    QFile::remove(path);
    if (text.isEmpty()) return;
    QFile file(path + ".part");
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(text);
    file.close();
    ASSERT_EQ(::rename(QFile::encodeName(path + ".part"), QFile::encodeName(path)), 0);
}

QByteArray Policy(const char* domain, const char* headers = nullptr) {
    QByteArray xml = QByteArray("<?xml version=\"1.0\"?>\n<cross-domain-policy>\n  <allow-access-from domain=\"") +
                     domain + "\"/>\n";
    if (headers)
        xml +=
            QByteArray("  <allow-http-request-headers-from domain=\"") + domain + "\" headers=\"" + headers + "\"/>\n";
    return xml + "</cross-domain-policy>\n";
}

TEST_F(FlashControlTest, AWebMovieReadsItsOwnOriginAndAnotherOnlyByThatOnesPolicy) {
    const QString policy = world->otherSite + QStringLiteral("/crossdomain.xml");
    WriteSiteFile(world->otherSite + QStringLiteral("/data/other.txt"), "the other origin's file");
    // The test starts with no policy file on the other origin.
    WriteSiteFile(policy, {});
    const QString other = world->other.Url(QStringLiteral("/data/other.txt"));

    Load(Web("/flashtest/InitProbe.swf"), Web("/flashtest/"));
    ASSERT_TRUE(Next("onApplicationInitialize"));
    EXPECT_EQ(MovieLoads(Web("/flashtest/data/relative.txt?own")), "loaded:relative file beside the movie");

    // No policy file, then one that grants another domain: the request never reaches the other server.
    EXPECT_TRUE(MovieLoads(other + "?none").startsWith("failed:"));
    // The movie asked the other origin for its policy file first and found none.
    EXPECT_TRUE(world->other.Logged("GET /crossdomain.xml 404"));
    WriteSiteFile(policy, Policy("maps.example"));
    EXPECT_TRUE(MovieLoads(other + "?elsewhere").startsWith("failed:"));
    // The check is on the path without its query, so any of the refused attempts reaching the data
    // file would show here.
    EXPECT_FALSE(world->other.Logged("GET /data/other.txt"));

    // A policy that grants the movie's domain opens the other origin, for headers it names only.
    WriteSiteFile(policy, Policy("127.0.0.1", "X-Map-*"));
    EXPECT_EQ(MovieLoads(other + "?granted"), "loaded:the other origin's file");
    EXPECT_TRUE(world->other.Logged("GET /data/other.txt?granted 200"));
    EXPECT_EQ(MovieLoads(other + "?layer", "X-Map-Layer", "roads"), "loaded:the other origin's file");
    // X-Custom does not match X-Map-*, so the request is refused before the other server sees it.
    EXPECT_TRUE(MovieLoads(other + "?custom", "X-Custom", "1").startsWith("failed:"));
    EXPECT_FALSE(world->other.Logged("GET /data/other.txt?custom"));

    // Neither local files nor the host's own scheme.
    const QString localText = QUrl::fromLocalFile(world->site + "/flashtest/data/relative.txt").toString();
    EXPECT_TRUE(MovieLoads(localText).startsWith("failed:"));
    EXPECT_TRUE(MovieLoads(QStringLiteral("orlune-net:fetch?id=0123456789abcdef")).startsWith("failed:"));
    // Removing the policy again lets later tests start from none.
    WriteSiteFile(policy, {});
}

TEST_F(FlashControlTest, AHeaderWithALineBreakIsRefusedBeforeAnythingIsSent) {
    Load(Web("/flashtest/InitProbe.swf"), Web("/flashtest/"));
    ASSERT_TRUE(Next("onApplicationInitialize"));
    // The same header with a clean value loads, so the refusals below come from the value or the
    // name alone.
    EXPECT_EQ(MovieLoads(Web("/flashtest/data/relative.txt?plain"), "X-Map-Layer", "roads"),
              "loaded:relative file beside the movie");
    const struct {
        const char* name;
        const char* value;
        const char* query;
    } refused[] = {
        {"X-Map-Layer", "roads\r\nX-Injected: 1", "crlf"},
        {"X-Map-Layer", "roads\nHost: elsewhere", "lf"},
        {"Bad Name", "1", "token"},
    };
    // A CR LF, a bare LF and a space in the header name are each refused, and the server log shows
    // none of those requests was sent.
    for (const auto& c : refused) {
        SCOPED_TRACE(c.query);
        const QString url = Web("/flashtest/data/relative.txt?") + c.query;
        EXPECT_TRUE(MovieLoads(url, c.name, c.value).startsWith("failed:"));
        EXPECT_FALSE(world->server.Logged(QStringLiteral("GET /flashtest/data/relative.txt?") + c.query));
    }
}

TEST_F(FlashControlTest, ALocalMovieReachesTheNetworkOnlyWhenItsFileAttributesAskForIt) {
    const QString local = world->site + QStringLiteral("/flashtest/");
    const QString localText = QUrl::fromLocalFile(local + "data/relative.txt").toString(QUrl::FullyEncoded);
    const QString policy = world->otherSite + QStringLiteral("/crossdomain.xml");
    WriteSiteFile(world->otherSite + QStringLiteral("/data/other.txt"), "the other origin's file");
    // A policy that grants every domain means that in the networking sandbox only the sandbox
    // rules decide.
    WriteSiteFile(policy, Policy("*"));
    const QString web = world->other.Url(QStringLiteral("/data/other.txt"));

    // Local-with-filesystem: files, no network.
    Load(local + "InitProbe.swf", local);
    ASSERT_TRUE(Next("onApplicationInitialize"));
    // Loaded from disk, InitProbe.swf runs in the local-with-file sandbox, and NetworkProbe.swf
    // further down runs in local-with-network.
    EXPECT_EQ(control_->Sandbox(), MovieSandbox::LocalWithFile);
    EXPECT_EQ(MovieLoads(localText), "loaded:relative file beside the movie");
    EXPECT_TRUE(MovieLoads(web + "?from-filesystem").startsWith("failed:"));
    EXPECT_FALSE(world->other.Logged("GET /data/other.txt?from-filesystem"));

    // Local-with-networking: servers that grant every domain, no files.
    Load(local + "NetworkProbe.swf", local);
    ASSERT_TRUE(Next("onApplicationInitialize"));
    EXPECT_EQ(control_->Sandbox(), MovieSandbox::LocalWithNetwork);
    EXPECT_EQ(MovieLoads(web + "?from-networking"), "loaded:the other origin's file");
    EXPECT_TRUE(MovieLoads(localText).startsWith("failed:"));
    WriteSiteFile(policy, Policy("127.0.0.1"));
    EXPECT_TRUE(MovieLoads(web + "?named-domain").startsWith("failed:"));
    EXPECT_FALSE(world->other.Logged("GET /data/other.txt?named-domain"));
    WriteSiteFile(policy, {});
}

TEST_F(FlashControlTest, AResponseOverTheLimitFailsWithoutReachingTheMovie) {
    // One file is one byte over the 1 MiB limit and the other is exactly at it.
    WriteSiteFile(world->site + QStringLiteral("/flashtest/data/large.txt"), QByteArray(kResponseLimit + 1, 'x'));
    WriteSiteFile(world->site + QStringLiteral("/flashtest/data/limit.txt"), QByteArray(kResponseLimit, 'y'));
    Load(Web("/flashtest/InitProbe.swf"), Web("/flashtest/"));
    ASSERT_TRUE(Next("onApplicationInitialize"));
    EXPECT_TRUE(MovieLoads(Web("/flashtest/data/large.txt")).startsWith("failed:"));
    const QString atLimit = MovieLoads(Web("/flashtest/data/limit.txt"));
    EXPECT_TRUE(atLimit.startsWith("loaded:yyyy")) << atLimit.left(40).toStdString();
    // The length check shows that the full 1 MiB body reached the movie, not a shortened part of
    // it.
    EXPECT_EQ(atLimit.size(), QStringLiteral("loaded:").size() + kResponseLimit);
}

TEST_F(FlashControlTest, ScriptCannotFetchTheHostsSchemeByItself) {
    Load(Web("/flashtest/InitProbe.swf"), Web("/flashtest/"));
    ASSERT_TRUE(Next("onApplicationInitialize"));
    // This forges the r parameter, percent-encoded, naming a server file; if the scheme served it,
    // the server log would show ?forged.
    const QString request =
        QString::fromUtf8(QUrl::toPercentEncoding(R"({"url":")" + Web("/flashtest/data/relative.txt?forged").toUtf8() +
                                                  R"(","method":"GET","headers":[],"ticket":1})"));
    for (const QString& address : {QStringLiteral("orlune-net:fetch?id=0123456789abcdef0123456789abcdef"),
                                   QStringLiteral("orlune-net:fetch?r=") + request}) {
        SCOPED_TRACE(address.toStdString());
        // A synchronous XMLHttpRequest throws when refused, and the script turns that into
        // "refused"; any status would mean the address was served.
        const std::optional<QVariant> outcome =
            Evaluate(QStringLiteral("(function(){var x=new XMLHttpRequest();x.open('GET','%1',false);"
                                    "try{x.send();return 'status '+x.status;}catch(e){return 'refused';}})()")
                         .arg(address));
        ASSERT_TRUE(outcome);
        EXPECT_EQ(outcome->toString(), "refused");
    }
    EXPECT_FALSE(world->server.Logged("GET /flashtest/data/relative.txt?forged"));
}

TEST_F(FlashControlTest, ARendererThatKeepsEndingIsRestartedAFewTimesThenGivenUpOn) {
    QStringList abandoned;
    QObject::connect(control_, &RuffleFlashControl::movieAbandoned, control_,
                     [&](const QString& message) { abandoned.append(message); });
    Load(Web("/flashtest/InitProbe.swf"), Web("/flashtest/"));
    std::size_t from = 0;
    ASSERT_TRUE(Next("onApplicationInitialize", from));
    // The renderer is killed one more time than the control restarts it. After each of the first
    // kMaxRendererRestarts kills, the movie runs again and sends onApplicationInitialize, which
    // from, kept across kills, picks up.
    for (int restart = 1; restart <= RuffleFlashControl::kMaxRendererRestarts + 1; ++restart) {
        SCOPED_TRACE(restart);
        const qint64 pid = control_->page()->renderProcessPid();
        ASSERT_GT(pid, 0);
        // SIGKILL ends the renderer without any chance to clean up.
        ASSERT_EQ(::kill(static_cast<pid_t>(pid), SIGKILL), 0);
        if (restart <= RuffleFlashControl::kMaxRendererRestarts) {
            ASSERT_TRUE(Next("onApplicationInitialize", from));  // the movie again, in a new renderer
        }
    }
    ASSERT_TRUE(WaitFor([&] { return !abandoned.isEmpty(); }));
    EXPECT_TRUE(abandoned.front().contains(QStringLiteral("InitProbe.swf")));
    QMessageBox* box = nullptr;
    // The message box is found by polling the top-level widgets, since the test has no other
    // handle on it; its text must be the abandon message.
    ASSERT_TRUE(WaitFor([&] {
        for (QWidget* widget : QApplication::topLevelWidgets())
            if (auto* b = qobject_cast<QMessageBox*>(widget); b && b->isVisible()) box = b;
        return box != nullptr;
    }));
    EXPECT_EQ(box->text(), abandoned.front());
    box->close();
    // After giving up, the page is no longer ready until another movie is loaded.
    EXPECT_FALSE(control_->IsPageReady());
    // The next movie starts afresh.
    Load(Web("/flashtest/TraceFinderSender.swf"), Web("/flashtest/"));
    EXPECT_TRUE(Next("TraceFinder", from));
}

TEST_F(FlashControlTest, AMovieChangedOnTheServerIsFetchedAnewOnlyAfterTheCachePurge) {
    const QString built = QStringLiteral(ORLUNE_TEST_SITE);
    const QString served = world->site + QStringLiteral("/flashtest/changing.swf");
    // changing.swf starts as a copy of InitProbe.swf and is later swapped for
    // TraceFinderSender.swf under the same URL.
    ASSERT_TRUE(Replace(built + "/InitProbe.swf", served));
    const QString movie = Web("/flashtest/changing.swf");
    const QString fetched = QStringLiteral("GET /flashtest/changing.swf 200");

    Load(movie, Web("/flashtest/"));
    ASSERT_TRUE(Next("onApplicationInitialize"));
    EXPECT_EQ(world->server.Count(fetched), 1);

    ASSERT_TRUE(Replace(built + "/TraceFinderSender.swf", served));
    Load(movie, Web("/flashtest/"));
    ASSERT_TRUE(Next("onApplicationInitialize"));  // the stale copy, from the cache
    // The count staying at 1 shows that the second load made no request.
    EXPECT_EQ(world->server.Count(fetched), 1);

    // Entries whose URL contains changing.swf in any letter case are deleted through a QtUrlCache
    // over the runtime's disk cache, and exactly one must match.
    QtUrlCache cache(*world->runtime->Cache());
    auto entries = cache.Enumerate();
    orlune::Text url;
    int deleted = 0;
    while (entries->Next(url))
        if (orlune::AsciiLower(url).find(u"changing.swf") != orlune::Text::npos) deleted += cache.Delete(url) ? 1 : 0;
    EXPECT_EQ(deleted, 1);

    Load(movie, Web("/flashtest/"));
    // After the purge the new content is fetched: TraceFinder arrives and the fetch count reaches
    // 2.
    ASSERT_TRUE(Next("TraceFinder"));
    EXPECT_EQ(world->server.Count(fetched), 2);
}

TEST_F(FlashControlTest, ThePageBridgeServesOnlyThePageItselfAndTheViewStaysOnIt) {
    Load(Web("/flashtest/InitProbe.swf"), Web("/flashtest/"));
    ASSERT_TRUE(Next("onApplicationInitialize"));
    // The page's URL is kept so the test can later confirm that nothing navigated away from it.
    const QUrl page = control_->page()->url();

    // Script that is not the page's own code has no token: its messages are refused like any prompt.
    const char* const forged[] = {
        "prompt('orlune-flash\\nhello\\n\\n', '')",
        "prompt('orlune-flash\\nfscommand\\n\\n[\"forged\",\"\"]', '')",
        "prompt('orlune-flash\\nfscommand\\nnull\\n[\"forged\",\"\"]', '')",
        "prompt('anything', 'default')",
    };
    // None of these prompts carries the page's token, and the last is not a bridge message at all;
    // a null answer means each was refused.
    for (const char* script : forged) {
        SCOPED_TRACE(script);
        const std::optional<QVariant> answer = Evaluate(QString::fromUtf8(script));
        ASSERT_TRUE(answer);
        EXPECT_TRUE(answer->isNull()) << answer->toString().toStdString();
    }

    // This tries to navigate the page and to open a new window, both at server addresses. The
    // unchanged URL and the server log must show neither happened.
    control_->page()->runJavaScript(
        QStringLiteral("location.href = '%1'; window.open('%2');")
            .arg(Web("/flashtest/data/relative.txt?navigated"), Web("/flashtest/data/relative.txt?opened")));
    // Loading another movie and waiting for its command gives the navigation attempts time to take
    // effect.
    Load(Web("/flashtest/TraceFinderSender.swf"), Web("/flashtest/"));
    ASSERT_TRUE(Next("TraceFinder"));
    EXPECT_EQ(control_->page()->url(), page);
    EXPECT_FALSE(world->server.Logged("GET /flashtest/data/relative.txt?navigated"));
    EXPECT_FALSE(world->server.Logged("GET /flashtest/data/relative.txt?opened"));
    // No forged command may have reached the handler.
    for (const Command& command : commands_) EXPECT_NE(command.first, "forged");
}

TEST_F(FlashControlTest, RejectsWhatTheViewCannotDo) {
    // These calls are rejected at once: a call before any movie, a layer other than 0, and an
    // empty movie address.
    EXPECT_THROW(Call(QString::fromUtf8(kInitialisation[0])), orlune::Error);  // no movie yet
    EXPECT_THROW(control_->LoadMovie(1, u"http://127.0.0.1/a.swf"), orlune::Error);
    EXPECT_THROW(control_->LoadMovie(0, u""), orlune::Error);
}

}  // namespace
}  // namespace orlune::qt

int main(int argc, char** argv) {
    // Xvfb has no GPU: Chromium's OpenGL path through a software GL is many times slower than its
    // software compositor (a few animation frames a second instead of 60).
    qputenv("QTWEBENGINE_CHROMIUM_FLAGS", qgetenv("QTWEBENGINE_CHROMIUM_FLAGS") + " --disable-gpu");
    // The process is prepared before QApplication is constructed.
    orlune::qt::FlashRuntime::PrepareProcess();
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::AddGlobalTestEnvironment(new orlune::qt::WorldEnvironment);
    // RUN_ALL_TESTS runs WorldEnvironment's SetUp before the first test and its TearDown after the
    // last; gtest owns and deletes the environment.
    return RUN_ALL_TESTS();
}
