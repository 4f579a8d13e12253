// The player window on Windows: a top-level window realising the layout data of player/layout.h (panels,
// the address bar, the three buttons, the map panel with the two hosted controls), its two timers, the
// drop target, the file dialog and the message boxes, forwarding every event to the core through the event
// dispatch. The frame is drawn by the window itself from player/skin.h. UI thread only.
#pragma once

#include "frontends/win32/win_api.h"

#include <array>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/player/layout.h"
#include "core/player/player_view.h"
#include "frontends/win32/application_win.h"
#include "frontends/win32/program/hosted_controls_win.h"
#include "frontends/win32/program/message_box_win.h"
#include "frontends/win32/program/skinned_frame_win.h"
#include "frontends/win32/program/timer_win.h"

namespace orlune {

// Wraps an edit control's handle without owning it; nothing here destroys the control, so the
// handle must stay valid for as long as this object is used.
class WinEditBox final : public IEditBox {
public:
    explicit WinEditBox(HWND edit) : edit_(edit) {}
    void SetText(const Text& text) override;
    Text GetText() const override;

private:
    HWND edit_;
};

// Answers focus and visibility from the live window state on every call rather than caching it, so
// the result always matches what Windows reports at that moment.
class WinFocusable final : public IFocusable {
public:
    explicit WinFocusable(HWND window) : window_(window) {}
    void SetFocus() override { ::SetFocus(window_); }
    // True only when this exact window holds the focus; if one of its child windows has the focus,
    // this returns false.
    bool Focused() const override { return GetFocus() == window_; }
    bool Visible() const override { return IsWindowVisible(window_) != FALSE; }

private:
    HWND window_;
};

// Keeps the file name and the filters in memory until Execute runs; filters are kept in the order
// they are added, as display-name and mask pairs, so callers should ClearFilters before adding
// them again or duplicates accumulate.
class WinFileOpenDialog final : public IFileOpenDialog {
public:
    explicit WinFileOpenDialog(HWND owner) : owner_(owner) {}
    void SetFileName(const Text& name) override { fileName_ = name; }
    Text FileName() const override { return fileName_; }
    void ClearFilters() override { filters_.clear(); }
    void AddFilter(const Text& displayName, const Text& mask) override { filters_.push_back({displayName, mask}); }
    bool Execute() override;

private:
    HWND owner_;
    Text fileName_;
    std::vector<std::pair<Text, Text>> filters_;
};

// WM_DROPFILES' HDROP.
class WinDropHandle final : public IDropHandle {
public:
    explicit WinDropHandle(HDROP drop) : drop_(drop) {}
    std::uint32_t FileCount() override;
    std::uint32_t PathLength(std::uint32_t index) override;
    Text QueryPath(std::uint32_t index, std::uint32_t capacity) override;
    void Finish() override;
    // Reports true whenever the held handle is null, which includes a handle that was null when
    // constructed.
    bool Finished() const { return drop_ == nullptr; }

private:
    HDROP drop_;
};

// Serves as both the core's view of the player window and its window interface; copying is deleted
// because the object holds raw window handles and is reached from static window procedures.
class WinPlayerWindow final : public IPlayerWindowView, public IPlayerWindow {
public:
    static constexpr const wchar_t* kClassName = L"TFormMain";
    static constexpr const wchar_t* kPanelClassName = L"TPanel";

    explicit WinPlayerWindow(WinApplication& app);
    ~WinPlayerWindow() override;
    WinPlayerWindow(const WinPlayerWindow&) = delete;
    WinPlayerWindow& operator=(const WinPlayerWindow&) = delete;

    PlayerWindowParts Parts() override;
    // Stores the event sink as given, without taking ownership; it stays null until Bind is
    // called, so anything that raises events has to cope with no sink being bound yet.
    void Bind(IPlayerWindowEvents* events) override { events_ = events; }

    void Show() override;
    void SetWindowState(WindowState state) override;
    WindowBounds Bounds() const override;
    // Passes the raw HWND through as an opaque handle, which is null until the window has been
    // created.
    WindowHandle Handle() const override { return reinterpret_cast<WindowHandle>(window_); }
    void DragAcceptFiles(bool accept) override;
    void InheritedDropFiles(IDropHandle& drop) override;
    void SetFocus() override { ::SetFocus(window_); }
    bool Focused() const override { return GetFocus() == window_; }
    bool Visible() const override { return IsWindowVisible(window_) != FALSE; }

private:
    // Each layout entry is backed either by a child window of its own or by a hosted control, and
    // the unused member is left null.
    struct Component {
        const ComponentLayout* layout;
        HWND window = nullptr;  // null for the hosted controls
        HostedControlBase* hosted = nullptr;
    };

    static LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    static LRESULT CALLBACK PanelProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    // The edit and button procedures use the subclass-procedure signature taken by
    // SetWindowSubclass, with the subclass id and the reference data as the last two arguments.
    static LRESULT CALLBACK EditProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR, DWORD_PTR);
    static LRESULT CALLBACK ButtonProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR, DWORD_PTR);
    LRESULT Handle(UINT message, WPARAM wParam, LPARAM lParam);
    void BuildLayout();
    void Relayout();
    void DrawButton(const DRAWITEMSTRUCT& item);
    // Takes a pointer to a member of the events interface so that one helper can raise any
    // parameterless event through the bound sink.
    void Raise(void (IPlayerWindowEvents::*handler)());
    HFONT Font(const FontSpec& spec);

    WinApplication& app_;
    HWND window_ = nullptr;
    IPlayerWindowEvents* events_ = nullptr;
    std::vector<Component> components_;
    // Looks up child windows by the name given in the layout data.
    std::map<std::string, HWND> windows_;
    std::vector<HFONT> fonts_;
    HBRUSH whiteBrush_ = nullptr;
    HWND edit_ = nullptr;
    HWND hotButton_ = nullptr;
    bool shown_ = false;
    // Draws the non-client frame and answers its messages; it is built for window_, so it cannot
    // exist before that handle does.
    std::unique_ptr<SkinnedFrame> frame_;

    WinSkinTexts skinTexts_;
    std::unique_ptr<WinTimer> timerAppInitialize_;
    std::unique_ptr<WinTimer> timerInitialize_;
    std::unique_ptr<WinFocusable> panelMap_;
    std::unique_ptr<WinEditBox> editBox_;
    std::unique_ptr<WinFlashControl> flash_;
    std::unique_ptr<WinWebBrowser> browser_;
    std::unique_ptr<WinFileOpenDialog> openDialog_;
    std::unique_ptr<WinMessageBox> messages_;
    std::function<void(const Text&)> previousExceptionBox_;  // the application's box, back when the window goes
};

}  // namespace orlune
