#include "frontends/qt/windows/application_qt.h"

#include <QApplication>
#include <QMetaObject>

#include "core/platform/event_dispatch.h"
#include "frontends/qt/text_qt.h"
#include "frontends/qt/windows/message_box_qt.h"

namespace orlune::qt {

QtApplication::QtApplication() {
    // The player window's close ends the loop, not the last window: the splash is a window of its own.
    QApplication::setQuitOnLastWindowClosed(false);
    QObject::connect(qApp, &QCoreApplication::aboutToQuit, &receiver_, [this] { terminated_ = true; });
}

void QtApplication::Initialize() {}

void QtApplication::SetTitle(const Text& title) {
    title_ = title;
    ApplyTaskbarTitle();
}

Text QtApplication::Title() const { return title_; }

void QtApplication::SetMainFormOnTaskBar(bool value) {
    mainFormOnTaskBar_ = value;
    ApplyTaskbarTitle();
}

void QtApplication::SetShowMainForm(bool value) { showMainForm_ = value; }

bool QtApplication::ShowMainForm() const { return showMainForm_; }

void QtApplication::ProcessMessages() { QCoreApplication::processEvents(QEventLoop::AllEvents); }

bool QtApplication::Terminated() const { return terminated_; }

void QtApplication::Run() {
    if (mainWindow_ == nullptr || terminated_) return;
    if (showMainForm_) mainWindow_->show();
    running_ = true;
    QApplication::exec();
    running_ = false;
    terminated_ = true;
}

WindowHandle QtApplication::Handle() const { return 0; }

void QtApplication::ShowException(const Text& message) {
    // The framework's error box: the application's title as its caption, one OK button.
    ShowSkinnedMessageBox(mainWindow_.data(),
                          MessageBoxContent{.caption = ToQString(title_),
                                            .kind = MessageKind::Error,
                                            .text = ToQString(message),
                                            .buttons = {{QStringLiteral("확인"), MessageResult::Ok}}});
}

void QtApplication::Post(std::function<void()> fn) {
    if (!fn || terminated_) return;
    QMetaObject::invokeMethod(
        &receiver_,
        [this, fn = std::move(fn)] {
            if (!terminated_) Dispatch(*this, fn);
        },
        Qt::QueuedConnection);
}

void QtApplication::SetMainWindow(QWidget* window) {
    mainWindow_ = window;
    ApplyTaskbarTitle();
}

void QtApplication::Terminate() {
    terminated_ = true;
    if (running_) QCoreApplication::quit();
}

void QtApplication::ApplyTaskbarTitle() {
    // There is no hidden application window on X11 to own the taskbar button: the button of the main
    // window shows the application's title (its icon name), the frame shows the window's caption.
    if (mainWindow_ == nullptr) return;
    mainWindow_->setWindowIconText(mainFormOnTaskBar_ || title_.empty() ? QString() : ToQString(title_));
}

}  // namespace orlune::qt
