/*
 * Gives the application a hidden popup window whose GWLP_USERDATA points back to the
 * WinApplication. Post queues a function in posted_ and posts one kRunPosted message for it; each
 * such message runs the oldest queued function. Run and ProcessMessages pump the thread's queue.
 * WM_QUIT sets terminated_, after which queued functions are dropped without running. The same
 * window can become the taskbar button, passing activation and restore on to the main window.
 */
#include "frontends/win32/application_win.h"

#include "frontends/win32/win_api.h"

#include <cstdio>
#include <exception>

#include "frontends/win32/wide.h"
#include "frontends/win32/win_error.h"

namespace orlune {

// The window procedure of the application's hidden window; it runs posted functions.
class WinApplicationWindow {
public:
    // Lies in the WM_APP range, which belongs to the application; one message is posted per queued
    // function.
    static constexpr UINT kRunPosted = WM_APP + 0x101;
    static constexpr const wchar_t* kClassName = L"OrluneApplicationWindow";

    static LRESULT CALLBACK Proc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
        // The user data stays 0 until EnsureWindow sets it after creation, so messages sent during
        // CreateWindowExW fall through to DefWindowProcW.
        auto* app = reinterpret_cast<WinApplication*>(GetWindowLongPtrW(window, GWLP_USERDATA));
        if (message == kRunPosted) {
            if (app != nullptr) app->RunPosted();
            return 0;
        }
        HWND main = app != nullptr ? reinterpret_cast<HWND>(app->mainWindow_) : nullptr;
        // The taskbar button's window hands its activation to the main window.
        if (message == WM_ACTIVATE && LOWORD(wParam) != WA_INACTIVE && !HIWORD(wParam) && main != nullptr &&
            IsWindowVisible(main) && IsWindowEnabled(main)) {
            SetActiveWindow(main);
            return 0;
        }
        // Restored from the taskbar: the main window that minimising hid comes back.
        if (message == WM_SYSCOMMAND && (wParam & 0xFFF0) == SC_RESTORE && main != nullptr) {
            // Default processing restores the button's window first; the main window is then shown
            // and activated.
            const LRESULT result = DefWindowProcW(window, message, wParam, lParam);
            if (!IsWindowVisible(main)) ShowWindow(main, SW_SHOW);
            SetActiveWindow(main);
            return result;
        }
        return DefWindowProcW(window, message, wParam, lParam);
    }

    static void RegisterClassOnce() {
        WNDCLASSEXW windowClass{};
        windowClass.cbSize = sizeof(windowClass);
        windowClass.lpfnWndProc = &Proc;
        windowClass.hInstance = GetModuleHandleW(nullptr);
        windowClass.lpszClassName = kClassName;
        // Each application after the first finds the class already registered; that error is
        // ignored, so all instances share the class.
        if (!RegisterClassExW(&windowClass) && GetLastError() != ERROR_CLASS_ALREADY_EXISTS)
            ThrowLastError("cannot register the application's window class");
    }
};

WinApplication::WinApplication() = default;

WinApplication::~WinApplication() {
    // Queued functions are discarded, never run, before the window goes.
    posted_.clear();
    if (handle_ != 0) DestroyWindow(reinterpret_cast<HWND>(handle_));
}

void WinApplication::Initialize() { EnsureWindow(); }

void WinApplication::EnsureWindow() {
    if (handle_ != 0) return;
    WinApplicationWindow::RegisterClassOnce();
    // A hidden top-level window (not message-only), so that it can own the shell's windows.
    SetLastError(ERROR_SUCCESS);
    HWND window = CreateWindowExW(0, WinApplicationWindow::kClassName, ToWide(title_).c_str(), WS_POPUP, 0, 0, 0, 0,
                                  nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
    if (window == nullptr) ThrowLastError("cannot create the application's window");
    SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    handle_ = reinterpret_cast<WindowHandle>(window);
}

void WinApplication::ShowTaskbarButton() {
    EnsureWindow();
    HWND window = reinterpret_cast<HWND>(handle_);
    // A caption, system menu and minimise box give the window a taskbar button. SWP_FRAMECHANGED
    // applies the new style, and SWP_SHOWWINDOW makes the zero-size window visible.
    SetWindowLongPtrW(window, GWL_STYLE, WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_CLIPSIBLINGS);
    SetWindowPos(window, nullptr, 0, 0, 0, 0,
                 SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED | SWP_SHOWWINDOW);
}

void WinApplication::SetTitle(const Text& title) {
    title_ = title;
    // title_ is always stored, and a window created later takes it as its name. An existing window
    // is renamed only when IsZeroFree(title) holds.
    if (handle_ != 0 && IsZeroFree(title)) SetWindowTextW(reinterpret_cast<HWND>(handle_), ToWide(title).c_str());
}

void WinApplication::ProcessMessages() {
    MSG message{};
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
        // WM_QUIT is consumed without dispatch, and the loop goes on until the queue is empty.
        if (message.message == WM_QUIT) {
            terminated_ = true;
            continue;
        }
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
}

void WinApplication::Run() {
    if (mainWindow_ == 0) return;
    MSG message{};
    while (!terminated_) {
        const BOOL got = GetMessageW(&message, nullptr, 0, 0);
        // GetMessageW returns 0 for WM_QUIT. Its -1 error result ends the loop without setting
        // terminated_.
        if (got == 0) {
            terminated_ = true;
            break;
        }
        if (got == -1) break;
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
}

void WinApplication::ShowException(const Text& message) {
    const std::string text = ToUtf8(message);
    std::fprintf(stderr, "%s\n", text.c_str());
    std::fflush(stderr);
    OutputDebugStringW(ToWide(message + u"\n").c_str());
    // A copy: the box runs a modal loop in which the window may go.
    if (const auto box = exceptionBox_) box(message);
}

void WinApplication::Post(std::function<void()> fn) {
    if (!fn) return;
    EnsureWindow();
    posted_.push_back(std::move(fn));
    if (!PostMessageW(reinterpret_cast<HWND>(handle_), WinApplicationWindow::kRunPosted, 0, 0)) {
        // Removing the function again keeps posted_ matched one-for-one with the kRunPosted
        // messages in flight.
        posted_.pop_back();
        ThrowLastError("cannot post to the application's window");
    }
}

void WinApplication::RunPosted() {
    if (posted_.empty()) return;
    std::function<void()> fn = std::move(posted_.front());
    posted_.pop_front();
    // The function is removed even after termination, so the queue still drains but nothing runs.
    if (terminated_) return;
    // Nothing may unwind through the window procedure.
    try {
        fn();
    } catch (const std::exception& e) {
        ShowException(FromUtf8(e.what()));
    } catch (...) {
        ShowException(u"unknown failure");
    }
}

}  // namespace orlune
