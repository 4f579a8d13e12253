// The splash window as a front end builds it from splash/layout data, and its events.
#pragma once

#include <cstdint>
#include <memory>

#include "core/platform/forms.h"

namespace orlune {

enum class SplashLabel { Version, UserName, Company, IP };

// Components whose click the window reports (the window itself is Form).
enum class SplashComponent {
    Form,
    Panel1,
    Image1,
    Image_Map,
    Image_Map2,
    Label_version,
    Lb_UserName,
    Label_Company,
    Label_IP,
    Label62,
    Image2,
    Label2,
    Label1,
    Image3,
};

class ISplashEvents {
public:
    virtual ~ISplashEvents() = default;
    virtual void Click(SplashComponent component) = 0;
};

class ISplashView {
public:
    virtual ~ISplashView() = default;
    virtual void Show() = 0;
    virtual void Hide() = 0;
    // Paints the window at once, before any message is processed.
    virtual void Repaint() = 0;
    virtual void SetAlphaBlend(bool on) = 0;
    virtual void SetAlphaBlendValue(std::uint8_t alpha) = 0;
    virtual void SetLabel(SplashLabel label, const Text& text) = 0;
    virtual ITimer& Timer1() = 0;
    virtual ITimer& Timer2() = 0;
    virtual void Bind(ISplashEvents* events) = 0;
};

}  // namespace orlune
