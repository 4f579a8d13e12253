// The road-view program: a web-view window started by the player for the road-view page.
//   orlune-road-view [--link NAME] [--geometry LEFT,TOP,WIDTH,HEIGHT] [--url ADDRESS]
#include <QApplication>
#include <QLocalSocket>
#include <QString>
#include <QStringList>
#include <cstdio>

#include "frontends/qt/browser/road_view_link.h"
#include "frontends/qt/browser/road_view_window.h"
#include "frontends/qt/services/web_engine_env.h"

namespace {

struct Options {
    QString link;
    QString url;
    int geometry[4] = {};
    bool hasGeometry = false;
};

// "10,20,800,600" passes, while "10,20,0,600" and "10,20,800" fail; negative positions are
// allowed.
bool ParseGeometry(const QString& text, int (&out)[4]) {
    const QStringList parts = text.split(QLatin1Char(','));
    if (parts.size() != 4) return false;
    for (int i = 0; i < 4; ++i) {
        bool ok = false;
        out[i] = parts[i].toInt(&ok);
        if (!ok) return false;
    }
    return out[2] > 0 && out[3] > 0;
}

// Returns false with a message on stderr for an unknown option or a missing or malformed value.
bool ParseOptions(int argc, char** argv, Options& options) {
    using orlune::qt::kRoadViewGeometryOption;
    using orlune::qt::kRoadViewLinkOption;
    using orlune::qt::kRoadViewUrlOption;
    // Every option takes one value, so arguments are read in pairs; a repeated option keeps its
    // last value.
    for (int i = 1; i < argc; ++i) {
        const QString option = QString::fromLocal8Bit(argv[i]);
        if (i + 1 >= argc) {
            std::fprintf(stderr, "orlune-road-view: %s needs a value\n", argv[i]);
            return false;
        }
        const QString value = QString::fromLocal8Bit(argv[++i]);
        if (option == QLatin1String(kRoadViewLinkOption)) {
            options.link = value;
        } else if (option == QLatin1String(kRoadViewUrlOption)) {
            options.url = value;
        } else if (option == QLatin1String(kRoadViewGeometryOption)) {
            if (!ParseGeometry(value, options.geometry)) {
                std::fprintf(stderr, "orlune-road-view: bad geometry '%s' (LEFT,TOP,WIDTH,HEIGHT)\n", argv[i]);
                return false;
            }
            options.hasGeometry = true;
        } else {
            // i has already moved on to the value, so the option itself is argv[i - 1].
            std::fprintf(stderr, "orlune-road-view: unknown option '%s'\n", argv[i - 1]);
            return false;
        }
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    if (!ParseOptions(argc, argv, options)) return 2;

    orlune::qt::PrepareWebEngineProcess();
    // Only the program name reaches QApplication, so the options already parsed are not read again
    // as Qt arguments.
    int qtArgc = 1;
    QApplication app(qtArgc, argv);
    QApplication::setApplicationName(QString::fromLatin1(orlune::qt::kRoadViewProgram));
    orlune::qt::ChooseWebEngineSettings();

    // Answer the player first: it waits for this before it sends anything.
    QLocalSocket link;
    // Without a link option the window runs on its own and follows no messages.
    if (!options.link.isEmpty()) {
        link.connectToServer(options.link);
        // The connection is waited for synchronously, up to five seconds, before the window is
        // built; on failure the window still opens from its command-line options.
        if (!link.waitForConnected(5000))
            std::fprintf(stderr, "orlune-road-view: no link to the player; the window opens on its own\n");
    }

    orlune::qt::RoadViewWindow window;
    if (options.hasGeometry)
        window.PlaceAt(options.geometry[0], options.geometry[1], options.geometry[2], options.geometry[3]);
    window.show();
    window.BringToFront();
    window.Navigate(options.url.isEmpty() ? QStringLiteral("about:blank") : options.url);
    // Follow reads at once whatever the player has already sent.
    if (link.state() == QLocalSocket::ConnectedState) window.Follow(&link);
    const int result = QApplication::exec();
    // abort drops the connection before the socket is destroyed at the end of main.
    link.abort();
    return result;
}
