// The application object for console programs and tests on Windows: a hidden window of its own, the
// thread's message queue and the terminate flag. Lives on the UI thread that created it; not thread-safe.
#pragma once

#include <deque>
#include <functional>

#include "core/platform/forms.h"

namespace orlune {

class WinApplication final : public IApplication {
public:
    WinApplication();
    ~WinApplication() override;
    WinApplication(const WinApplication&) = delete;
    WinApplication& operator=(const WinApplication&) = delete;

    // Creates the application's hidden window (Handle()).
    void Initialize() override;
    void SetTitle(const Text& title) override;
    Text Title() const override { return title_; }
    void SetMainFormOnTaskBar(bool value) override { mainFormOnTaskBar_ = value; }
    void SetShowMainForm(bool value) override { showMainForm_ = value; }
    bool ShowMainForm() const override { return showMainForm_; }
    // PeekMessageW loop until the queue is empty; WM_QUIT sets Terminated() and stops the loop.
    void ProcessMessages() override;
    bool Terminated() const override { return terminated_; }
    // GetMessageW loop until WM_QUIT; returns at once when no main window is set.
    void Run() override;
    WindowHandle Handle() const override { return handle_; }
    // Writes the message to the standard error stream (UTF-8) and to the debugger, then shows the error
    // box when the program has set one.
    void ShowException(const Text& message) override;
    void Post(std::function<void()> fn) override;

    // The window whose life bounds Run (an HWND value; 0: none). Set by the front end.
    void SetMainWindow(WindowHandle window) { mainWindow_ = window; }
    WindowHandle MainWindow() const { return mainWindow_; }
    bool MainFormOnTaskBar() const { return mainFormOnTaskBar_; }
    // Gives the application's window the taskbar button (titled with Title()) while the main window is
    // shown and owned by it: a visible window of no size. Its activation goes on to the main window; its
    // minimising hides the windows it owns, its restoring shows them again.
    void ShowTaskbarButton();
    // The program's error box, shown by ShowException after the line on stderr; nullptr: none.
    void SetExceptionBox(std::function<void(const Text&)> box) { exceptionBox_ = std::move(box); }
    const std::function<void(const Text&)>& ExceptionBox() const { return exceptionBox_; }

private:
    friend class WinApplicationWindow;
    void EnsureWindow();
    void RunPosted();

    Text title_;
    bool mainFormOnTaskBar_ = true;
    bool showMainForm_ = true;
    bool terminated_ = false;
    WindowHandle handle_ = 0;
    WindowHandle mainWindow_ = 0;
    std::deque<std::function<void()>> posted_;
    std::function<void(const Text&)> exceptionBox_;
};

}  // namespace orlune
