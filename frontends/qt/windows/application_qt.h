// The application object over QApplication: title, the main window, the message loop and the error box.
// UI thread only. The QApplication must exist before this object and outlive it.
#pragma once

#include <QObject>
#include <QPointer>
#include <QWidget>

#include "core/platform/forms.h"

namespace orlune::qt {

class QtApplication final : public IApplication {
public:
    QtApplication();

    void Initialize() override;
    void SetTitle(const Text& title) override;
    Text Title() const override;
    void SetMainFormOnTaskBar(bool value) override;
    void SetShowMainForm(bool value) override;
    bool ShowMainForm() const override;
    void ProcessMessages() override;
    bool Terminated() const override;
    void Run() override;
    WindowHandle Handle() const override;
    void ShowException(const Text& message) override;
    void Post(std::function<void()> fn) override;

    // The window whose closing ends the message loop; set by the form factory when it builds the player
    // window. The widget is not owned. Its taskbar entry carries the application's title.
    void SetMainWindow(QWidget* window);
    QWidget* MainWindow() const { return mainWindow_; }
    // Ends the loop (as a quit message would) and marks the application terminated.
    void Terminate();

private:
    void ApplyTaskbarTitle();

    Text title_;
    bool mainFormOnTaskBar_ = true;
    bool showMainForm_ = true;
    bool terminated_ = false;
    bool running_ = false;
    QPointer<QWidget> mainWindow_;
    // Receiver of the application's signals: the connections end with this object.
    QObject receiver_;
};

}  // namespace orlune::qt
