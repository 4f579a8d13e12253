// The road-view window: one web view, no tool bar, status bar or menu bar. It follows the requests that
// arrive over its link (navigate, geometry, visibility, raise) and stays open when the link goes.
#pragma once

#include <QByteArray>
#include <QLocalSocket>
#include <QWidget>

class QWebEngineView;
class QWebEngineProfile;

namespace orlune::qt {

struct RoadViewMessage;

class RoadViewWindow final : public QWidget {
public:
    RoadViewWindow();
    ~RoadViewWindow() override;

    void Navigate(const QString& address);
    // left, top: the frame's position; width, height: the window's size.
    void PlaceAt(int left, int top, int width, int height);
    void BringToFront();
    // Reads requests from link, which is not owned and must outlive the window or be closed first.
    void Follow(QLocalSocket* link);
    void Apply(const RoadViewMessage& message);

private:
    void ReadLink();

    QWebEngineProfile* profile_;
    QWebEngineView* view_;
    QLocalSocket* link_ = nullptr;
    QByteArray pending_;
};

}  // namespace orlune::qt
