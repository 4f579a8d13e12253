// The Windows form factory: the player window and the splash window of the program. UI thread only.
#pragma once

#include "core/app/form_factory.h"
#include "frontends/win32/application_win.h"

namespace orlune {

class WinFormFactory final : public IFormFactory {
public:
    explicit WinFormFactory(WinApplication& app) : app_(app) {}
    std::unique_ptr<IPlayerWindowView> CreatePlayerWindow() override;
    std::unique_ptr<ISplashView> CreateSplash() override;

private:
    WinApplication& app_;
};

}  // namespace orlune
