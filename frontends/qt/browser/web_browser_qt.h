// The web-browser control of the player window: a web view with a profile of its own (in memory, apart
// from the Flash view's) and no bridge to the program. Silent: pages raise no dialog of any kind. It is
// hidden, and has no renderer process, until it is asked for a page other than about:blank.
// UI thread only.
#pragma once

#include <QWebEngineView>

#include "core/hosted/web_browser.h"

class QWebEngineProfile;

namespace orlune::qt {

class QtWebBrowser final : public QWebEngineView, public IWebBrowser {
public:
    explicit QtWebBrowser(QWidget* parent = nullptr);
    ~QtWebBrowser() override;

    void PutSilent(bool silent) override;
    void Navigate(const Text& address) override;
    void BringToFront() override;

    bool Silent() const { return silent_; }

private:
    QWebEngineProfile* profile_;
    bool silent_ = false;
};

// Where Navigate goes for a text: about:blank for an empty text, a file:// address for an existing local
// file or folder (a folder's address ends with "/", so that its listing is shown), otherwise the text
// read as a web address.
QUrl BrowserUrlFor(const QString& address);

}  // namespace orlune::qt
