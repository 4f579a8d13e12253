/*
 * Hosts the Flash page in a web view and talks with it over a synchronous bridge made of
 * JavaScript prompts. FlashPage passes only prompts from the page's own file address to
 * OnBridgeMessage. OnBridgeMessage hands out a fresh token on each document's hello, then routes
 * fscommands, call results, movie requests and load failures by their kind. Scripts for the page
 * go through RunWhenReady, which queues them until the hello marks the page ready. LoadMovie
 * records each load's sandbox under a ticket, and AdmitRequest judges a request against the
 * context of the ticket the request carries.
 */
#include "frontends/qt/flash/ruffle_flash_control.h"

#include <QEvent>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLoggingCategory>
#include <QMessageBox>
#include <QRandomGenerator>
#include <QTimer>
#include <QWebEnginePage>

#include <exception>

#include "core/platform/errors.h"
#include "core/player/skin.h"
#include "frontends/qt/flash/bridge_messages.h"
#include "frontends/qt/flash/external_call.h"
#include "frontends/qt/flash/flash_runtime.h"
#include "frontends/qt/flash/load_options.h"
#include "frontends/qt/flash/movie_request_handler.h"
#include "frontends/qt/flash/movie_urls.h"
#include "frontends/qt/text_qt.h"

Q_LOGGING_CATEGORY(lcFlashPage, "orlune.flash.page", QtWarningMsg)
Q_LOGGING_CATEGORY(lcFlashCommand, "orlune.flash.command", QtWarningMsg)
Q_LOGGING_CATEGORY(lcFlash, "orlune.flash", QtWarningMsg)

namespace orlune::qt {

namespace {

// The compact form keeps a script argument on one line; it also serves as the answer of an
// fscommand prompt.
QString Json(const QJsonArray& array) { return QString::fromUtf8(QJsonDocument(array).toJson(QJsonDocument::Compact)); }

// Four 32-bit numbers from the system generator, each padded with zeros to eight hex digits, make
// a 32-character token that the page must echo in every bridge message after its hello.
QString NewToken() {
    QString token;
    for (int i = 0; i < 4; ++i)
        token += QString::number(QRandomGenerator::system()->generate(), 16).rightJustified(8, u'0');
    return token;
}

}  // namespace

// The Flash page's web page object: answers the page's bridge prompts, keeps the view on the page, and
// shows no dialog of any kind. Owned by its control.
class FlashPage : public QWebEnginePage {
public:
    FlashPage(QWebEngineProfile* profile, RuffleFlashControl* control)
        : QWebEnginePage(profile, control), control_(control) {}

protected:
    // Returning false cancels the prompt. Only a file: origin whose page is pageUrl_ (fragment
    // ignored) reaches the control, and a text that is not a bridge message is cancelled too.
    bool javaScriptPrompt(const QUrl& securityOrigin, const QString& msg, const QString&, QString* result) override {
        if (securityOrigin.scheme() != QLatin1String("file") ||
            url().adjusted(QUrl::RemoveFragment) != control_->pageUrl_)
            return false;
        QString answer;
        if (!control_->OnBridgeMessage(msg, answer)) return false;
        *result = answer;
        return true;
    }

    // Alerts, confirms and file pickers are answered silently, so no dialog ever appears over the
    // map.
    void javaScriptAlert(const QUrl&, const QString&) override {}
    bool javaScriptConfirm(const QUrl&, const QString&) override { return false; }
    QStringList chooseFiles(FileSelectionMode, const QStringList&, const QStringList&) override { return {}; }

    // Only main-frame loads of the page itself (fragment ignored) go ahead, so reloads pass and
    // every link, redirect or frame load elsewhere is refused.
    bool acceptNavigationRequest(const QUrl& url, NavigationType, bool isMainFrame) override {
        const bool own = isMainFrame && url.adjusted(QUrl::RemoveFragment) == control_->pageUrl_;
        if (!own) qCDebug(lcFlashPage) << "navigation refused:" << url;
        return own;
    }

    // Returning nullptr refuses every request for a new window or tab.
    QWebEnginePage* createWindow(WebWindowType) override { return nullptr; }

    void javaScriptConsoleMessage(JavaScriptConsoleMessageLevel level, const QString& message, int line,
                                  const QString& source) override {
        if (level == ErrorMessageLevel)
            qCWarning(lcFlashPage).noquote() << source << line << message;
        else
            qCDebug(lcFlashPage).noquote() << source << line << message;
    }

private:
    RuffleFlashControl* control_;
};

RuffleFlashControl::RuffleFlashControl(FlashRuntime& runtime, QWidget* parent)
    : QWebEngineView(parent),
      runtime_(runtime),
      page_(new FlashPage(runtime.Profile(), this)),
      pageUrl_(QUrl::fromLocalFile(runtime.WebFolder() + QStringLiteral("/flash.html"))),
      token_(NewToken()) {
    setPage(page_);
    setContextMenuPolicy(Qt::NoContextMenu);
    // A navigation may end in a new document (a reload) or be refused and keep the current one; the new
    // document announces itself with its hello.
    connect(page_, &QWebEnginePage::loadStarted, this, [this] { navigating_ = true; });
    connect(page_, &QWebEnginePage::loadFinished, this, [this](bool ok) {
        navigating_ = false;
        // A failed load is logged only while no document is ready, so a refused navigation that
        // leaves the working page in place does not warn.
        if (!ok && !ready_) qCWarning(lcFlashPage) << "the Flash page did not load:" << pageUrl_;
    });
    connect(page_, &QWebEnginePage::renderProcessTerminated, this,
            [this](QWebEnginePage::RenderProcessTerminationStatus status, int code) {
                OnRendererEnded(static_cast<int>(status), code);
            });
    // The first load starts at once; scripts queued before the page's hello wait in pending_.
    page_->load(pageUrl_);
}

RuffleFlashControl::~RuffleFlashControl() = default;

void RuffleFlashControl::SetFSCommandHandler(FSCommandHandler handler) { handler_ = std::move(handler); }

void RuffleFlashControl::LoadMovie(int layer, const orlune::Text& url) {
    if (layer != 0) throw orlune::Error("LoadMovie: the Flash view has layer 0 only");
    const QUrl movie = AbsoluteMovieUrl(ToQString(url));
    if (!movie.isValid() || movie.isEmpty())
        throw orlune::Error("LoadMovie: not a movie address: " + orlune::ToUtf8(url));
    movieUrl_ = movie;
    movieBaseUrl_ = AbsoluteBaseUrl(ToQString(base_), movie);

    // The Flash Player reads a local movie's file attributes to decide its sandbox.
    QByteArray head;
    // Only a local movie is read, and only its first 4 KiB, which SwfUsesNetwork needs. A missing
    // or unreadable file leaves head empty, which keeps the movie local-with-filesystem.
    if (movie.isLocalFile()) {
        QFile file(movie.toLocalFile());
        if (QFileInfo(file).isFile() && file.open(QIODevice::ReadOnly)) head = file.read(4096);
    }
    // The ticket goes to the page with the movie, and the movie's requests carry it back so
    // AdmitRequest finds this load's sandbox.
    const quint64 ticket = ++lastTicket_;
    // Only the eight newest contexts are kept. QMap orders them by ticket, so begin() is the
    // oldest, and a request from an older load is refused as gone.
    contexts_.insert(ticket, MovieContextFor(movie, head));
    while (contexts_.size() > 8) contexts_.erase(contexts_.begin());

    // The JSON array is spread into the arguments of orluneFlash.load. The ticket goes as a double
    // because JSON numbers are doubles, which stay exact up to 2^53.
    movieScript_ = QStringLiteral("orluneFlash.load(...%1)")
                       .arg(Json({movieUrl_.toString(QUrl::FullyEncoded), movieBaseUrl_.toString(QUrl::FullyEncoded),
                                  static_cast<double>(ticket), RuffleLoadOptions()}));
    // The restart count belongs to one load, so a new movie gets the full kMaxRendererRestarts
    // again.
    rendererRestarts_ = 0;
    // An abandoned renderer is not reloaded by OnRendererEnded, so the page is loaded here.
    // RunWhenReady below then queues movieScript_ because ready_ is false, and OnPageHello moves
    // that one copy to the front, so the movie loads once.
    if (abandoned_) {
        // The renderer was given up on: a new document for the new movie.
        abandoned_ = false;
        pending_.clear();
        page_->load(pageUrl_);
    }
    if (notice_ != nullptr) notice_->hide();
    RunWhenReady(movieScript_);
}

void RuffleFlashControl::PutBase(const orlune::Text& base) { base_ = base; }

orlune::Text RuffleFlashControl::GetBase() { return base_; }

orlune::Text RuffleFlashControl::CallFunction(const orlune::Text& request) {
    // Parsing comes before the movie check, so a malformed request throws its own error even when
    // no movie is loaded.
    const InvokeRequest invoke = ParseInvoke(ToQString(request));
    if (movieUrl_.isEmpty()) throw orlune::Error("CallFunction: no movie is loaded");
    const QJsonArray call{invoke.name, invoke.args};
    // During a handler the page is blocked in the fscommand prompt, so calls are collected and
    // returned as that prompt's answer. Otherwise each call is sent as its own batch of one.
    if (inCommand_) {
        commandCalls_.append(call);
    } else {
        QJsonArray calls;
        calls.append(call);
        RunWhenReady(QStringLiteral("orluneFlash.call(%1)").arg(Json(calls)));
    }
    return {};
}

void RuffleFlashControl::AlignClient() {
    QWidget* parent = parentWidget();
    if (!parent) return;
    // The filter is installed once; later calls only resize.
    if (!aligned_) {
        parent->installEventFilter(this);
        aligned_ = true;
    }
    setGeometry(parent->rect());
}

bool RuffleFlashControl::eventFilter(QObject* watched, QEvent* event) {
    if (aligned_ && watched == parentWidget() && event->type() == QEvent::Resize) setGeometry(parentWidget()->rect());
    return QWebEngineView::eventFilter(watched, event);
}

void RuffleFlashControl::BringToFront() { raise(); }

void RuffleFlashControl::SendUIActivate() {
    if (!Focused()) setFocus(Qt::ActiveWindowFocusReason);
}

void RuffleFlashControl::SetFocus() { setFocus(Qt::OtherFocusReason); }

bool RuffleFlashControl::Focused() const { return hasFocus(); }

bool RuffleFlashControl::Visible() const { return isVisible(); }

bool RuffleFlashControl::OnBridgeMessage(const QString& message, QString& answer) {
    const std::optional<BridgeMessage> parsed = ParseBridgeMessage(message);
    if (!parsed) return false;
    const QString& kind = parsed->kind;
    const QString& token = parsed->token;

    if (kind == u"hello") {
        // Once per document: the first hello after the page started loading.
        if (tokenIssued_ && !navigating_) return false;
        token_ = NewToken();
        tokenIssued_ = true;
        navigating_ = false;
        // Parts of a message from the previous document are discarded.
        assembler_.Reset();
        answer = token_;
        OnPageHello();
        return true;
    }
    if (!tokenIssued_ || token != token_) return false;
    // A long payload may arrive in parts. Take returns nullopt until the last part, and each
    // part's prompt is answered true with an empty answer.
    const std::optional<BridgeMessage> whole = assembler_.Take(*parsed);
    if (!whole) return true;  // a part: more follows
    const QString& payload = whole->payload;
    if (kind == u"fscommand") {
        answer = DispatchCommand(payload);
        return true;
    }
    if (kind == u"results") {
        ReportResults(payload);
        return true;
    }
    if (kind == u"request") {
        answer = AdmitRequest(payload);
        return true;
    }
    if (kind == u"failed") {
        // The payload is a JSON array [url, reason]; a missing entry reads as an empty text.
        const QJsonArray failure = QJsonDocument::fromJson(payload.toUtf8()).array();
        OnMovieFailed(failure.at(0).toString(), failure.at(1).toString());
        return true;
    }
    return false;
}

QString RuffleFlashControl::AdmitRequest(const QString& payload) {
    // A refusal is answered {"error": why}, and an admitted request {"id": id}.
    const auto refuse = [](const QString& why) {
        return QString::fromUtf8(
            QJsonDocument(QJsonObject{{QStringLiteral("error"), why}}).toJson(QJsonDocument::Compact));
    };
    QString error;
    const std::optional<MovieRequest> request = ParseMovieRequest(payload, &error);
    if (!request) {
        qCWarning(lcFlashPage).noquote() << "refused a movie's request:" << error;
        return refuse(error);
    }
    const auto context = contexts_.constFind(request->ticket);
    if (context == contexts_.constEnd()) return refuse(QStringLiteral("the movie that made the request is gone"));
    // Only Refused stops the request here. An Allowed or NeedsPolicy request goes with its context
    // to the runtime's request handler.
    if (const Verdict verdict = JudgeTarget(*context, request->url); verdict.reach == Reach::Refused) {
        qCWarning(lcFlashPage).noquote() << "refused" << request->url.toString() << "-" << verdict.reason;
        return refuse(verdict.reason);
    }
    const QString id = runtime_.Requests()->Admit(*context, *request);
    return QString::fromUtf8(QJsonDocument(QJsonObject{{QStringLiteral("id"), id}}).toJson(QJsonDocument::Compact));
}

void RuffleFlashControl::OnRendererEnded(int status, int code) {
    // The ended renderer took its document with it, so scripts queue again and the next hello is
    // accepted.
    ready_ = false;
    tokenIssued_ = false;
    // With kMaxRendererRestarts at 3, the first three endings reload the page and the fourth
    // abandons it; the message counts kMaxRendererRestarts + 1 = 4 endings.
    if (rendererRestarts_ >= kMaxRendererRestarts) {
        qCWarning(lcFlashPage) << "the Flash page's renderer ended" << status << code << "- given up on" << movieUrl_;
        abandoned_ = true;
        const QString message =
            QStringLiteral("무비를 재생하던 Flash 화면이 %1번 비정상 종료되어 더 이상 다시 시작하지 않습니다.\n\n%2")
                .arg(kMaxRendererRestarts + 1)
                .arg(movieUrl_.toDisplayString(QUrl::PreferLocalFile));
        emit movieAbandoned(message);
        // open() shows the box without blocking, and WA_DeleteOnClose frees it when it is closed.
        auto* box = new QMessageBox(QMessageBox::Critical, QStringLiteral("오류"), message, QMessageBox::Ok, window());
        box->setAttribute(Qt::WA_DeleteOnClose);
        box->open();
        return;
    }
    ++rendererRestarts_;
    qCWarning(lcFlashPage) << "the Flash page's renderer ended" << status << code << "- reloading";
    // The reload runs from the event loop after the termination signal has returned, not inside
    // it.
    QTimer::singleShot(0, this, [this] { page_->load(pageUrl_); });
}

QString RuffleFlashControl::DispatchCommand(const QString& payload) {
    const std::optional<std::pair<QString, QString>> command = ParseFsCommand(payload);
    if (command) qCDebug(lcFlashCommand).noquote() << "fscommand" << command->first << command->second;
    // "[]" tells the page there is nothing to run. A command that arrives while a handler runs, a
    // command without a handler, and an unparsable command all get it without reaching the
    // handler.
    if (!handler_ || inCommand_ || !command) return QStringLiteral("[]");
    inCommand_ = true;
    // The calls of an earlier command are dropped before the handler can add new ones.
    commandCalls_ = {};
    try {
        handler_(ToText(command->first), ToText(command->second));
    } catch (const std::exception& e) {
        emit fsCommandFailed(QString::fromUtf8(e.what()));
    } catch (...) {
        emit fsCommandFailed(QStringLiteral("unknown error"));
    }
    // Calls collected before an exception are still returned and performed.
    inCommand_ = false;
    QJsonArray calls;
    // The swap leaves commandCalls_ empty for the next command.
    calls.swap(commandCalls_);
    return Json(calls);
}

void RuffleFlashControl::ReportResults(const QString& payload) {
    for (const CallResult& result : ParseCallResults(payload))
        emit callFinished(result.function, result.ok, result.resultOrError);
}

void RuffleFlashControl::OnMovieFailed(const QString& url, const QString& reason) {
    // The program's log, not the runtime's panel: the map area stays as the control left it (its
    // background), and one line in the program's own look tells the user which movie did not come.
    qCWarning(lcFlash).noquote() << "the movie" << url << "cannot be played:" << reason;
    emit movieFailed(url, reason);
    // The label is made once and reused; its colours come from the player's frame skin.
    if (notice_ == nullptr) {
        notice_ = new QLabel(this);
        notice_->setObjectName(QStringLiteral("FlashNotice"));
        QFont font;
        font.setFamilies({QStringLiteral("굴림"), QStringLiteral("Noto Sans CJK KR")});
        font.setPixelSize(13);
        notice_->setFont(font);
        const FrameSkin& skin = PlayerFrameSkin();
        // Each 0xRRGGBB value becomes six lower-case hex digits, for example 0x00FF00 gives
        // "#00ff00".
        const auto colour = [](std::uint32_t rgb) { return QStringLiteral("#%1").arg(rgb, 6, 16, QLatin1Char('0')); };
        notice_->setStyleSheet(QStringLiteral("QLabel#FlashNotice { background: %1; color: %2; border: 1px solid %3;"
                                              " padding: 4px 8px; }")
                                   .arg(colour(skin.buttonFace), colour(skin.buttonText), colour(skin.border)));
    }
    notice_->setText(QStringLiteral("플래시 무비를 재생할 수 없습니다: %1").arg(url));
    notice_->adjustSize();
    // The notice sits 8 px from the top-left corner and is raised above the page.
    notice_->move(8, 8);
    notice_->show();
    notice_->raise();
}

void RuffleFlashControl::RunWhenReady(const QString& script) {
    if (ready_)
        page_->runJavaScript(script);
    else
        pending_.append(script);
}

void RuffleFlashControl::OnPageHello() {
    // A new document after the first (a reload, or a renderer that had ended) gets the current movie again.
    if (everReady_ && !movieScript_.isEmpty()) {
        pending_.removeAll(movieScript_);
        pending_.prepend(movieScript_);
    }
    ready_ = true;
    everReady_ = true;
    // pending_ is emptied before the scripts run, and ready_ is already set, so scripts sent from
    // here on are not queued.
    const QStringList scripts = std::exchange(pending_, {});
    for (const QString& script : scripts) page_->runJavaScript(script);
    emit pageReady();
}

}  // namespace orlune::qt
