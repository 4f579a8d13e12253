/*
 * Implements the self-drawn window frame declared in skin_frame_qt.h: the caption bar paints the
 * title and the caption buttons from PlayerFrameSkin(), and SkinnedFrame turns a top-level widget
 * into a frameless window with a border, resize edges, a system menu and magnetic edges. Both
 * classes work through event filters on the window: the bar repaints on activation and title
 * changes, and the frame sets cursors, starts resizes, snaps on moves and adjusts margins on state
 * changes. On each WindowStateChange the frame calls UpdateState on the bar, so the maximise
 * button's icon follows the window's state.
 */
#include "frontends/qt/windows/skin_frame_qt.h"

#include <QEvent>
#include <QGuiApplication>
#include <QLayout>
#include <QLinearGradient>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QShortcut>
#include <QTimer>
#include <QToolButton>
#include <QWindow>
#include <cstdlib>

#include "core/player/skin.h"
#include "frontends/qt/text_qt.h"
#include "frontends/qt/windows/fonts_qt.h"

namespace orlune::qt {
namespace {

// Restore replaces Maximise on the same button while the window is maximised (see UpdateState).
enum class Glyph { Minimise, Maximise, Restore };

// The caption buttons' pictures, drawn in the skin's colours.
QIcon GlyphIcon(Glyph glyph) {
    const FrameSkin& skin = PlayerFrameSkin();
    // 12 by 12 matches the setIconSize(QSize(12, 12)) the caption buttons use, so the picture is
    // not scaled.
    QPixmap pixmap(12, 12);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setPen(QPen(SkinColor(skin.buttonText), 1));
    painter.setBrush(Qt::NoBrush);
    switch (glyph) {
        case Glyph::Minimise:
            painter.fillRect(2, 8, 8, 2, SkinColor(skin.buttonText));
            break;
        case Glyph::Maximise:
            painter.drawRect(1, 1, 9, 9);
            painter.drawLine(1, 2, 10, 2);
            break;
        // Draws the back window, then the front one; filling the front one's inside with the
        // button face hides the back one's lines behind it, and the outline is drawn again over
        // the fill's edge.
        case Glyph::Restore:
            painter.drawRect(3, 1, 7, 6);
            painter.drawRect(1, 4, 7, 6);
            painter.fillRect(2, 5, 6, 5, SkinColor(skin.buttonFace));
            painter.drawRect(1, 4, 7, 6);
            break;
    }
    return QIcon(pixmap);
}

// One arg call fills %1 to %4 in order; name() gives each colour as "#rrggbb".
QString ButtonStyle() {
    const FrameSkin& skin = PlayerFrameSkin();
    const auto hex = [](std::uint32_t rgb) { return SkinColor(rgb).name(); };
    return QStringLiteral(
               "QToolButton { background: %1; border: 1px solid %2; border-radius: 2px; margin: 0; padding: 0; }"
               "QToolButton:hover { background: %3; }"
               "QToolButton:pressed { background: %4; }")
        .arg(hex(skin.buttonFace), hex(skin.buttonEdge), hex(skin.buttonHot), hex(skin.buttonPressed));
}

}  // namespace

// The skin packs colours as 0xRRGGBB and the top byte is ignored: 0x336699 becomes red 0x33, green
// 0x66, blue 0x99.
QColor SkinColor(std::uint32_t rgb) { return QColor::fromRgb((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF); }

// QRect::right() is left + width - 1, hence the + 1. For an area right of 1919, a frame 800 wide
// whose right is 1912 and a distance of 10, x becomes 1919 - 800 + 1 = 1120, so the frame's right
// lands on 1919.
QPoint SnapToArea(const QRect& frame, const QRect& area, int distance) {
    QPoint position = frame.topLeft();
    if (std::abs(frame.left() - area.left()) <= distance)
        position.setX(area.left());
    else if (std::abs(frame.right() - area.right()) <= distance)
        position.setX(area.right() - frame.width() + 1);
    if (std::abs(frame.top() - area.top()) <= distance)
        position.setY(area.top());
    else if (std::abs(frame.bottom() - area.bottom()) <= distance)
        position.setY(area.bottom() - frame.height() + 1);
    return position;
}

// ---- the caption bar ------------------------------------------------------------------------------------

SkinCaptionBar::SkinCaptionBar(QWidget& window, bool withButtons) : QWidget(&window), window_(window) {
    setObjectName(QStringLiteral("bsBusinessSkinForm1"));
    const FrameSkin& skin = PlayerFrameSkin();
    setFixedHeight(skin.captionHeight);
    // paintEvent fills the whole bar every time, so Qt need not clear it first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    QFont font = LayoutFont(ToQString(skin.captionFont), skin.captionFontPixels, skin.captionFontBold);
    setFont(font);
    // The bar follows the window's activation and title.
    window_.installEventFilter(this);
    if (!withButtons) return;
    // The buttons are children of the bar, which owns them; resizeEvent positions them.
    const auto makeButton = [&](const char* name, Glyph glyph, auto onClick) {
        auto* button = new QToolButton(this);
        button->setObjectName(QString::fromLatin1(name));
        // Clicking a caption button leaves keyboard focus where it was in the window's content.
        button->setFocusPolicy(Qt::NoFocus);
        button->setFixedSize(skin.captionButtonWidth, skin.captionButtonHeight);
        button->setIcon(GlyphIcon(glyph));
        button->setIconSize(QSize(12, 12));
        button->setStyleSheet(ButtonStyle());
        // The caption buttons carry no hint text.
        button->setToolTip(QString());
        QObject::connect(button, &QToolButton::clicked, this, onClick);
        return button;
    };
    minimise_ = makeButton("CaptionMinimize", Glyph::Minimise, [this] { window_.showMinimized(); });
    // The icon follows through UpdateState once the window's state change arrives.
    maximise_ = makeButton("CaptionMaximize", Glyph::Maximise, [this] {
        if (window_.isMaximized())
            window_.showNormal();
        else
            window_.showMaximized();
    });
}

bool SkinCaptionBar::eventFilter(QObject* watched, QEvent* event) {
    if (watched == &window_) {
        switch (event->type()) {
            case QEvent::ActivationChange:
            case QEvent::WindowActivate:
            case QEvent::WindowDeactivate:
            case QEvent::WindowTitleChange:
                update();
                break;
            default:
                break;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void SkinCaptionBar::UpdateState() {
    // Without buttons there is nothing to swap and only the repaint happens.
    if (maximise_ != nullptr) maximise_->setIcon(GlyphIcon(window_.isMaximized() ? Glyph::Restore : Glyph::Maximise));
    update();
}

void SkinCaptionBar::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    const FrameSkin& skin = PlayerFrameSkin();
    // Buttons are laid from the right: a 4 pixel margin, maximise rightmost, then minimise with a
    // 2 pixel gap. For a bar 400 wide with buttons 20 wide, maximise goes to x 376 and minimise to
    // x 354.
    const int top = (height() - skin.captionButtonHeight) / 2;
    int right = width() - 4;
    for (QToolButton* button : {maximise_, minimise_}) {
        if (button == nullptr) continue;
        right -= skin.captionButtonWidth;
        button->move(right, top);
        right -= 2;
    }
}

void SkinCaptionBar::paintEvent(QPaintEvent*) {
    const FrameSkin& skin = PlayerFrameSkin();
    QPainter painter(this);
    const bool active = window_.isActiveWindow();
    if (active) {
        QLinearGradient gradient(0, 0, 0, height());
        gradient.setColorAt(0, SkinColor(skin.captionTop));
        gradient.setColorAt(1, SkinColor(skin.captionBottom));
        painter.fillRect(rect(), gradient);
    } else {
        painter.fillRect(rect(), SkinColor(skin.captionInactive));
    }
    // The title stops 8 pixels before the minimise button, or 8 pixels from the bar's end without
    // buttons; std::max keeps the width from going negative on a very narrow bar.
    int textRight = width() - 8;
    if (minimise_ != nullptr) textRight = minimise_->x() - 8;
    painter.setPen(SkinColor(active ? skin.captionText : skin.captionTextInactive));
    painter.setFont(font());
    const QRect textArea(8, 0, std::max(0, textRight - 8), height());
    painter.drawText(textArea, Qt::AlignLeft | Qt::AlignVCenter,
                     fontMetrics().elidedText(window_.windowTitle(), Qt::ElideRight, textArea.width()));
}

void SkinCaptionBar::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::RightButton) {
        if (onSystemMenu_) onSystemMenu_(event->globalPosition().toPoint());
        return;
    }
    if (event->button() != Qt::LeftButton) return;
    // The window manager moves the window, so its tiling, edge snapping and shortcuts apply; a maximised
    // window stays where it is, as with the window manager's own frame.
    if (window_.isMaximized()) return;
    QWindow* handle = window_.windowHandle();
    // startSystemMove returns false where the platform cannot move the window; then the bar drags
    // it itself. The offset is taken from frameGeometry because move() places the frame's
    // top-left.
    if (handle != nullptr && handle->startSystemMove()) return;
    dragging_ = true;
    dragOffset_ = event->globalPosition().toPoint() - window_.frameGeometry().topLeft();
}

void SkinCaptionBar::mouseMoveEvent(QMouseEvent* event) {
    // Moves arrive only while a button is held, since the bar does not turn on mouse tracking.
    if (dragging_) window_.move(event->globalPosition().toPoint() - dragOffset_);
}

void SkinCaptionBar::mouseReleaseEvent(QMouseEvent*) { dragging_ = false; }

void SkinCaptionBar::mouseDoubleClickEvent(QMouseEvent* event) {
    // A bar without buttons ignores double clicks; click() reuses the maximise button's toggle.
    if (event->button() != Qt::LeftButton || maximise_ == nullptr) return;
    maximise_->click();
}

// ---- the frame ------------------------------------------------------------------------------------------

SkinnedFrame::SkinnedFrame(QWidget& window, const ISkinTexts& texts)
    : QObject(&window), window_(window), texts_(texts), caption_(new SkinCaptionBar(window, true)) {
    window_.setWindowFlag(Qt::FramelessWindowHint, true);
    // Tracking delivers moves with no button held, which the filter needs to set the resize
    // cursors over the border.
    window_.setMouseTracking(true);
    QPalette palette = window_.palette();
    // The window's layout margins, set to BorderWidth on state changes, leave this strip of
    // background visible as the border.
    palette.setColor(QPalette::Window, SkinColor(PlayerFrameSkin().border));
    window_.setPalette(palette);
    window_.setAutoFillBackground(true);
    window_.installEventFilter(this);
    caption_->SetOnSystemMenu([this](QPoint at) { ShowSystemMenu(at); });
    // Alt+Space opens the menu under the caption's bottom-left corner.
    auto* systemMenu = new QShortcut(QKeySequence(Qt::ALT | Qt::Key_Space), &window_);
    systemMenu->setContext(Qt::WindowShortcut);
    QObject::connect(systemMenu, &QShortcut::activated, this,
                     [this] { ShowSystemMenu(caption_->mapToGlobal(QPoint(0, caption_->height()))); });
}

// No border while maximised means no resize edges and no layout margins.
int SkinnedFrame::BorderWidth() const { return window_.isMaximized() ? 0 : PlayerFrameSkin().borderWidth; }

QMenu* SkinnedFrame::MakeSystemMenu(QWidget* parent) const {
    const FrameSkin& skin = PlayerFrameSkin();
    auto* menu = new QMenu(parent);
    menu->setObjectName(QStringLiteral("SystemMenu"));
    menu->setFont(LayoutFont(ToQString(skin.menuFont), skin.menuFontPixels, false));
    const auto hex = [](std::uint32_t rgb) { return SkinColor(rgb).name(); };
    // %4 appears twice and one arg(int) fills both, keeping every item exactly menuItemHeight
    // tall.
    menu->setStyleSheet(QStringLiteral("QMenu { background: %1; border: 1px solid %2; padding: 2px; }"
                                       "QMenu::item { color: %3; min-height: %4px; max-height: %4px;"
                                       " padding: 0 24px 0 12px; }"
                                       "QMenu::item:selected { background: %5; }"
                                       "QMenu::separator { height: 1px; background: %6; margin: 3px 4px; }")
                            .arg(hex(skin.buttonFace), hex(skin.border), hex(skin.buttonText))
                            .arg(skin.menuItemHeight)
                            .arg(hex(skin.buttonHot), hex(skin.buttonEdge)));
    // Only what the border icons (minimise, maximise) and the window's state allow.
    const bool maximised = window_.isMaximized();
    const bool minimised = window_.isMinimized();
    // A maximised window gets Restore, Minimise and Close; a normal one gets Minimise, Maximise
    // and Close; a minimised one gets Restore, Maximise and Close.
    if (maximised || minimised) {
        // The window is each action's context, so the lambdas are dropped if the window goes
        // first.
        menu->addAction(ToQString(texts_.Get(SkinText::MenuRestore)), &window_, [this] { window_.showNormal(); });
    }
    if (!minimised) {
        menu->addAction(ToQString(texts_.Get(SkinText::MenuMinimize)), &window_, [this] { window_.showMinimized(); });
    }
    if (!maximised) {
        menu->addAction(ToQString(texts_.Get(SkinText::MenuMaximize)), &window_, [this] { window_.showMaximized(); });
    }
    menu->addSeparator();
    menu->addAction(ToQString(texts_.Get(SkinText::MenuClose)), &window_, [this] { window_.close(); });
    return menu;
}

void SkinnedFrame::ShowSystemMenu(QPoint globalPosition) {
    QMenu* menu = MakeSystemMenu(&window_);
    // popup() does not block, so the menu deletes itself once closed.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(globalPosition);
}

void SkinnedFrame::FillWorkArea() {
    // A window manager maximises to its work area by itself; without one, nobody does.
    if (!window_.isMaximized() || !window_.isVisible()) return;
    const QScreen* screen = window_.screen();
    if (screen == nullptr) return;
    const QRect area = screen->availableGeometry();
    // Setting the geometry only when it differs avoids a resize when the window manager already
    // filled the work area.
    if (window_.frameGeometry() != area) window_.setGeometry(area);
}

// For a border of 4, corner is 12; in a 400 by 300 window, (2, 150) is only the left edge, while
// (2, 10) is left and top because it lies in the left border and within 12 pixels of the top.
Qt::Edges SkinnedFrame::EdgesAt(QPoint position) const {
    const int border = BorderWidth();
    Qt::Edges edges;
    if (border == 0) return edges;
    // Corners are a little larger than the border, as a frame's are.
    const int corner = border + 8;
    const QRect r = window_.rect();
    const bool left = position.x() < border, right = position.x() >= r.width() - border;
    const bool top = position.y() < border, bottom = position.y() >= r.height() - border;
    const bool nearLeft = position.x() < corner, nearRight = position.x() >= r.width() - corner;
    const bool nearTop = position.y() < corner, nearBottom = position.y() >= r.height() - corner;
    if (left || (nearLeft && (top || bottom))) edges |= Qt::LeftEdge;
    if (right || (nearRight && (top || bottom))) edges |= Qt::RightEdge;
    if (top || (nearTop && (left || right))) edges |= Qt::TopEdge;
    if (bottom || (nearBottom && (left || right))) edges |= Qt::BottomEdge;
    return edges;
}

void SkinnedFrame::Snap() {
    // Magnetic edges: a window moved to within the snap distance of the work area's edge goes onto it.
    if (window_.isMaximized() || window_.isMinimized() || !window_.isVisible() || snapping_) return;
    const QScreen* screen = window_.screen();
    if (screen == nullptr) return;
    const QRect frame = window_.frameGeometry();
    const QPoint snapped = SnapToArea(frame, screen->availableGeometry(), PlayerFrameSkin().snapDistance);
    // Stopping once the position already matches ends the chain of Move events that snapping
    // itself causes.
    if (snapped == frame.topLeft()) return;
    snapping_ = true;
    window_.move(snapped);
    snapping_ = false;
}

bool SkinnedFrame::eventFilter(QObject* watched, QEvent* event) {
    // Events of other objects go straight to the base.
    if (watched != &window_) return QObject::eventFilter(watched, event);
    switch (event->type()) {
        case QEvent::MouseMove: {
            const auto* mouse = static_cast<QMouseEvent*>(event);
            const Qt::Edges edges = EdgesAt(mouse->position().toPoint());
            // Opposite corners share a diagonal cursor, and a single edge gets the horizontal or
            // vertical one.
            if (edges == (Qt::LeftEdge | Qt::TopEdge) || edges == (Qt::RightEdge | Qt::BottomEdge))
                window_.setCursor(Qt::SizeFDiagCursor);
            else if (edges == (Qt::RightEdge | Qt::TopEdge) || edges == (Qt::LeftEdge | Qt::BottomEdge))
                window_.setCursor(Qt::SizeBDiagCursor);
            else if (edges & (Qt::LeftEdge | Qt::RightEdge))
                window_.setCursor(Qt::SizeHorCursor);
            else if (edges & (Qt::TopEdge | Qt::BottomEdge))
                window_.setCursor(Qt::SizeVerCursor);
            else
                window_.unsetCursor();
            break;
        }
        case QEvent::MouseButtonPress: {
            const auto* mouse = static_cast<QMouseEvent*>(event);
            const Qt::Edges edges = EdgesAt(mouse->position().toPoint());
            // The press is consumed only when it starts a resize, so presses inside the border's
            // inner area still reach the content.
            if (mouse->button() == Qt::LeftButton && edges && window_.windowHandle() != nullptr) {
                window_.windowHandle()->startSystemResize(edges);
                return true;
            }
            break;
        }
        case QEvent::Move:
            // Also while the window manager moves the window: it follows the pointer, so the window sticks
            // to the edge until the pointer leaves the snap distance.
            Snap();
            break;
        case QEvent::WindowStateChange: {
            const int border = BorderWidth();
            // Margins equal to the border keep the content inside it; they become 0 when
            // maximised, so the content fills the window.
            if (QLayout* layout = window_.layout()) layout->setContentsMargins(border, border, border, border);
            caption_->UpdateState();
            // The delay lets a window manager apply its own maximised geometry first; FillWorkArea
            // then changes nothing if that already matches the work area. The window as context
            // cancels the call if it is destroyed.
            if (window_.isMaximized()) QTimer::singleShot(250, &window_, [this] { FillWorkArea(); });
            break;
        }
        default:
            break;
    }
    // Every event except a press that starts a resize is passed on.
    return QObject::eventFilter(watched, event);
}

}  // namespace orlune::qt
