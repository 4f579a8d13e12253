// The player window on Qt: the layout data realised as widgets (top bar with the address bar and buttons,
// the map panel with the Flash control and the web browser one on the other) inside the skinned frame the
// window draws itself (skin_frame_qt), the skin as a style sheet,
// and the window's events forwarded to the core through Dispatch. Owned by the core's TFormMain through
// IPlayerWindowView; a top-level widget with no Qt parent. UI thread only.
#pragma once

#include <QPointer>
#include <QWidget>
#include <map>
#include <memory>
#include <string>

#include "core/player/player_view.h"
#include "frontends/qt/browser/web_browser_qt.h"
#include "frontends/qt/windows/flash_factory_qt.h"
#include "frontends/qt/windows/timer_qt.h"
#include "frontends/qt/windows/widgets_qt.h"

class QLineEdit;

namespace orlune::qt {

class QtApplication;
class QtDesktop;
class AlignLayout;
class SkinnedFrame;

class QtPlayerWindow final : public QWidget, public IPlayerWindowView, public IPlayerWindow {
public:
    // app and desktop must outlive the window. The window registers itself as app's main window and its
    // handle with desktop.
    QtPlayerWindow(QtApplication& app, QtDesktop& desktop, const FlashControlFactory& makeFlash);
    ~QtPlayerWindow() override;

    PlayerWindowParts Parts() override;
    void Bind(IPlayerWindowEvents* events) override;

    void Show() override;
    void SetWindowState(WindowState state) override;
    WindowBounds Bounds() const override;
    WindowHandle Handle() const override;
    void DragAcceptFiles(bool accept) override;
    void InheritedDropFiles(IDropHandle& drop) override;
    void SetFocus() override;
    bool Focused() const override;
    bool Visible() const override;

    // The widget realising the layout component of that name; nullptr when it is not built on this platform.
    QWidget* Component(const std::string& name) const;
    // The skinned frame the window draws itself.
    SkinnedFrame* Frame() const { return frame_; }

protected:
    bool event(QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BuildLayout(const FlashControlFactory& makeFlash);
    void Raise(void (IPlayerWindowEvents::*handler)());

    QtApplication& app_;
    QtDesktop& desktop_;
    IPlayerWindowEvents* events_ = nullptr;
    WindowHandle handle_ = 0;

    std::map<std::string, QWidget*> components_;
    QtSkinTexts skinTexts_;
    QtTimer timerAppInitialize_;
    QtTimer timerInitialize_;
    QLineEdit* edit_ = nullptr;
    QtWebBrowser* browser_ = nullptr;
    IFlashControl* flash_ = nullptr;
    SkinnedFrame* frame_ = nullptr;  // a child of the window
    std::unique_ptr<QtEditBox> editBox_;
    std::unique_ptr<QtFocusable> panelMap_;
    std::unique_ptr<QtFileOpenDialog> openDialog_;
    std::unique_ptr<QtMessageBox> messages_;
};

}  // namespace orlune::qt
