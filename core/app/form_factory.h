// Builds the real windows of a front end. UI thread only.
#pragma once

#include <memory>

#include "core/player/player_view.h"
#include "core/splash/splash_view.h"

namespace orlune {

class IFormFactory {
public:
    virtual ~IFormFactory() = default;
    // The player window, created hidden.
    virtual std::unique_ptr<IPlayerWindowView> CreatePlayerWindow() = 0;
    // The splash window, created hidden, with no owner.
    virtual std::unique_ptr<ISplashView> CreateSplash() = 0;
};

}  // namespace orlune
