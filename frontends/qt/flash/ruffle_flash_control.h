// The Flash Player control of the Linux front end: a QWebEngineView showing the Flash page (web/flash.html
// beside the executable), where Ruffle plays the movies.
//
// Usage (GUI thread only, like every method here):
//   1. main(): call orlune::qt::FlashRuntime::PrepareProcess() BEFORE constructing the QApplication.
//   2. Make one FlashRuntime for the process (it owns the web profile, the movies' network access and
//      their disk cache) and keep it alive longer than every control; build the target with
//      orlune_qt_flash_deploy(<target>) so the page and Ruffle lie in <exe dir>/web.
//   3. new RuffleFlashControl(runtime, parent): the QWidget is owned by its Qt parent as usual. The page
//      starts loading at once; LoadMovie and CallFunction made before it is ready are queued and sent, in
//      order, when it is.
//   4. SetFSCommandHandler(handler): the handler runs on the GUI thread once for every fscommand of the
//      movie, while the movie waits (the page is blocked in a synchronous call into this object).
//      CallFunction made during the handler is collected and performed in the movie right after the
//      handler returns, in order and before the movie's next frame. An exception that escapes the
//      handler is caught and reported through the signal fsCommandFailed; the calls made before it are
//      still performed.
//   5. CallFunction(invokeXml) parses the request with a real XML reader and throws orlune::Error for a
//      malformed request or when no movie was loaded. The call reaches the movie asynchronously (during a
//      handler: right after it; otherwise: as soon as the page takes it), so its result is not known when
//      CallFunction returns: it returns an empty text. Each result is announced afterwards by the signal
//      callFinished with the result in invoke XML (e.g. "<string>ok</string>", "<undefined/>").
//   6. Base: PutBase stores the text, GetBase returns the last text put. LoadMovie(0, url) loads the movie
//      at url (a web address or a local path) with the last base made absolute (a local path becomes a
//      file:// URL; an empty base means the movie's own folder). Only layer 0 exists. Of movies loaded in
//      a row before the first has started, the newest wins. Each load decides the movie's sandbox
//      (movie_sandbox.h): what the movie may read is judged by it in the runtime's MovieRequestHandler.
//      Web movies are fetched through the runtime's disk cache.
//   7. A renderer that ends abnormally is restarted with the current movie, at most kMaxRendererRestarts
//      times for one load; then the view stays empty, an error box says so (signal movieAbandoned), and
//      the next LoadMovie starts afresh.
//   QtUrlCache (QtUrlCache.h) over runtime.Cache() is the URL cache whose entries the movies' downloads
//   leave; RuffleProbe (RuffleProbe.h) is the start-up check.
//
// Under Xvfb (no GPU) add "--disable-gpu" to QTWEBENGINE_CHROMIUM_FLAGS: Chromium's OpenGL path through a
// software GL draws only a few frames a second there.
//
// Security: only the Flash page itself may use the synchronous bridge (page address and a per-load token
// checked), and only through it are the movies' requests admitted; the view never navigates away from the
// page and opens no windows; movies run no page script.
#pragma once

#include <QJsonArray>
#include <QMap>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <QWebEngineView>

#include <functional>

#include "core/hosted/flash_control.h"
#include "frontends/qt/flash/bridge_messages.h"
#include "frontends/qt/flash/movie_sandbox.h"

class QLabel;

namespace orlune::qt {

class FlashRuntime;
class FlashPage;

class RuffleFlashControl : public QWebEngineView, public orlune::IFlashControl {
    Q_OBJECT
public:
    using FSCommandHandler = std::function<void(const orlune::Text& command, const orlune::Text& args)>;
    static constexpr int kMaxRendererRestarts = 3;

    // runtime must outlive the control.
    explicit RuffleFlashControl(FlashRuntime& runtime, QWidget* parent = nullptr);
    ~RuffleFlashControl() override;

    // Replaces the handler; an empty handler ignores the movie's commands.
    void SetFSCommandHandler(FSCommandHandler handler);

    void LoadMovie(int layer, const orlune::Text& url) override;
    void PutBase(const orlune::Text& base) override;
    orlune::Text GetBase() override;
    orlune::Text CallFunction(const orlune::Text& request) override;
    // Fills the parent widget and keeps filling it when it is resized.
    void AlignClient() override;
    void BringToFront() override;
    void SendUIActivate() override;
    void SetFocus() override;
    bool Focused() const override;
    bool Visible() const override;

    // True once the page can take requests (after pageReady).
    bool IsPageReady() const { return ready_; }
    QUrl PageUrl() const { return pageUrl_; }
    // The absolute addresses of the last LoadMovie; empty before the first.
    QUrl MovieUrl() const { return movieUrl_; }
    QUrl MovieBaseUrl() const { return movieBaseUrl_; }
    // The sandbox of the last LoadMovie.
    MovieSandbox Sandbox() const {
        return contexts_.isEmpty() ? MovieSandbox::LocalWithFile : contexts_.last().sandbox;
    }

signals:
    void pageReady();
    // A call into the movie returned: ok with its result in invoke XML, or not ok with the error text.
    void callFinished(const QString& function, bool ok, const QString& resultOrError);
    void fsCommandFailed(const QString& message);
    // The renderer ended too often with the current movie; message is what the error box says.
    void movieAbandoned(const QString& message);
    // The movie at url could not be played (not found, not a movie, cut short); logged with its reason.
    void movieFailed(const QString& url, const QString& reason);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    friend class FlashPage;

    // A message of the page's bridge; false when it is not one (the prompt is then cancelled).
    bool OnBridgeMessage(const QString& message, QString& answer);
    QString DispatchCommand(const QString& payload);
    void ReportResults(const QString& payload);
    QString AdmitRequest(const QString& payload);
    void OnRendererEnded(int status, int code);
    void OnMovieFailed(const QString& url, const QString& reason);
    void RunWhenReady(const QString& script);
    void OnPageHello();

    FlashRuntime& runtime_;
    BridgeAssembler assembler_;
    FlashPage* page_;
    QUrl pageUrl_;
    FSCommandHandler handler_;
    orlune::Text base_;
    QUrl movieUrl_;
    QUrl movieBaseUrl_;
    QString movieScript_;
    QString token_;
    bool tokenIssued_ = false;
    bool navigating_ = false;
    bool ready_ = false;
    bool everReady_ = false;
    bool inCommand_ = false;
    QJsonArray commandCalls_;
    QStringList pending_;
    quint64 lastTicket_ = 0;
    QMap<quint64, MovieContext> contexts_;  // the sandboxes of the last loads, by their tickets
    int rendererRestarts_ = 0;
    bool abandoned_ = false;
    bool aligned_ = false;
    QLabel* notice_ = nullptr;  // the one-line notice of a movie that cannot be played
};

}  // namespace orlune::qt
