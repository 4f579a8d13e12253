#include "frontends/qt/browser/web_browser_qt.h"

#include <QAuthenticator>
#include <QDir>
#include <QFileInfo>
#include <QWebEngineCertificateError>
#include <QWebEngineClientCertificateSelection>
#include <QWebEngineFullScreenRequest>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineRegisterProtocolHandlerRequest>

#include "frontends/qt/text_qt.h"

namespace orlune::qt {
namespace {

// A page that, while silent, answers every dialog itself: alerts are dropped, confirmations and prompts
// are declined, files are not chosen, credentials are not given, certificate errors cancel the load and
// permission requests are denied.
class BrowserPage final : public QWebEnginePage {
public:
    BrowserPage(QWebEngineProfile* profile, const QtWebBrowser& owner) : QWebEnginePage(profile), owner_(owner) {
        connect(this, &QWebEnginePage::certificateError, this, [this](QWebEngineCertificateError error) {
            if (owner_.Silent()) error.rejectCertificate();
        });
        connect(this, &QWebEnginePage::authenticationRequired, this, [](const QUrl&, QAuthenticator* auth) {
            *auth = QAuthenticator();  // no credentials: the request fails
        });
        connect(this, &QWebEnginePage::proxyAuthenticationRequired, this,
                [](const QUrl&, QAuthenticator* auth, const QString&) { *auth = QAuthenticator(); });
        connect(this, &QWebEnginePage::featurePermissionRequested, this,
                [this](const QUrl& origin, QWebEnginePage::Feature feature) {
                    setFeaturePermission(origin, feature, QWebEnginePage::PermissionDeniedByUser);
                });
        connect(this, &QWebEnginePage::selectClientCertificate, this,
                [](QWebEngineClientCertificateSelection selection) { selection.selectNone(); });
        connect(this, &QWebEnginePage::fullScreenRequested, this,
                [](QWebEngineFullScreenRequest request) { request.reject(); });
        connect(this, &QWebEnginePage::registerProtocolHandlerRequested, this,
                [](QWebEngineRegisterProtocolHandlerRequest request) { request.reject(); });
    }

protected:
    void javaScriptAlert(const QUrl& origin, const QString& message) override {
        if (!owner_.Silent()) QWebEnginePage::javaScriptAlert(origin, message);
    }
    bool javaScriptConfirm(const QUrl& origin, const QString& message) override {
        return owner_.Silent() ? false : QWebEnginePage::javaScriptConfirm(origin, message);
    }
    bool javaScriptPrompt(const QUrl& origin, const QString& message, const QString& defaultValue,
                          QString* result) override {
        return owner_.Silent() ? false : QWebEnginePage::javaScriptPrompt(origin, message, defaultValue, result);
    }
    QStringList chooseFiles(FileSelectionMode mode, const QStringList& oldFiles,
                            const QStringList& acceptedMimeTypes) override {
        return owner_.Silent() ? QStringList() : QWebEnginePage::chooseFiles(mode, oldFiles, acceptedMimeTypes);
    }
    // A page that opens a window of its own opens it here.
    QWebEnginePage* createWindow(WebWindowType) override { return this; }

private:
    const QtWebBrowser& owner_;
};

}  // namespace

QUrl BrowserUrlFor(const QString& address) {
    if (address.isEmpty()) return QUrl(QStringLiteral("about:blank"));
    const QFileInfo local(address);
    if (!address.contains(QLatin1String("://")) && local.exists()) {
        QString path = local.absoluteFilePath();
        if (local.isDir() && !path.endsWith(QLatin1Char('/'))) path += QLatin1Char('/');
        return QUrl::fromLocalFile(path);
    }
    return QUrl::fromUserInput(address, QDir::currentPath());
}

QtWebBrowser::QtWebBrowser(QWidget* parent) : QWebEngineView(parent), profile_(new QWebEngineProfile(this)) {
    setPage(new BrowserPage(profile_, *this));
    setFocusPolicy(Qt::StrongFocus);
    // A web view that is shown starts a renderer process for its empty page: the view stays hidden, and
    // its window shows what lies under it, until a page is opened; its place in the layout is kept.
    QSizePolicy policy = sizePolicy();
    policy.setRetainSizeWhenHidden(true);
    setSizePolicy(policy);
    setVisible(false);
}

QtWebBrowser::~QtWebBrowser() {
    // The page must go before its profile.
    delete page();
}

void QtWebBrowser::PutSilent(bool silent) { silent_ = silent; }

void QtWebBrowser::Navigate(const Text& address) {
    const QUrl url = BrowserUrlFor(ToQString(address));
    // The player blanks the browser at start and before every movie: until a page has been opened there
    // is nothing to blank, and a renderer process for about:blank would cost memory and, at start, time on
    // the first movie's way to the screen.
    if (isHidden()) {
        if (url == QUrl(QStringLiteral("about:blank"))) return;
        setVisible(true);
    }
    setUrl(url);
}

void QtWebBrowser::BringToFront() { raise(); }

}  // namespace orlune::qt
