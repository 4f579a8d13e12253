// Ports for the pieces of the form framework that the core drives: the application object, timers, the
// address bar, focusable panels, the player window, the file-open dialog, message boxes, the skin's
// interface texts and drop handles. Every call comes from the UI thread; no port is thread-safe.
// Failures are reported by throwing orlune::Error.
#pragma once

#include <cstdint>
#include <functional>

#include "core/platform/text.h"

namespace orlune {

// Opaque window handle (HWND on Windows, a front end's own id elsewhere). 0 means none.
using WindowHandle = std::uintptr_t;

class IApplication {
public:
    virtual ~IApplication() = default;
    virtual void Initialize() = 0;
    virtual void SetTitle(const Text& title) = 0;
    virtual Text Title() const = 0;
    virtual void SetMainFormOnTaskBar(bool value) = 0;
    virtual void SetShowMainForm(bool value) = 0;
    virtual bool ShowMainForm() const = 0;
    // Dispatches every pending message until the queue is empty; a quit message sets Terminated().
    virtual void ProcessMessages() = 0;
    virtual bool Terminated() const = 0;
    // Runs the message loop until the application terminates. Returns at once when there is no main
    // window.
    virtual void Run() = 0;
    // The application's own (hidden) window; owner of shell requests made before any form exists.
    virtual WindowHandle Handle() const = 0;
    // The framework's report of a failure that escaped an event handler: an error box; the program goes on.
    virtual void ShowException(const Text& message) = 0;
    // Runs fn on the UI thread once the current event has returned (a posted message), unless the loop
    // has ended by then.
    virtual void Post(std::function<void()> fn) = 0;
};

// A message-loop timer. The handler runs on the UI thread while the timer is enabled, every Interval ms.
class ITimer {
public:
    virtual ~ITimer() = default;
    virtual void SetEnabled(bool enabled) = 0;
    virtual bool Enabled() const = 0;
    virtual void SetInterval(std::uint32_t milliseconds) = 0;
    virtual std::uint32_t Interval() const = 0;
    // The handler is owned by the timer; it may disable the timer or destroy nothing else.
    virtual void SetOnTimer(std::function<void()> handler) = 0;
};

class IEditBox {
public:
    virtual ~IEditBox() = default;
    virtual void SetText(const Text& text) = 0;
    virtual Text GetText() const = 0;
};

// A control that can take the keyboard focus (a panel, a hosted control, the window itself).
class IFocusable {
public:
    virtual ~IFocusable() = default;
    virtual void SetFocus() = 0;
    virtual bool Focused() const = 0;
    virtual bool Visible() const = 0;
};

struct WindowBounds {
    std::int32_t left = 0;
    std::int32_t top = 0;
    std::int32_t width = 0;
    std::int32_t height = 0;
};

enum class WindowState { Normal, Minimized, Maximized };

// The files dropped onto a window by the shell (WM_DROPFILES' HDROP). The receiver must call Finish
// exactly once, on every path.
class IDropHandle {
public:
    virtual ~IDropHandle() = default;
    virtual std::uint32_t FileCount() = 0;
    // Length in code units of the path at index, terminating zero not counted.
    virtual std::uint32_t PathLength(std::uint32_t index) = 0;
    // Copies at most capacity - 1 code units of the path at index (capacity counts the terminating zero).
    virtual Text QueryPath(std::uint32_t index, std::uint32_t capacity) = 0;
    virtual void Finish() = 0;
};

class IPlayerWindow : public IFocusable {
public:
    virtual void Show() = 0;
    // The skinned frame's window state (bsBusinessSkinForm1.WindowState).
    virtual void SetWindowState(WindowState state) = 0;
    virtual WindowBounds Bounds() const = 0;
    virtual WindowHandle Handle() const = 0;
    virtual void DragAcceptFiles(bool accept) = 0;
    // The framework's default handling of WM_DROPFILES, run before the window's own.
    virtual void InheritedDropFiles(IDropHandle& drop) = 0;
};

class IFileOpenDialog {
public:
    virtual ~IFileOpenDialog() = default;
    virtual void SetFileName(const Text& name) = 0;
    virtual Text FileName() const = 0;
    virtual void ClearFilters() = 0;
    virtual void AddFilter(const Text& displayName, const Text& mask) = 0;
    // Modal. True when the user chose a file (FileName() then holds its full path).
    virtual bool Execute() = 0;
};

enum class MessageKind { Warning, Error, Information, Confirmation };
enum class MessageButtons { YesNo, Ok };
enum class MessageResult { Yes, No, Ok, Cancel, None };

// The skinned message box (bsSkinMessage1). Modal; shows the caption of its kind and the localised buttons.
class IMessageBox {
public:
    virtual ~IMessageBox() = default;
    virtual MessageResult Show(MessageKind kind, MessageButtons buttons, const Text& text) = 0;
};

// The 22 interface texts of the skin pack, in the order the player window assigns them.
enum class SkinText {
    MsgBtnYes,
    MsgBtnNo,
    MsgBtnOk,
    MsgBtnCancel,
    FileDlgOpen,
    FileDlgSave,
    MenuMinimize,
    MenuMaximize,
    MenuClose,
    MenuRestore,
    MenuMinimizeToTray,
    MenuRollUp,
    HintMinimize,
    HintMaximize,
    HintClose,
    HintMinimizeToTray,
    HintRollUp,
    HintSystemMenu,
    CaptionWarning,
    CaptionError,
    CaptionInformation,
    CaptionConfirmation,
};
inline constexpr int kSkinTextCount = 22;

// The skin text a message box of that kind shows as its caption.
constexpr SkinText CaptionOf(MessageKind kind) noexcept {
    switch (kind) {
        case MessageKind::Warning:
            return SkinText::CaptionWarning;
        case MessageKind::Error:
            return SkinText::CaptionError;
        case MessageKind::Confirmation:
            return SkinText::CaptionConfirmation;
        case MessageKind::Information:
            break;
    }
    return SkinText::CaptionInformation;
}

class ISkinTexts {
public:
    virtual ~ISkinTexts() = default;
    virtual void Set(SkinText role, const Text& text) = 0;
    virtual Text Get(SkinText role) const = 0;
};

class NullApplication : public IApplication {
public:
    void Initialize() override {}
    void SetTitle(const Text& title) override { title_ = title; }
    Text Title() const override { return title_; }
    void SetMainFormOnTaskBar(bool) override {}
    void SetShowMainForm(bool value) override { showMainForm_ = value; }
    bool ShowMainForm() const override { return showMainForm_; }
    void ProcessMessages() override {}
    bool Terminated() const override { return false; }
    void Run() override {}
    WindowHandle Handle() const override { return 0; }
    void ShowException(const Text&) override {}
    void Post(std::function<void()>) override {}

private:
    Text title_;
    bool showMainForm_ = true;
};

}  // namespace orlune
