// The skinned frame that the program draws itself (the skin of core/player/skin.h) instead of the window
// manager's: a caption bar with the caption and the minimise and maximise buttons, a resizing border, the
// skinned system menu (right click on the caption, Alt+Space), magnetic edges while the window is moved,
// and maximising to the work area. Moving and resizing are handed to the window manager
// (QWindow::startSystemMove / startSystemResize), so the desktop's own tiling and shortcuts keep working;
// where there is none, the frame moves the window itself. UI thread only.
#pragma once

#include <QColor>
#include <QPoint>
#include <QRect>
#include <QWidget>
#include <functional>

#include "core/platform/forms.h"

class QMenu;
class QToolButton;

namespace orlune::qt {

QColor SkinColor(std::uint32_t rgb);

// The position a window with frame geometry `frame` snaps to: each edge within `distance` pixels of the
// same edge of `area` is put on it (left before right, top before bottom).
QPoint SnapToArea(const QRect& frame, const QRect& area, int distance);

// The caption bar of a skinned window: the window's title on the skin's gradient, and, when asked for,
// the minimise and maximise (restore) buttons. A press moves the window, a double click maximises or
// restores it (when it has buttons), a right click asks for the system menu.
class SkinCaptionBar final : public QWidget {
public:
    SkinCaptionBar(QWidget& window, bool withButtons);
    // Called with the global position where the system menu should open.
    void SetOnSystemMenu(std::function<void(QPoint)> handler) { onSystemMenu_ = std::move(handler); }
    // Follows the window's state: the maximise button shows restore while the window is maximised.
    void UpdateState();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    QWidget& window_;
    QToolButton* minimise_ = nullptr;
    QToolButton* maximise_ = nullptr;
    std::function<void(QPoint)> onSystemMenu_;
    bool dragging_ = false;  // moving the window ourselves (no window manager to do it)
    QPoint dragOffset_;
};

// Makes `window` a skinned window: frameless, its background the skin's border colour (the window's
// content margins are the border), resizable from that border, magnetic edges, the system menu with the
// skin's texts. The caption bar is made here; the window's layout places it at the top
// (CaptionBar()). Lives as a child of the window.
class SkinnedFrame final : public QObject {
public:
    SkinnedFrame(QWidget& window, const ISkinTexts& texts);

    SkinCaptionBar* CaptionBar() const { return caption_; }
    // The border width for the window's current state (none while maximised).
    int BorderWidth() const;
    // Builds the system menu as the window's state allows it; the caller owns the menu.
    QMenu* MakeSystemMenu(QWidget* parent) const;
    void ShowSystemMenu(QPoint globalPosition);
    // Maximises to the work area of the window's screen (the window manager's work area where one runs).
    void FillWorkArea();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    Qt::Edges EdgesAt(QPoint position) const;
    void Snap();

    QWidget& window_;
    const ISkinTexts& texts_;
    SkinCaptionBar* caption_;
    bool snapping_ = false;
};

}  // namespace orlune::qt
