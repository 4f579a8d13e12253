// The player window's skinned frame, drawn by the window from player/skin.h: a caption bar with the title
// and only the minimise and maximise buttons, a thin resizing border, the skinned system menu with the
// Korean items the window state allows, magnetic edges that snap to the work area within 5 pixels, and
// maximising to the work area. The window's procedure hands it every message first. UI thread only.
#pragma once

#include "frontends/win32/win_api.h"

#include "core/platform/forms.h"

namespace orlune {

class SkinnedFrame {
public:
    // The window styles the frame expects: no system caption, a sizing frame, minimise and maximise.
    static constexpr DWORD kStyle =
        WS_POPUP | WS_THICKFRAME | WS_MINIMIZEBOX | WS_MAXIMIZEBOX | WS_SYSMENU | WS_CLIPCHILDREN;

    SkinnedFrame(HWND window, const ISkinTexts& texts);
    ~SkinnedFrame();
    SkinnedFrame(const SkinnedFrame&) = delete;
    SkinnedFrame& operator=(const SkinnedFrame&) = delete;

    // The outer size of a window whose client area is width x height (not maximised).
    static SIZE OuterSize(int width, int height);
    // True when the frame handled the message; result is then the window procedure's answer.
    bool Handle(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result);

private:
    enum class Part { None, Minimize, Maximize };
    RECT CaptionRect() const;  // window coordinates
    RECT ButtonRect(Part part) const;
    int Border() const;
    void Paint();
    void ShowSystemMenu(POINT at);

    HWND window_;
    const ISkinTexts& texts_;
    HFONT captionFont_ = nullptr;
    HFONT menuFont_ = nullptr;
    bool active_ = true;
    Part pressed_ = Part::None;
};

}  // namespace orlune
