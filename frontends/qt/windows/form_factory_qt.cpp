/*
 * Builds the player and splash windows. Each gets the shared application; the player window also
 * gets the desktop and the Flash control factory stored at construction.
 */
#include "frontends/qt/windows/form_factory_qt.h"

#include "frontends/qt/windows/application_qt.h"
#include "frontends/qt/windows/splash_window_qt.h"

namespace orlune::qt {

QtFormFactory::QtFormFactory(QtApplication& app, QtDesktop& desktop, FlashControlFactory makeFlash)
    : app_(app), desktop_(desktop), makeFlash_(std::move(makeFlash)) {}

std::unique_ptr<IPlayerWindowView> QtFormFactory::CreatePlayerWindow() {
    // The player window uses the factory only while it builds, through a const reference to this
    // member.
    return std::make_unique<QtPlayerWindow>(app_, desktop_, makeFlash_);
}

std::unique_ptr<ISplashView> QtFormFactory::CreateSplash() { return std::make_unique<QtSplashWindow>(app_); }

}  // namespace orlune::qt
