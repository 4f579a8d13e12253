// The splash window on Qt: the splash layout drawn as one picture (card, emblem, seal, icon and labels in
// creation order), frameless and on top, shaped so that the key-colour pixels are not part of the window,
// faded through the window's opacity where a compositing manager runs, and by blending its picture with
// what lies behind it where none does (a plain X server). Owned by the core's TFrmSplash through ISplashView; a
// top-level widget with no Qt parent. UI thread only.
#pragma once

#include <QImage>
#include <QWidget>
#include <map>

#include "core/splash/layout.h"
#include "core/splash/splash_view.h"
#include "frontends/qt/windows/timer_qt.h"

namespace orlune::qt {

class QtSplashWindow final : public QWidget, public ISplashView {
public:
    // app must outlive the window.
    explicit QtSplashWindow(IApplication& app);
    ~QtSplashWindow() override;

    void Show() override;
    void Hide() override;
    void Repaint() override;
    void SetAlphaBlend(bool on) override;
    void SetAlphaBlendValue(std::uint8_t alpha) override;
    void SetLabel(SplashLabel label, const Text& text) override;
    ITimer& Timer1() override;
    ITimer& Timer2() override;
    void Bind(ISplashEvents* events) override;

    // The window as it is drawn (key-colour pixels included), and the component a click at pos lands on.
    QImage Composite() const { return composite_; }
    SplashComponent ComponentAt(const QPoint& pos) const;
    double Opacity() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    void Compose();
    QRect BoundsOf(const SplashComponentLayout& component) const;
    QString CaptionOf(const SplashComponentLayout& component) const;
    QImage Backdrop() const;

    IApplication& app_;
    ISplashEvents* events_ = nullptr;
    QtTimer timer1_;
    QtTimer timer2_;
    std::map<SplashComponent, QString> captions_;
    std::map<SplashComponent, QImage> pictures_;
    QImage composite_;
    bool alphaBlend_ = false;
    std::uint8_t alpha_ = 255;
    bool composited_ = true;
    QImage backdrop_;  // the screen behind the window when it came up (no compositing manager only)
};

}  // namespace orlune::qt
