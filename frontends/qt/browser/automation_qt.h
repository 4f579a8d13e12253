// The browser automation server of Linux: "Internetexplorer.Application" objects whose window is the
// road-view program, a separate process with a web view and no bars. The object collects its properties,
// starts the process when it is made visible (a window of the given geometry), and then forwards
// navigation, geometry and raise requests over a local socket. Nothing waits for the window: requests made
// before it has connected are delivered when it does. The window outlives the object and the player.
// UI thread only.
#pragma once

#include <QRect>
#include <QString>
#include <chrono>
#include <functional>

#include "core/hosted/web_browser.h"
#include "frontends/qt/services/desktop_qt.h"

namespace orlune::qt {

struct RoadViewProgram {
    QString path;                                     // the road-view executable
    std::function<QRect()> availableArea;             // the screen's work area; sizes are clamped to it
    std::chrono::milliseconds connectTimeout{10000};  // the window's time to answer; then its messages drop
};

class QtAutomationServer final : public IAutomationServer {
public:
    // desktop must outlive the server and every object it creates.
    QtAutomationServer(QtDesktop& desktop, RoadViewProgram program);
    // progId is compared without regard to ASCII case; throws Error for any other class, or when the
    // road-view program is missing.
    std::unique_ptr<IAutomationObject> CreateObject(const Text& progId) override;

private:
    QtDesktop& desktop_;
    RoadViewProgram program_;
};

// The road-view program beside the running executable, on the primary screen.
RoadViewProgram DefaultRoadViewProgram();

}  // namespace orlune::qt
