/*
 * Creates the program's two windows, handing each the WinApplication that the factory holds by
 * reference.
 */
#include "frontends/win32/program/form_factory_win.h"

#include "frontends/win32/program/player_window_win.h"
#include "frontends/win32/program/splash_window_win.h"

namespace orlune {

std::unique_ptr<IPlayerWindowView> WinFormFactory::CreatePlayerWindow() {
    return std::make_unique<WinPlayerWindow>(app_);
}

std::unique_ptr<ISplashView> WinFormFactory::CreateSplash() { return std::make_unique<WinSplashWindow>(app_); }

}  // namespace orlune
