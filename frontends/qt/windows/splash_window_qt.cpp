/*
 * Draws the splash layout once into a single RGB image (composite_) at construction and again
 * after each label change, and paints that image. Where no compositing manager runs, the fade is
 * drawn by hand: the picture is blended over a captured backdrop. The constructor fills captions_
 * and pictures_ before Compose, because Compose and BoundsOf read both. Show decides composited_
 * and grabs backdrop_ before the window appears, so the grab holds only what lies behind it. The
 * alpha setters change the window opacity and, without a compositor, repaint so paintEvent mixes
 * Backdrop() and composite_. Left clicks are hit-tested against the layout's components and handed
 * to the bound ISplashEvents through Dispatch; mouse moves pick the cursor.
 */
#include "frontends/qt/windows/splash_window_qt.h"

#include <xcb/xcb.h>
#include <QApplication>
#include <QBitmap>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QWindow>

#include <cstdlib>

#include "core/platform/event_dispatch.h"
#include "frontends/qt/text_qt.h"
#include "frontends/qt/windows/artwork_qt.h"
#include "frontends/qt/windows/fonts_qt.h"

namespace orlune::qt {
namespace {

// Rgb carries no alpha here, so the QColor is always fully opaque.
QColor ToColor(Rgb c) { return QColor(c.r, c.g, c.b); }

QFont FontOf(const SplashFont& font) { return LayoutFont(ToQString(font.name), font.heightPx, font.bold, font.italic); }

QRect ToRect(const WindowBounds& b) { return QRect(b.left, b.top, b.width, b.height); }

// Maps the four labels that SetLabel can change to the layout component ids that key captions_.
SplashComponent ComponentOf(SplashLabel label) {
    switch (label) {
        case SplashLabel::Version:
            return SplashComponent::Label_version;
        case SplashLabel::UserName:
            return SplashComponent::Lb_UserName;
        case SplashLabel::Company:
            return SplashComponent::Label_Company;
        case SplashLabel::IP:
            return SplashComponent::Label_IP;
    }
    // Reached only for a value outside the enumeration; it falls back to the version label.
    return SplashComponent::Label_version;
}

// The stored picture as it is drawn: its transparent colour, if it has one, made fully transparent.
QImage PreparedPicture(const SplashPicture& picture) {
    QImage image = SplashPictureImage(picture.role, picture.width, picture.height);
    if (image.isNull() || !picture.hasTransparentColour) return image;
    // The conversion gives every pixel a 32-bit QRgb with an alpha byte that the loop below can
    // write, even for pictures stored without alpha.
    image = image.convertToFormat(QImage::Format_ARGB32);
    const QRgb key = ToColor(picture.transparentColour).rgb();
    // Only the RGB bits are compared (mask 0xFFFFFF), so a pixel matches whatever its alpha; a
    // match becomes 0, transparent black.
    for (int y = 0; y < image.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x)
            if ((line[x] & 0xFFFFFF) == (key & 0xFFFFFF)) line[x] = 0;
    }
    return image;
}

// Whether a compositing manager runs on the display: only then does a window's opacity show. On X11 it
// owns the selection _NET_WM_CM_S<screen>; elsewhere the platform composites by itself.
bool Compositing() {
    // nativeInterface yields null when the program does not run on xcb; the platform then
    // composites by itself, so the answer is true.
    auto* x11 = qApp != nullptr ? qApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    if (x11 == nullptr || x11->connection() == nullptr) return true;
    xcb_connection_t* connection = x11->connection();
    const QByteArray name = "_NET_WM_CM_S0";
    // only_if_exists is 1: a name no client has interned comes back as XCB_ATOM_NONE instead of
    // being created, which means no manager ever claimed it.
    xcb_intern_atom_reply_t* atom = xcb_intern_atom_reply(
        connection, xcb_intern_atom(connection, 1, static_cast<std::uint16_t>(name.size()), name.constData()), nullptr);
    // A failed request counts as no compositing, so the window draws its own fade.
    if (atom == nullptr) return false;
    const xcb_atom_t selection = atom->atom;
    // xcb replies are allocated by the library and released by the caller with free.
    std::free(atom);
    if (selection == XCB_ATOM_NONE) return false;
    xcb_get_selection_owner_reply_t* owner =
        xcb_get_selection_owner_reply(connection, xcb_get_selection_owner(connection, selection), nullptr);
    if (owner == nullptr) return false;
    // An owner of XCB_NONE means no manager holds the selection.
    const bool owned = owner->owner != XCB_NONE;
    std::free(owner);
    return owned;
}

}  // namespace

QtSplashWindow::QtSplashWindow(IApplication& app)
    : QWidget(nullptr, Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint),
      app_(app),
      timer1_(app),
      timer2_(app) {
    // Runs before any font is built from the layout in BoundsOf or Compose.
    InstallFontSubstitutes();
    const SplashWindowLayout& layout = SplashLayout();
    setObjectName(QStringLiteral("FrmSplash"));
    setWindowTitle(ToQString(layout.caption));
    // paintEvent covers every pixel with composite_ or the backdrop, so Qt may skip erasing the
    // background first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    // Without tracking, mouseMoveEvent would arrive only while a button is held, and the cursor
    // would not follow hover.
    setMouseTracking(true);
    // Compose sizes its image from size(), so the fixed size must be in place before Compose runs
    // below.
    setFixedSize(layout.clientWidth, layout.clientHeight);
    timer1_.SetInterval(layout.timer1.intervalMs);
    timer1_.SetEnabled(layout.timer1.enabled);
    timer2_.SetInterval(layout.timer2.intervalMs);
    timer2_.SetEnabled(layout.timer2.enabled);
    // This is what gives each Picture component an entry in pictures_; Compose looks pictures up
    // with at(), which throws for a missing id.
    for (const SplashComponentLayout& c : layout.components) {
        if (c.kind == SplashKind::Label) captions_[c.id] = ToQString(c.caption);
        if (c.kind == SplashKind::Picture) pictures_[c.id] = PreparedPicture(c.picture);
    }
    // Example: a 1920x1080 screen has centre (959,539) and a 400x300 window has rect().center()
    // (199,149), so the window moves to (760,390).
    if (layout.centred) {
        if (const QScreen* screen = QGuiApplication::primaryScreen())
            move(screen->geometry().center() - rect().center());
    }
    Compose();
}

QtSplashWindow::~QtSplashWindow() { events_ = nullptr; }

void QtSplashWindow::Show() {
    // Without a compositing manager the window's opacity shows nothing: the fade is then drawn by the
    // window itself, blending its picture with what lay behind it when it came up.
    composited_ = Compositing();
    // The screen is grabbed only on the first Show without a compositor; later calls keep that
    // first capture. It is taken before show(), so the splash itself is not in it.
    if (!composited_ && backdrop_.isNull()) {
        if (QScreen* screen = this->screen())
            backdrop_ =
                screen->grabWindow(0, x(), y(), width(), height()).toImage().convertToFormat(QImage::Format_RGB32);
    }
    show();
    raise();
}

void QtSplashWindow::Hide() { hide(); }

void QtSplashWindow::Repaint() { repaint(); }

void QtSplashWindow::SetAlphaBlend(bool on) {
    alphaBlend_ = on;
    // Example: alpha_ 128 gives opacity 128/255, about 0.5; switching blending off restores full
    // opacity whatever alpha_ holds.
    setWindowOpacity(alphaBlend_ ? alpha_ / 255.0 : 1.0);
    update();
}

void QtSplashWindow::SetAlphaBlendValue(std::uint8_t alpha) {
    alpha_ = alpha;
    if (alphaBlend_) setWindowOpacity(alpha_ / 255.0);
    // With a compositor the opacity change alone is visible; without one, only a repaint can show
    // the new alpha.
    if (!composited_) update();
}

QImage QtSplashWindow::Backdrop() const {
    // What lies behind the window now: the screen as it was when the window came up, with the program's
    // own windows that have appeared since (the player window) drawn over it where they are.
    QImage backdrop = backdrop_;
    // Painting the copy leaves backdrop_ untouched, so each repaint starts again from the original
    // capture.
    QPainter painter(&backdrop);
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        // The splash itself, hidden or minimised windows and fully transparent ones would add
        // nothing visible, so they are skipped.
        if (widget == this || !widget->isVisible() || widget->isMinimized() || widget->windowOpacity() <= 0) continue;
        const QRect overlap = widget->frameGeometry().intersected(frameGeometry());
        if (overlap.isEmpty()) continue;
        // The overlap is in screen coordinates; subtracting the widget's client origin gives the
        // rectangle to grab. Example: client at (100,100) and overlap (150,120,50,40) grab
        // (50,20,50,40); with the splash frame at (120,110) that piece is drawn at (30,10).
        const QRect inWidget = overlap.translated(-widget->geometry().topLeft());
        painter.drawPixmap(overlap.topLeft() - frameGeometry().topLeft(), widget->grab(inWidget));
    }
    return backdrop;
}

double QtSplashWindow::Opacity() const { return windowOpacity(); }

void QtSplashWindow::SetLabel(SplashLabel label, const Text& text) {
    captions_[ComponentOf(label)] = ToQString(text);
    // Compose runs again because an auto-sized label's bounds follow its caption.
    Compose();
    update();
}

ITimer& QtSplashWindow::Timer1() { return timer1_; }

ITimer& QtSplashWindow::Timer2() { return timer2_; }

void QtSplashWindow::Bind(ISplashEvents* events) { events_ = events; }

QString QtSplashWindow::CaptionOf(const SplashComponentLayout& component) const {
    const auto found = captions_.find(component.id);
    // An id with no caption yields an empty string, so such a label draws nothing and auto-sizes
    // to width 0.
    return found == captions_.end() ? QString() : found->second;
}

QRect QtSplashWindow::BoundsOf(const SplashComponentLayout& component) const {
    // A component that fills its parent ignores its own bounds and covers the whole client area.
    if (component.fillsParent) return rect();
    QRect bounds = ToRect(component.bounds);
    // An auto-sized label keeps its layout top-left; its width is the caption's advance in its
    // font and its height one line of that font.
    if (component.kind == SplashKind::Label && component.autoSize) {
        const QFontMetrics metrics(FontOf(component.font));
        bounds.setSize(QSize(metrics.horizontalAdvance(CaptionOf(component)), metrics.height()));
    }
    return bounds;
}

void QtSplashWindow::Compose() {
    const SplashWindowLayout& layout = SplashLayout();
    // RGB32 has no alpha; transparent areas come only from the mask set below.
    QImage image(size(), QImage::Format_RGB32);
    image.fill(ToColor(layout.colour));
    QPainter p(&image);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.setRenderHint(QPainter::TextAntialiasing);
    // Components are drawn in layout order, so later ones cover earlier ones; ComponentAt walks
    // the same list backwards to match this stacking.
    for (const SplashComponentLayout& c : layout.components) {
        const QRect bounds = BoundsOf(c);
        // save and restore keep each component's clip, font and pen from reaching the next
        // component.
        p.save();
        p.setClipRect(bounds);
        switch (c.kind) {
            case SplashKind::Panel:
                p.fillRect(bounds, ToColor(c.colour));
                break;
            case SplashKind::Picture: {
                const QImage& picture = pictures_.at(c.id);
                if (picture.isNull()) break;
                // A stretched picture is scaled to its bounds. Otherwise it keeps its own size at
                // the bounds' top-left, or centred in them; the clip cuts off any part outside.
                // Example: bounds (10,10,100,100) and a 40x20 picture, centred, land at
                // (40,50,40,20).
                if (c.picture.stretch) {
                    p.drawImage(bounds, picture);
                } else {
                    QRect target(bounds.topLeft(), picture.size());
                    if (c.picture.center) target.moveCenter(bounds.center());
                    p.drawImage(target, picture);
                }
                break;
            }
            case SplashKind::Label: {
                p.setFont(FontOf(c.font));
                p.setPen(ToColor(c.font.colour));
                // Only Right aligns right; every other alignment is drawn left. Text is always
                // top-aligned on a single line.
                const Qt::Alignment align =
                    (c.alignment == SplashTextAlign::Right ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignTop;
                p.drawText(bounds, static_cast<int>(align | Qt::TextSingleLine), CaptionOf(c));
                break;
            }
        }
        p.restore();
    }
    // The painter is ended so the image is finished before it is stored and masked.
    p.end();
    composite_ = image;
    // The window's shape is taken from the pixels of the layout's transparent colour. The mask is
    // only set when the layout asks for one.
    if (layout.transparentColour) {
        const QImage shape = image.createMaskFromColor(ToColor(layout.transparentColourValue).rgb(), Qt::MaskInColor);
        setMask(QBitmap::fromImage(shape));
    }
}

SplashComponent QtSplashWindow::ComponentAt(const QPoint& pos) const {
    const auto components = SplashLayout().components;
    // The last component in layout order whose bounds contain pos wins, which is the one drawn on
    // top; a point outside every component gives Form.
    for (auto it = components.rbegin(); it != components.rend(); ++it)
        if (BoundsOf(*it).contains(pos)) return it->id;
    return SplashComponent::Form;
}

void QtSplashWindow::paintEvent(QPaintEvent*) {
    QPainter p(this);
    // Nothing is blended unless all hold: no compositor, blending on, alpha below 255 and a
    // captured backdrop. Otherwise composite_ is drawn as it is.
    if (composited_ || !alphaBlend_ || alpha_ == 255 || backdrop_.isNull()) {
        p.drawImage(0, 0, composite_);
        return;
    }
    p.drawImage(0, 0, Backdrop());
    // Each pixel becomes backdrop × (1 − a) + splash × a; example: alpha_ 64 shows about 25%
    // splash over 75% backdrop.
    p.setOpacity(alpha_ / 255.0);
    p.drawImage(0, 0, composite_);
}

void QtSplashWindow::mousePressEvent(QMouseEvent* event) {
    // Only left clicks count, and only while an events object is bound.
    if (event->button() != Qt::LeftButton || events_ == nullptr) return;
    const SplashComponent component = ComponentAt(event->position().toPoint());
    // The lambda reads events_ when Dispatch runs it, not when the click arrives.
    Dispatch(app_, [this, component] { events_->Click(component); });
}

void QtSplashWindow::mouseMoveEvent(QMouseEvent* event) {
    const SplashComponent component = ComponentAt(event->position().toPoint());
    // A component with no layout row (such as Form) gets the arrow cursor.
    const SplashComponentLayout* row = FindSplashComponent(component);
    setCursor(row != nullptr && row->handCursor ? Qt::PointingHandCursor : Qt::ArrowCursor);
}

}  // namespace orlune::qt
