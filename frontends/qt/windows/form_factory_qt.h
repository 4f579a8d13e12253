// Builds the Qt windows of the program. UI thread only.
#pragma once

#include "core/app/form_factory.h"
#include "frontends/qt/windows/player_window_qt.h"

namespace orlune::qt {

class QtApplication;
class QtDesktop;

class QtFormFactory final : public IFormFactory {
public:
    // app and desktop must outlive every window made.
    QtFormFactory(QtApplication& app, QtDesktop& desktop, FlashControlFactory makeFlash);
    std::unique_ptr<IPlayerWindowView> CreatePlayerWindow() override;
    std::unique_ptr<ISplashView> CreateSplash() override;

private:
    QtApplication& app_;
    QtDesktop& desktop_;
    FlashControlFactory makeFlash_;
};

}  // namespace orlune::qt
