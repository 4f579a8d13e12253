/*
 * Builds the road-view window as a web view on its own profile that fills the widget, and applies
 * link messages to it. Bytes from the link build up in pending_ and are decoded frame by frame.
 * Each message calls Navigate, BringToFront, PlaceAt or setVisible.
 */
#include "frontends/qt/browser/road_view_window.h"

#include <QStringList>
#include <QUrl>
#include <QVBoxLayout>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineView>

#include "core/platform/errors.h"
#include "frontends/qt/browser/road_view_link.h"

namespace orlune::qt {
namespace {

// Pages that open a window of their own open it in the same view.
class RoadViewPage final : public QWebEnginePage {
public:
    using QWebEnginePage::QWebEnginePage;

protected:
    // Returning this page makes a link meant for a new window load in the existing view.
    QWebEnginePage* createWindow(WebWindowType) override { return this; }
};

}  // namespace

RoadViewWindow::RoadViewWindow() : profile_(new QWebEngineProfile(this)), view_(new QWebEngineView(this)) {
    // Closing hides the window rather than deleting it; main owns it on the stack.
    setAttribute(Qt::WA_DeleteOnClose, false);
    view_->setPage(new RoadViewPage(profile_, view_));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(view_);
    connect(view_, &QWebEngineView::titleChanged, this, [this](const QString& title) { setWindowTitle(title); });
    setWindowTitle(QStringLiteral("about:blank"));
}

RoadViewWindow::~RoadViewWindow() {
    // The page must go before its profile.
    delete view_;
}

// fromUserInput turns a bare host such as example.org into an http address.
void RoadViewWindow::Navigate(const QString& address) { view_->setUrl(QUrl::fromUserInput(address)); }

void RoadViewWindow::PlaceAt(int left, int top, int width, int height) {
    resize(width, height);
    move(left, top);
}

void RoadViewWindow::BringToFront() {
    if (isMinimized()) showNormal();
    raise();
    activateWindow();
}

void RoadViewWindow::Follow(QLocalSocket* link) {
    link_ = link;
    connect(link_, &QLocalSocket::readyRead, this, &RoadViewWindow::ReadLink);
    ReadLink();
}

void RoadViewWindow::Apply(const RoadViewMessage& message) {
    switch (message.kind) {
        case RoadViewMessageKind::Navigate:
            Navigate(message.text);
            break;
        case RoadViewMessageKind::Raise:
            BringToFront();
            break;
        // Malformed text is ignored and the link is kept; unlike the command-line option, sizes of
        // zero or below are passed on.
        case RoadViewMessageKind::Geometry: {
            const QStringList parts = message.text.split(QLatin1Char(','));
            int values[4] = {};
            bool ok = parts.size() == 4;
            for (int i = 0; ok && i < 4; ++i) values[i] = parts[i].toInt(&ok);
            if (ok) PlaceAt(values[0], values[1], values[2], values[3]);
            break;
        }
        case RoadViewMessageKind::Visible:
            // Any text other than "1" hides the window.
            setVisible(message.text == QStringLiteral("1"));
            break;
    }
}

void RoadViewWindow::ReadLink() {
    pending_.append(link_->readAll());
    try {
        while (const auto message = DecodeRoadViewMessage(pending_)) Apply(*message);
    } catch (const Error&) {
        // A link that speaks nonsense is dropped; the window stays.
        pending_.clear();
        // pending_ is cleared so that a half-read frame is never decoded later.
        link_->abort();
    }
}

}  // namespace orlune::qt
