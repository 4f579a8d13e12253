// The splash window on Windows: a borderless, topmost layered window realising splash/layout.h (the
// colour key makes its background transparent, the alpha value fades it), with pictures of our own drawn
// with GDI. UI thread only.
#pragma once

#include "frontends/win32/win_api.h"

#include <array>
#include <memory>
#include <vector>

#include "core/splash/layout.h"
#include "frontends/win32/program/timer_win.h"

namespace orlune {

class WinSplashWindow final : public ISplashView {
public:
    static constexpr const wchar_t* kClassName = L"TFrmSplash";

    explicit WinSplashWindow(IApplication& app);
    ~WinSplashWindow() override;
    WinSplashWindow(const WinSplashWindow&) = delete;
    WinSplashWindow& operator=(const WinSplashWindow&) = delete;

    void Show() override;
    void Hide() override;
    void Repaint() override;
    void SetAlphaBlend(bool on) override;
    void SetAlphaBlendValue(std::uint8_t alpha) override;
    void SetLabel(SplashLabel label, const Text& text) override;
    ITimer& Timer1() override { return *timer1_; }
    ITimer& Timer2() override { return *timer2_; }
    void Bind(ISplashEvents* events) override { events_ = events; }

private:
    static LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    void Paint(HDC dc);
    void UpdateLayered();
    void Click(POINT at);

    IApplication& app_;
    HWND window_ = nullptr;
    ISplashEvents* events_ = nullptr;
    bool alphaBlend_ = false;
    std::uint8_t alpha_ = 255;
    std::array<Text, 4> labels_{};
    std::unique_ptr<WinTimer> timer1_;
    std::unique_ptr<WinTimer> timer2_;
};

}  // namespace orlune
